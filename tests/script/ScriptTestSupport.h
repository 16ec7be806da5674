// A script context over fresh lists, with every message box recorded.
#pragma once

#include "script/NamedConstants.h"
#include "script/ScriptContext.h"
#include "script/Variables.h"
#include "tests/support/RecordingSink.h"

#include <string>
#include <utility>
#include <vector>

namespace zav::script::test {

using zav::test::Box;
using zav::test::RecordingSink;

// Holds the global variables in memory and counts the calls to Save, so a test can tell whether a
// command stored them.
class CountingGlobalStore : public IGlobalStore {
public:
    SymbolList& Variables() override { return variables; }
    void Save() override { ++saves; }
    SymbolList variables;
    int saves = 0;
};

// The members are constructed in the order of their declaration, so sink comes before messages,
// and ctx, which takes four of them, comes last. The constructor then fills both lists.
struct ScriptFixture {
    ScriptFixture()
    {
        RegisterBuiltInVariables(variables);
        RegisterNamedConstants(constants);
    }
    // Takes the recorded boxes, leaving none.
    std::vector<Box> TakeBoxes() { return std::exchange(sink.boxes, {}); }

    RecordingSink sink;
    ScriptMessages messages{sink};
    SymbolList variables;
    SymbolList constants;
    CountingGlobalStore globals;
    ScriptContext ctx{variables, constants, globals, messages};
};

} // namespace zav::script::test
