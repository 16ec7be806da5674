// The local labels of every section of a loaded script, gathered while the
// script is indexed, so that entering a section (at a jump, a call or a
// return) is a lookup instead of a walk of the section's lines.
//
// A section is the run of lines after a global label line ("::NAME") up to
// the next one; the lines before the first global label form a section of
// their own, entered from line 0. Each section's labels answer as its
// LabelIndex does: byte for byte, case-sensitively, the first label of a
// name hiding the later ones.
#pragma once

#include "script/LineTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zav::script {

class SectionLabels {
public:
    SectionLabels() { Clear(); }

    // No labels: one empty section before any line, none entered.
    void Clear();
    // The global label line `labelLine` starts the next section. Lines are
    // added in order, so each number is above the one before.
    void StartSection(int32_t labelLine);
    // A local label line of the section started last.
    void Add(std::string_view name, int32_t line);

    // Enters the labels that follow line `line` up to the next global
    // label line: the whole section when `line` is the label line that
    // starts it (or 0), else the rest of the section after `line`.
    void Enter(int32_t line);
    // The labels entered last; none until Enter.
    const LabelIndex& Entered() const;

private:
    struct Section {
        int32_t start = 0; // its global label line; 0 for the lines before the first
        LabelIndex labels;
    };

    std::vector<Section> m_sections; // by start, ascending
    // The section entered whole, or nullopt for m_partial.
    std::optional<size_t> m_entered;
    LabelIndex m_partial; // the labels after a line inside a section
};

} // namespace zav::script
