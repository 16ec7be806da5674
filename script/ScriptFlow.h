// The ways the story can take through a game's scripts, for the static
// check: one node per numbered line of every script, joined as the
// interpreter moves on — the next line, local jumps and calls (^jp, ^jsb),
// jumps and calls into other scripts (^go, ^gsb; a target held in a
// variable may be any global label), the branches of ^if and ^sw, the
// loops of ^wh, `backtitle` to TITLE, ^ret to the line after any call. ^ret, ^jp, ^go, `backtitle` and
// `exit` do not go on to the next line. The graph over-approximates: every
// way the interpreter can take is in it, and some it cannot.
#pragma once

#include "script/ScriptSource.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav::script {

struct FlowScript {
    std::string name; // CP932 base name
    const ScriptSource* source = nullptr;
};

struct FlowPlace {
    size_t script = 0; // index into the scripts given
    int32_t line = 0;
};

class ScriptFlow {
public:
    explicit ScriptFlow(std::vector<FlowScript> scripts);

    // The last statement of each script that the story can pass on from
    // into "::END" (or past the last line): reachable from some global label
    // and not one that leaves its script (^jp, ^go, ^ret, backtitle, exit).
    std::vector<FlowPlace> RunsPastEnd() const;

    // The global labels the story only runs into from the line before:
    // no jump, call or `backtitle` goes there (nor the start, START.START),
    // so the interpreter never enters their sections.
    std::vector<FlowPlace> SectionsOnlyRunInto() const;

    // Runs the story from ::START of START and gathers, for each line it
    // reaches, the names declared (`declares` lists them for one line) on
    // some way there before the line. `visit` is then called for each line
    // reached, with the names so declared.
    using NameList = std::vector<std::string>;
    void Declarations(const std::function<void(std::string_view line, NameList& names)>& declares,
                      const std::function<void(FlowPlace place, const std::vector<bool>& declared,
                                               const std::vector<std::string>& names)>& visit) const;

private:
    size_t Node(size_t script, int32_t line) const { return m_first[script] + static_cast<size_t>(line) - 1; }
    FlowPlace PlaceOf(size_t node) const;
    void Link(size_t script);
    void LinkBlocks(size_t script);
    std::optional<size_t> GlobalLabel(std::string_view file, std::string_view label, size_t from) const;
    void LinkToEveryGlobalLabel(size_t from);
    std::vector<bool> Reach(const std::vector<size_t>& entries) const;

    std::vector<FlowScript> m_scripts;
    std::vector<size_t> m_first; // node of line 1 of each script
    std::vector<std::vector<size_t>> m_next; // successors of each node
    std::vector<bool> m_leaves;              // the line does not go on to the next one
    std::vector<size_t> m_returns;      // ^ret lines
    std::vector<size_t> m_returnPoints; // the lines after calls
    std::vector<bool> m_jumpedTo;       // a jump, call or `backtitle` goes to the line
};

} // namespace zav::script
