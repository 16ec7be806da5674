// An interpreter over scripts held in memory, with the headless text
// hand-over, recorded message boxes and an engine core that records what
// the general commands ask of it.
#pragma once

#include "tests/script/ScriptSourceFakes.h"
#include "tests/support/HeadlessTextHandOver.h"
#include "script/Interpreter.h"
#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zav::script::test {

using zav::test::FakeEngine;

class InterpreterFixture : public ::testing::Test {
protected:
    // Adds the loose text file "txt\NAME.TXT" (UTF-8 source, stored CP932).
    void AddScript(const std::string& name, std::string_view utf8Text)
    {
        files.loose["txt\\" + name + ".TXT"] = zav::test::Sjis(utf8Text);
    }

    // Runs one frame as the frame loop does: steps while a step asks for
    // another. Returns the last step's result.
    StepResult Frame()
    {
        StepResult result = StepResult::StepAgain;
        for (int i = 0; i < 1'000'000 && result == StepResult::StepAgain; ++i)
            result = interpreter.Step();
        return result;
    }
    // Frames until the script waits for something else than PND_NONE,
    // clicking through text prompts; at most `frames` frames.
    void RunClicking(int frames = 100)
    {
        for (int i = 0; i < frames && !interpreter.IsStopped(); ++i) {
            text.Advance();
            Frame();
        }
    }
    // The variable `name` as a value.
    Value Var(std::string_view name) const
    {
        const SymbolEntry* entry = interpreter.Variables().Find(name);
        return entry ? entry->Get() : Value::Text("<missing>");
    }
    // The message texts shown so far (UTF-8), taken.
    std::vector<std::string> TakeMessages()
    {
        std::vector<std::string> texts;
        for (const auto& m : sink.boxes)
            texts.push_back(m.text);
        sink.boxes.clear();
        return texts;
    }

    zav::test::RecordingSink sink;
    zav::test::MemoryScriptFiles files;
    EngineState state;
    zav::test::HeadlessTextHandOver text{state};
    MemoryReadRecords readRecords;
    MemoryGlobalStore globals;
    FakeEngine engine;
    Interpreter interpreter{InterpreterPorts{sink, files, state, text.Receivers(), readRecords, globals, engine, 1}};
};

} // namespace zav::script::test
