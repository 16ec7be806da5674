// The scene driver over real message windows and a real interpreter whose
// script is a list of lines the test gives, with an engine host and
// stand-ins for sound, screens, selection menus and screen buttons that
// record what they were asked.
#pragma once

#include "tests/support/RecordingScreens.h"
#include "scene/SceneDriver.h"
#include "tests/scene/TextFixture.h"

#include <deque>

namespace zav::scene::testing {

// The driver's engine core (sharing the windows' clock and pump), its
// presenter and its effect step, which draws nothing.
class FakeSceneHost : public test::NullEngineHost, public IDirtyRects, public IEffectStep {
public:
    explicit FakeSceneHost(FakeHost& textHost) : m_text(textHost) { pointer = {5, 5}; }

    uint64_t NowMs() override { return m_text.clock; }
    void PresentNow() override { m_text.PresentNow(); }
    bool Pump() override { return m_text.Pump(); }
    bool SkipKeyDown() override { return m_text.SkipKeyDown(); }
    void MarkDirty(const Rect& rect) override { dirty = dirty.Union(rect); }
    bool WindowsHidden() const override { return hidden; }
    void SetWindowsHidden(bool on) override { hidden = on; }
    void SetBacklogShown(bool shown) override { backlogShown = shown; }
    void SetSaveLoadEnabled(bool enabled) override { saveLoadEnabled = enabled; }
    bool SavingEnabled() const override { return saveLoadEnabled; }
    bool LoadingEnabled() const override { return saveLoadEnabled; }
    bool RunEffectStep() override { return false; }

    Rect dirty{};
    bool hidden = false;
    bool backlogShown = false;
    bool saveLoadEnabled = false;

private:
    FakeHost& m_text;
};

class RecordingMedia : public ISceneMedia {
public:
    bool VoicePlaying() const override { return voicePlaying; }
    std::optional<uint8_t> MouthOpenness() const override { return std::nullopt; }
    void StopVoice() override
    {
        voicePlaying = false;
        ++voiceStops;
    }
    void StopFirstEffect() override {}
    void PlayVoice(std::string_view fileName) override { lastReplayed = fileName; }
    void AdvanceFades() override {}
    void StopMovie() override {}
    bool voicePlaying = false;
    int voiceStops = 0;
    std::string lastReplayed;
};

class FakeButtons : public IScreenButtons {
public:
    void HoverAt(Point) override {}
    void PressAt(Point) override {}
    void TakeAt(Point) override { ++takes; }
    std::optional<int32_t> CancelValue() const override { return cancelValue; }
    void MovePointer(int step) override { moves.push_back(step); }
    void ResetScene() override { ++resets; }
    // Set by the test; left empty, it tells the driver that the buttons offer no cancel value.
    std::optional<int32_t> cancelValue;
    int takes = 0;
    std::vector<int> moves;
    int resets = 0;
};

class FakeSelection : public ISelectionMenu {
public:
    void TakeChoiceAt(Point) override { ++takes; }
    void HoverAt(Point) override {}
    void MoveHighlight(int step) override { moves.push_back(step); }
    void PointerToFirstChoice() override { ++pointerToFirst; }
    void PointerBackOnMenu() override {}
    void Redraw() override { ++redraws; }
    int takes = 0;
    std::vector<int> moves;
    int pointerToFirst = 0;
    int redraws = 0;
};

class SceneFixture : public TextFixture {
public:
    SceneFixture()
    {
        EXPECT_EQ(workB.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        settings.textSpeed = 3;
        settings.autoCharMs = 50;
        settings.autoBaseSeconds = 1;
        settings.autoMinSeconds = 0;
        story.backlog = &driver;
        MakeWindow(10, 3);
        windows.Wnd(Args({0, kWndText, 40, 30, 24, 24, 3, 10}));
    }

    // The script's lines, loaded as "START" at "START" on the first frame
    // and ended by a pause; every line counts as read. An assignment
    // between them keeps consecutive text lines apart (they would join into
    // one line of text).
    void StartScript()
    {
        std::string text = "::START\nvar %apart\n";
        for (const std::string& line : script)
            text += line + "\n%apart=0\n";
        story.files.loose["txt\\START.TXT"] = Sjis(text + "pause\n::END\n");
        story.interpreter.Start();
        story.MarkAllRead();
        started = true;
    }

    // One frame of the loop, the scene running in each: hover, the scene
    // callback (again while a script step asks for it), the animation tick
    // every 33 ms, typing; then one millisecond passes.
    void Frame()
    {
        if (!started)
            StartScript();
        story.engine.now = host.clock;
        driver.HoverTick();
        driver.RunSceneCallback();
        if (host.clock - lastTick > 32) {
            lastTick = host.clock;
            driver.AnimationTick();
        }
        const WaitState wait = state.waitState;
        if (state.actionQueue.Head().type == ACT_TEXT && wait != PND_PPROMPT && wait != PND_FPROMPT &&
            wait != PND_BACKLOG)
            driver.TypeText();
        ++host.clock;
    }

    // The number in the script file of the script's line `index`.
    static int32_t FileLineOf(size_t index) { return static_cast<int32_t>(3 + 2 * index); }

    // Runs frames until the scene waits in `wait` (at most `limit` frames).
    bool RunUntil(WaitState wait, int limit = 5000)
    {
        for (int i = 0; i < limit; ++i) {
            if (state.waitState == wait)
                return true;
            Frame();
        }
        // Catches a state reached by the very last frame.
        return state.waitState == wait;
    }

    // The press comes first and the release second; buttons act on the release, so both calls are
    // needed.
    void Click()
    {
        driver.Press();
        driver.Advance();
    }

    // The page holds code page 932 text, while the expected strings in the tests are UTF-8.
    std::string PageUtf8() const { return cp932::ToUtf8(windows.Page().View()); }

    CBuffer workB;
    SpriteTable sprites;
    AdvanceSettings advance;
    FakeSceneHost sceneHost{host};
    RecordingMedia media;
    test::RecordingScreens screens;
    FakeSelection selection;
    FakeButtons buttons;
    // The script's lines (UTF-8), before the first frame.
    std::deque<std::string> script;
    bool started = false;
    uint64_t lastTick = 0;
    SceneDriver driver{SceneParts{state, windows, settings, advance, sprites,
                                  SceneLayers{scene, display, work, workB, sceneHost}, sink, messages, sceneHost, sceneHost,
                                  host, story.interpreter, media, screens, &selection, &buttons, nullptr}};
};

} // namespace zav::scene::testing
