/*
 * Builds one label index per section, in ascending order of start, then answers lookups from a
 * section's own index or from a copy of its tail.
 */
#include "script/SectionLabels.h"

#include <algorithm>

namespace zav::script {

void SectionLabels::Clear()
{
    m_sections.clear();
    m_sections.emplace_back();
    m_entered.reset();
    m_partial.Clear();
}

void SectionLabels::StartSection(int32_t labelLine)
{
    m_sections.emplace_back();
    m_sections.back().start = labelLine;
}

void SectionLabels::Add(std::string_view name, int32_t line)
{
    m_sections.back().labels.Add(name, line);
}

void SectionLabels::Enter(int32_t line)
{
    m_partial.Clear();
    line = std::max(line, 0);
    // The section holding `line`: the last one starting at or before it.
    const auto after = std::upper_bound(m_sections.begin(), m_sections.end(), line,
                                        [](int32_t n, const Section& section) { return n < section.start; });
    const size_t index = static_cast<size_t>(after - m_sections.begin()) - 1;
    const Section& section = m_sections[index];
    if (section.start == line) {
        m_entered = index;
        return;
    }
    m_entered.reset();
    for (const LabelIndex::Label& label : section.labels.All())
        if (label.line > line)
            m_partial.Add(label.name, label.line);
}

const LabelIndex& SectionLabels::Entered() const
{
    return m_entered ? m_sections[*m_entered].labels : m_partial;
}

} // namespace zav::script
