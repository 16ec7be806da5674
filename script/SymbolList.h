// The engine's universal named store: an ordered list of named entries, each
// an integer, a real, a string, a record of bytes or a container holding a
// nested list. Variables, constants, the control stack, global variables,
// read-text records and the backlog are all symbol lists.
//
// Entries are appended at the end. Lookup by name compares bytes exactly
// (case-sensitive) and the first match wins, so a later entry with the same
// name stays hidden behind the earlier one. An index keeps lookups fast
// without changing which entry answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zav::script {

// Names hold at most this many bytes (a 243-byte field with its terminator).
inline constexpr size_t kSymbolNameMax = 242;

// The kind of an entry, by the character scripts write for it.
enum class SymbolKind : char {
    Integer = '%',
    Real = '!',
    String = '$',
    Container = '*',
    Record = '@',
};

// A single value as variables, argument slots and `reg` carry it. Records
// keep their bytes in `text`. Containers are not values.
struct Value {
    SymbolKind kind = SymbolKind::Integer;
    int32_t integer = 0;
    float real = 0.0f;
    std::string text;

    static Value Int(int32_t v) { return Value{SymbolKind::Integer, v, 0.0f, {}}; }
    static Value Real(float v) { return Value{SymbolKind::Real, 0, v, {}}; }
    static Value Text(std::string_view v) { return Value{SymbolKind::String, 0, 0.0f, std::string(v)}; }
    friend bool operator==(const Value&, const Value&) = default;
};

// Truncates toward zero into 32 bits; values out of range saturate and NaN
// gives 0, so no conversion is ever undefined.
int32_t TruncateToInt32(double v);

class SymbolList;

class SymbolEntry {
public:
    SymbolEntry(std::string_view name, SymbolKind kind);
    SymbolEntry(const SymbolEntry&) = delete;
    SymbolEntry& operator=(const SymbolEntry&) = delete;
    ~SymbolEntry();

    std::string_view Name() const { return m_name; }
    SymbolKind Kind() const { return m_kind; }

    // The value read as an integer: reals truncate, anything else is 0.
    int32_t Int() const;
    // The value read as a real: integers convert, anything else is 0.
    float Real() const;
    // The text of a string (or the bytes of a record); empty otherwise.
    const std::string& Text() const { return m_text; }
    // The value with its kind; a container gives an empty integer.
    Value Get() const;

    // Setters change the kind as well (as `reg` does when it takes a result).
    void SetInt(int32_t v);
    void SetReal(float v);
    void SetText(std::string_view v);
    void SetRecord(std::string_view bytes);
    void Set(const Value& v);
    // Makes the entry an empty container.
    void MakeContainer();

    // The nested list of a container; null for other kinds.
    SymbolList* Children() { return m_children.get(); }
    const SymbolList* Children() const { return m_children.get(); }

private:
    friend class SymbolList;
    void ClearValue();

    std::string m_name;
    SymbolKind m_kind;
    int32_t m_int = 0;
    float m_real = 0.0f;
    std::string m_text;
    std::unique_ptr<SymbolList> m_children;
    std::list<SymbolEntry>::iterator m_self;
};

class SymbolList {
public:
    using Iterator = std::list<SymbolEntry>::iterator;
    using ConstIterator = std::list<SymbolEntry>::const_iterator;

    SymbolList() = default;
    SymbolList(const SymbolList&) = delete;
    SymbolList& operator=(const SymbolList&) = delete;
    SymbolList(SymbolList&&) noexcept = default;
    SymbolList& operator=(SymbolList&&) noexcept = default;

    // Appends an entry; a name longer than kSymbolNameMax is cut (callers
    // that read names from scripts cut them on a character boundary first).
    SymbolEntry& Add(std::string_view name, const Value& value);
    SymbolEntry& AddInt(std::string_view name, int32_t v) { return Add(name, Value::Int(v)); }
    SymbolEntry& AddReal(std::string_view name, float v) { return Add(name, Value::Real(v)); }
    SymbolEntry& AddText(std::string_view name, std::string_view v) { return Add(name, Value::Text(v)); }
    SymbolEntry& AddRecord(std::string_view name, std::string_view bytes);
    SymbolEntry& AddContainer(std::string_view name);

    // First entry of that name, or null.
    SymbolEntry* Find(std::string_view name);
    const SymbolEntry* Find(std::string_view name) const;
    // The text or integer of the entry `name`: empty or 0 without one.
    std::string TextOf(std::string_view name) const;
    int32_t IntOf(std::string_view name) const;

    SymbolEntry* First() { return m_entries.empty() ? nullptr : &m_entries.front(); }
    SymbolEntry* Last() { return m_entries.empty() ? nullptr : &m_entries.back(); }
    const SymbolEntry* First() const { return m_entries.empty() ? nullptr : &m_entries.front(); }
    const SymbolEntry* Last() const { return m_entries.empty() ? nullptr : &m_entries.back(); }
    // The neighbours of an entry of this list, or null at either end.
    SymbolEntry* Next(const SymbolEntry& entry);
    SymbolEntry* Prev(const SymbolEntry& entry);

    // The most recent (last) entry of that name, searching from the end.
    SymbolEntry* FindLast(std::string_view name);

    // Frees every entry after the most recent one named `name` and returns
    // that entry; null (and nothing freed) when there is none.
    SymbolEntry* TruncateTo(std::string_view name);
    // Unlinks and frees one entry of this list.
    void Remove(SymbolEntry& entry);
    void Clear();

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    Iterator begin() { return m_entries.begin(); }
    Iterator end() { return m_entries.end(); }
    ConstIterator begin() const { return m_entries.begin(); }
    ConstIterator end() const { return m_entries.end(); }

private:
    void Unindex(SymbolEntry& entry);

    std::list<SymbolEntry> m_entries;
    // Name -> first entry of that name. Keys view the entries' own names,
    // which never change and live as long as the entries.
    std::unordered_map<std::string_view, SymbolEntry*> m_index;
};

} // namespace zav::script
