// The script a scene test, benchmark or fuzz target runs the scene over: an
// interpreter over script files held in memory, its read-text records,
// global variables and engine services that ask nothing of an engine. Text
// lines go to the window receiver given; backlog entries and selection lines
// to the receivers a test sets before the script runs, else to the headless
// hand-over.
#pragma once

#include "scene/StoryScript.h"
#include "script/GlobalStore.h"
#include "script/Interpreter.h"
#include "script/ReadRecords.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/HeadlessTextHandOver.h"
#include "tests/support/MemoryScriptFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zav::test {

class ScriptStandIn final : private script::IBacklogText, private script::ISelectionText {
public:
    ScriptStandIn(EngineState& state, platform::IMessageSink& sink, script::IWindowText* window = nullptr)
        : headless(state),
          interpreter(script::InterpreterPorts{
              sink, files, state,
              script::TextReceivers{window ? *window : static_cast<script::IWindowText&>(headless), *this, *this},
              readRecords, globals, engine, 1})
    {
    }
    ScriptStandIn(const ScriptStandIn&) = delete;
    ScriptStandIn& operator=(const ScriptStandIn&) = delete;

    scene::StoryScript Story() { return {interpreter, readRecords}; }
    script::ScriptContext& Context() { return interpreter.Context(); }

    // `reg` as an integer; nullopt while nothing has stored one.
    std::optional<int32_t> Register()
    {
        const script::SymbolEntry& reg = interpreter.Context().Reg();
        if (reg.Kind() != script::SymbolKind::Integer)
            return std::nullopt;
        return reg.Int();
    }
    // The string variable `cv`, the prefix of voice files.
    void SetVoicePrefix(std::string_view prefix)
    {
        if (script::SymbolEntry* cv = interpreter.Variables().Find("cv"))
            cv->SetText(prefix);
        else
            interpreter.Variables().AddText("cv", prefix);
    }
    // Every line of the script's current section counts as read.
    void MarkAllRead()
    {
        script::ScriptPosition position = interpreter.Position();
        position.line = INT32_MAX - 1;
        readRecords.MarkRead(position);
    }

    // Where backlog entries and selection lines go; null: the headless hand-over.
    script::IBacklogText* backlog = nullptr;
    script::ISelectionText* selection = nullptr;

    MemoryScriptFiles files;
    script::MemoryReadRecords readRecords;
    script::MemoryGlobalStore globals;
    FakeEngine engine;
    HeadlessTextHandOver headless;
    script::Interpreter interpreter;

private:
    script::IBacklogText& Backlog() { return backlog ? *backlog : headless; }
    void AppendBacklog(std::string_view text) override { Backlog().AppendBacklog(text); }
    void ClearBacklog() override { Backlog().ClearBacklog(); }
    void OpenSelection(std::string_view line) override { (selection ? *selection : headless).OpenSelection(line); }
};

} // namespace zav::test
