/*
 * Stores a loaded script's lines in one string with a list of end offsets, and its labels and
 * macros in lists with a hash map beside each for lookup by name. Each Add extends list and map
 * together, which keeps the two in step.
 */
#include "script/LineTable.h"

#include "base/Cp932.h"
#include "script/SymbolList.h"

namespace zav::script {

std::string_view SymbolNameOf(std::string_view name) { return cp932::CutAtBoundary(name, kSymbolNameMax); }

void LineTable::Clear()
{
    m_bytes.clear();
    m_ends.clear();
}

int32_t LineTable::Add(std::string_view text)
{
    m_bytes.append(text);
    m_ends.push_back(m_bytes.size());
    return Count();
}

std::string_view LineTable::Line(int32_t number) const
{
    if (!Has(number))
        return {};
    const size_t index = static_cast<size_t>(number) - 1;
    const size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_bytes).substr(begin, m_ends[index] - begin);
}

void LabelIndex::Clear()
{
    m_labels.clear();
    m_first.clear();
}

void LabelIndex::Add(std::string_view name, int32_t line)
{
    const std::string_view cut = SymbolNameOf(name);
    m_labels.push_back(Label{std::string(cut), line});
    // try_emplace leaves an existing entry alone, so the first label wins.
    m_first.try_emplace(std::string(cut), line);
}

std::optional<int32_t> LabelIndex::Find(std::string_view name) const
{
    const auto it = m_first.find(SymbolNameOf(name));
    if (it == m_first.end())
        return std::nullopt;
    return it->second;
}

const Macro* MacroList::Find(std::string_view name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &m_macros[it->second];
}

bool MacroList::Add(Macro macro)
{
    if (Find(macro.name))
        return false;
    // The size before push_back is the new macro's index, and the name must be copied before the
    // macro is moved.
    m_byName.emplace(macro.name, m_macros.size());
    m_macros.push_back(std::move(macro));
    return true;
}

} // namespace zav::script
