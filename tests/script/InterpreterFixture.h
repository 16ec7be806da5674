// An interpreter over scripts held in memory, with the headless text
// hand-over, recorded message boxes and an engine core that records what
// the general commands ask of it.
#pragma once

#include "../ScriptSourceFakes.h"
#include "script/HeadlessTextHandOver.h"
#include "script/Interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zav::script::test {

class FakeEngine final : public IEngineServices {
public:
    uint64_t NowMs() override { return now; }
    void SetCaption(std::string_view caption) override { captions.emplace_back(caption); }
    void RequestClose() override { ++closeRequests; }
    void SetSavingEnabled(bool enabled) override { savingEnabled = enabled; }
    void SetLoadingEnabled(bool enabled) override { loadingEnabled = enabled; }
    void OpenScreen(ScreenRequest screen, int variant) override { screens.push_back({screen, variant}); }
    void OpenDocument(std::string_view target) override { documents.emplace_back(target); }
    void RecreateFont(const FontSettings& font) override { fonts.push_back(font); }
    void StopSoundAndMovie() override { ++stops; }
    void ReturnedToTitle() override { ++titleReturns; }

    uint64_t now = 0;
    std::vector<std::string> captions;
    int closeRequests = 0;
    bool savingEnabled = true;
    bool loadingEnabled = true;
    std::vector<std::pair<ScreenRequest, int>> screens;
    std::vector<std::string> documents;
    std::vector<FontSettings> fonts;
    int stops = 0;
    int titleReturns = 0;
};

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
        for (const auto& m : sink.messages)
            texts.push_back(m.text);
        sink.messages.clear();
        return texts;
    }

    zav::test::RecordingSink sink;
    zav::test::MemoryScriptFiles files;
    EngineState state;
    HeadlessTextHandOver text{state};
    MemoryReadRecords readRecords;
    MemoryGlobalStore globals;
    FakeEngine engine;
    Interpreter interpreter{InterpreterPorts{sink, files, state, text, readRecords, globals, engine, 1}};
};

} // namespace zav::script::test
