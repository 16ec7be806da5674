// A script context over fresh lists, with every message box recorded.
#pragma once

#include "script/NamedConstants.h"
#include "script/ScriptContext.h"
#include "script/Variables.h"

#include <string>
#include <utility>
#include <vector>

namespace zav::script::test {

struct Box {
    std::string caption;
    std::string text;
    friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& box)
{
    return os << "[" << box.caption << "] " << box.text;
}

class RecordingSink : public platform::IMessageSink {
public:
    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        boxes.push_back({std::string(caption), std::string(text)});
        return platform::MsgBoxAnswer::Ok;
    }
    std::vector<Box> boxes;
};

class CountingGlobalStore : public IGlobalStore {
public:
    SymbolList& Variables() override { return variables; }
    void Save() override { ++saves; }
    SymbolList variables;
    int saves = 0;
};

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
