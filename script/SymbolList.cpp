/*
 * Stores named, typed values in an ordered list and finds them by name through a hash index. The
 * list owns the entries; the index only points at them, and its keys view the entries' own names,
 * so a removal has to fix the index before the entry is freed. List nodes do not move, which keeps
 * those pointers and each entry's m_self iterator valid while other entries come and go.
 */
#include "script/SymbolList.h"

#include <cmath>
#include <limits>

namespace zav::script {

int32_t TruncateToInt32(double v)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    // Here v lies strictly between the limits: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(v);
}

SymbolEntry::SymbolEntry(std::string_view name, SymbolKind kind)
    : m_name(name.substr(0, kSymbolNameMax)), m_kind(kind)
{
}

// Defined here because deleting m_children needs the complete SymbolList, which the header only
// declares ahead of this class.
SymbolEntry::~SymbolEntry() = default;

int32_t SymbolEntry::Int() const
{
    switch (m_kind) {
    case SymbolKind::Integer: return m_int;
    case SymbolKind::Real: return TruncateToInt32(m_real);
    default: return 0;
    }
}

float SymbolEntry::Real() const
{
    switch (m_kind) {
    case SymbolKind::Integer: return static_cast<float>(m_int);
    case SymbolKind::Real: return m_real;
    default: return 0.0f;
    }
}

Value SymbolEntry::Get() const
{
    switch (m_kind) {
    case SymbolKind::Integer: return Value::Int(m_int);
    case SymbolKind::Real: return Value::Real(m_real);
    case SymbolKind::String: return Value::Text(m_text);
    case SymbolKind::Record: return Value{SymbolKind::Record, 0, 0.0f, m_text};
    case SymbolKind::Container: break;
    }
    return Value::Int(0);
}

void SymbolEntry::ClearValue()
{
    m_int = 0;
    m_real = 0.0f;
    m_text.clear();
    m_children.reset();
}

void SymbolEntry::SetInt(int32_t v)
{
    ClearValue();
    m_kind = SymbolKind::Integer;
    m_int = v;
}

void SymbolEntry::SetReal(float v)
{
    ClearValue();
    m_kind = SymbolKind::Real;
    m_real = v;
}

void SymbolEntry::SetText(std::string_view v)
{
    // An entry that is already a string holds no number or children, so overwriting its text is
    // enough.
    if (m_kind != SymbolKind::String) {
        ClearValue();
        m_kind = SymbolKind::String;
    }
    m_text.assign(v.data(), v.size());
}

void SymbolEntry::SetRecord(std::string_view bytes)
{
    ClearValue();
    m_kind = SymbolKind::Record;
    m_text.assign(bytes.data(), bytes.size());
}

void SymbolEntry::Set(const Value& v)
{
    switch (v.kind) {
    case SymbolKind::Integer: SetInt(v.integer); return;
    case SymbolKind::Real: SetReal(v.real); return;
    case SymbolKind::String: SetText(v.text); return;
    case SymbolKind::Record: SetRecord(v.text); return;
    case SymbolKind::Container: MakeContainer(); return;
    }
}

void SymbolEntry::MakeContainer()
{
    ClearValue();
    m_kind = SymbolKind::Container;
    m_children = std::make_unique<SymbolList>();
}

SymbolEntry& SymbolList::Add(std::string_view name, const Value& value)
{
    SymbolEntry& entry = m_entries.emplace_back(name, value.kind);
    entry.m_self = std::prev(m_entries.end());
    entry.Set(value);
    // try_emplace leaves an existing key alone, so the first entry of a name keeps answering. The
    // key must view entry.Name(): the caller's `name` may be gone after this call and may be
    // longer than the stored one.
    m_index.try_emplace(entry.Name(), &entry);
    return entry;
}

SymbolEntry& SymbolList::AddRecord(std::string_view name, std::string_view bytes)
{
    return Add(name, Value{SymbolKind::Record, 0, 0.0f, std::string(bytes)});
}

SymbolEntry& SymbolList::AddContainer(std::string_view name)
{
    SymbolEntry& entry = Add(name, Value::Int(0));
    entry.MakeContainer();
    return entry;
}

SymbolEntry* SymbolList::Find(std::string_view name)
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : it->second;
}

const SymbolEntry* SymbolList::Find(std::string_view name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : it->second;
}

SymbolEntry* SymbolList::Next(const SymbolEntry& entry)
{
    auto it = std::next(entry.m_self);
    return it == m_entries.end() ? nullptr : &*it;
}

SymbolEntry* SymbolList::Prev(const SymbolEntry& entry)
{
    if (entry.m_self == m_entries.begin())
        return nullptr;
    return &*std::prev(entry.m_self);
}

SymbolEntry* SymbolList::FindLast(std::string_view name)
{
    if (!Find(name))
        return nullptr;
    // The index knows only the first entry of a name, so finding the last one takes a walk from
    // the back.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->Name() == name)
            return &*it;
    }
    return nullptr;
}

SymbolEntry* SymbolList::TruncateTo(std::string_view name)
{
    SymbolEntry* keep = FindLast(name);
    if (!keep)
        return nullptr;
    // With entries a, b, a, c, truncating to "a" frees only c. `keep` is in this list, so the loop
    // stops before emptying it, and working from the back leaves Unindex no later entries to walk.
    while (&m_entries.back() != keep)
        Remove(m_entries.back());
    return keep;
}

void SymbolList::Unindex(SymbolEntry& entry)
{
    const auto it = m_index.find(entry.Name());
    if (it == m_index.end() || it->second != &entry)
        return;
    // The entry answered lookups of its name: the next entry of that name
    // (if any) takes over, as a walk from the head would find it.
    for (SymbolEntry* next = Next(entry); next; next = Next(*next)) {
        if (next->Name() == entry.Name()) {
            // Erased and inserted anew, since assigning to it->second would leave the key viewing
            // the name of the entry about to be freed.
            m_index.erase(it);
            m_index.emplace(next->Name(), next);
            return;
        }
    }
    m_index.erase(it);
}

void SymbolList::Remove(SymbolEntry& entry)
{
    // Must come first: it reads the entry's name and its place in the list, both gone after the
    // erase.
    Unindex(entry);
    m_entries.erase(entry.m_self);
}

void SymbolList::Clear()
{
    m_index.clear();
    m_entries.clear();
}

std::string SymbolList::TextOf(std::string_view name) const
{
    const SymbolEntry* entry = Find(name);
    return entry ? entry->Text() : std::string();
}

int32_t SymbolList::IntOf(std::string_view name) const
{
    const SymbolEntry* entry = Find(name);
    return entry ? entry->Int() : 0;
}

} // namespace zav::script
