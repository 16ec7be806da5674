// The indexed forms of a loaded script: its numbered logical lines, its
// labels and its macro definitions. Lookups answer exactly as a walk from
// the first entry would: names compare byte for byte, case-sensitively, and
// the first entry of a name hides any later one of the same name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zav::script {

// Logical lines numbered from 1 in file order.
class LineTable {
public:
    void Clear();
    // Appends a line and returns its number.
    int32_t Add(std::string_view text);
    int32_t Count() const { return static_cast<int32_t>(m_ends.size()); }
    bool Has(int32_t number) const { return number >= 1 && number <= Count(); }
    // The text of line `number`; empty when there is no such line (check Has).
    std::string_view Line(int32_t number) const;

private:
    std::string m_bytes;       // every line, back to back
    std::vector<size_t> m_ends; // end offset of each line in m_bytes
};

struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Label names and the numbers of their label lines.
class LabelIndex {
public:
    struct Label {
        std::string name;
        int32_t line = 0;
    };

    void Clear();
    // Adds a label, its name cut to a symbol name on a character boundary.
    // An earlier label of the same name keeps answering Find.
    void Add(std::string_view name, int32_t line);
    // The line of the first label of that name (cut as Add cuts it).
    std::optional<int32_t> Find(std::string_view name) const;
    // Every label in the order added, hidden duplicates included.
    const std::vector<Label>& All() const { return m_labels; }
    size_t Count() const { return m_labels.size(); }

private:
    std::vector<Label> m_labels;
    std::unordered_map<std::string, int32_t, TransparentStringHash, std::equal_to<>> m_first;
};

// A macro: its name and its logical lines, the last being the closing
// "^endm" line. Macro lines are not part of the line table.
struct Macro {
    std::string name;
    std::vector<std::string> lines;
    // Where it was defined: the script's name and the offset of the text
    // just after the definition line.
    std::string file;
    size_t offset = 0;
    // Where each of `lines` begins in its script's text.
    std::vector<size_t> lineStarts;
};

// Macros stay defined for the whole run; a macro found stays at the same
// address while later ones are added.
class MacroList {
public:
    const Macro* Find(std::string_view name) const;
    // Adds a macro unless one of its name exists; false then.
    bool Add(Macro macro);
    const std::deque<Macro>& All() const { return m_macros; }
    size_t Count() const { return m_macros.size(); }

private:
    std::deque<Macro> m_macros;
    std::unordered_map<std::string, size_t, TransparentStringHash, std::equal_to<>> m_byName;
};

// A name from a script line cut to the longest symbol name, on a character
// boundary.
std::string_view SymbolNameOf(std::string_view name);

} // namespace zav::script
