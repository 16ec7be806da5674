// The variables a statement or text line names, as the static check reads
// them: the names a `var` or `def` line declares, and every variable a
// line uses (with its kind character and its place in the line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zav::script {

// The names a "var" or "def" line declares (views into `line`).
void DeclaredNames(std::string_view line, std::vector<std::string_view>& names);

struct VariableUse {
    std::string kind;      // "%", "!" or "$"
    std::string_view name; // a view into the line
    size_t where = 0;      // the kind character's byte in the line; 0 in a text line
};

// The variables `line` uses; a text line's are the names its "\s" escapes
// and name label expand. A declaration uses none.
std::vector<VariableUse> VariableUses(std::string_view line, bool textLine);

} // namespace zav::script
