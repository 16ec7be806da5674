#include "tests/scene/SceneFixture.h"

namespace zav::scene::testing {
namespace {

class SceneDriverTest : public SceneFixture {};

TEST_F(SceneDriverTest, AClickContinuesAtTheLinePromptAndClearsThePageAtThePagePrompt)
{
    // The doubled backslash puts a literal \f into the line. A line that ends in it stops at the
    // page prompt; a line without it gets \n on the page and stops at the line prompt.
    script = {"一行目", "二行目\\f", "三行目"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    EXPECT_EQ(PageUtf8(), "一行目\\n");
    Click();
    EXPECT_EQ(state.waitState, PND_NONE);
    ASSERT_TRUE(RunUntil(PND_FPROMPT));
    EXPECT_EQ(PageUtf8(), "一行目\\n二行目\\f");
    // Set by hand so that the click has a name to clear along with the page.
    windows.NameLabel() = Sjis("太郎");
    Click();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_TRUE(windows.Page().Empty());
    EXPECT_TRUE(windows.NameLabel().empty());
    EXPECT_EQ(Window().cursorY, Window().originY);
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    EXPECT_EQ(PageUtf8(), "三行目\\n");
}

TEST_F(SceneDriverTest, TheAutoDeadlineFollowsATimingChangeMadeDuringTheLine)
{
    advance.autoMode = true;
    script = {"あいうえ", "かきくけ"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    const uint64_t deadline = windows.AutoDeadline();
    // Four characters at 50 ms and one second, from the start of the line;
    // the player then sets no wait at all.
    settings.autoCharMs = 0;
    settings.autoBaseSeconds = 0;
    EXPECT_EQ(windows.AutoDeadline(), deadline - 1200);
    EXPECT_LE(windows.AutoDeadline(), host.clock);
    Frame();
    EXPECT_EQ(PageUtf8(), "あいうえ\\nかきくけ\\n") << "advanced by the new timings";
}

TEST_F(SceneDriverTest, AutoModeAdvancesAtTheDeadlineUnlessThePointerRestsOnAWindowButton)
{
    host.AddPicture("btn", 40, 60, 0xFF808080); // three 20-pixel cells
    // The position is relative to the window: y is 10 here, while the pointer has to be at y 515
    // to hit the button.
    windows.Wnd(Args({0, kWndButton, "btn", "config", 600, 10}));
    advance.autoMode = true;
    script = {"あいうえ", "かきくけ", "さしすせ"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    // Four characters: 50 ms each plus one second from the start of the line.
    const uint64_t deadline = windows.AutoDeadline();
    // With the fixture's settings the wait is 4 * 50 + 1 * 1000 = 1200 ms, so it cannot have run
    // out yet.
    ASSERT_GT(deadline, host.clock);
    while (host.clock < deadline)
        Frame();
    EXPECT_EQ(PageUtf8(), "あいうえ\\n");
    // The loop above ended with the clock exactly at the deadline, before any frame ran at that
    // time. This frame is the first to see it, and it hands over the next line at once.
    Frame();
    EXPECT_EQ(PageUtf8(), "あいうえ\\nかきくけ\\n") << "advanced at the deadline";

    sceneHost.pointer = {605, 515}; // on the button
    // Well past the deadline of the second line, so only the pointer's position can be holding the
    // advance.
    host.clock += 5000;
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(PageUtf8(), "あいうえ\\nかきくけ\\n");
    EXPECT_TRUE(sink.boxes.empty()) << "an automatic advance never runs a button's command";
    sceneHost.pointer = {5, 5};
    // The deadline has long passed, so one frame off the button is enough.
    Frame();
    EXPECT_EQ(PageUtf8(), "あいうえ\\nかきくけ\\nさしすせ\\n");

    // A playing voice holds the advance too.
    media.voicePlaying = true;
    host.clock += 5000;
    Frame();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    media.voicePlaying = false;
    Frame();
    // The script is empty by now, so the advance runs into the fixture's end state instead of
    // another prompt.
    EXPECT_EQ(state.waitState, PND_PAUSE);
}

TEST_F(SceneDriverTest, CancelHidesTheWindowsAndTheNextClickOnlyShowsThem)
{
    sprites.Create(3);
    sprites.At(1).name = "chara";
    sprites.At(2).name = "logo";
    sprites.At(2).kind = 1; // a system sprite goes with the windows
    script = {"一行目", "二行目"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    // Cancelling at a prompt hides the windows without answering the prompt, which is why the wait
    // state is checked again below.
    driver.Cancel();
    EXPECT_TRUE(sprites.At(2).HiddenByWindows());
    EXPECT_FALSE(sprites.At(1).HiddenByWindows());
    EXPECT_EQ(Window().state, kWindowHiddenByPlayer);
    EXPECT_TRUE(sceneHost.hidden);
    EXPECT_TRUE(driver.WindowsHiddenByPlayer());
    // Hidden windows keep the automatic advance and the skip toggle away.
    advance.autoMode = true;
    // Far beyond the automatic deadline of this short line; only the hidden windows stop the
    // advance.
    host.clock += 10000;
    Frame();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    advance.autoMode = false;
    driver.ToggleSkipAll();
    EXPECT_EQ(state.textMode, TextMode::Normal);

    // The first click is used up by showing the windows and the system sprite again; only the
    // second one answers the prompt.
    Click();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_FALSE(sprites.At(2).HiddenByWindows());
    EXPECT_FALSE(sceneHost.hidden);
    Click();
    EXPECT_EQ(state.waitState, PND_NONE);
}

TEST_F(SceneDriverTest, TheSkipKeyClearsPagesWithoutClicksAndStopsAtUnreadText)
{
    script = {"一\\f", "二\\f", "三", "四", "五"};
    StartScript();
    // Read up to 三: 四 is the first line not read.
    story.readRecords.Clear();
    script::ScriptPosition readTo = story.interpreter.Position();
    readTo.line = FileLineOf(3);
    story.readRecords.MarkRead(readTo);
    ASSERT_TRUE(RunUntil(PND_FPROMPT));
    driver.Key(platform::InputAction::Skip);
    EXPECT_EQ(state.textMode, TextMode::SkipRead);
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    // The first unread line stops the skip; the rest waits for clicks.
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(PageUtf8(), "三\\n四\\n");
    Click();
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    EXPECT_EQ(PageUtf8(), "三\\n四\\n五\\n");

    // Skipping is refused while the script forbids it.
    state.textMode = TextMode::NoSkip;
    driver.Key(platform::InputAction::Skip);
    EXPECT_EQ(state.textMode, TextMode::NoSkip);
}

TEST_F(SceneDriverTest, ToggledSkipRunsThroughAndEndsByCancelWithoutHidingTheWindows)
{
    script = {"一", "二\\f", "三", "四"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    driver.ToggleSkipAll();
    EXPECT_EQ(state.textMode, TextMode::SkipAll);
    // The pause at the end is passed over too: the script runs to its end.
    for (int i = 0; i < 5000 && !story.interpreter.IsStopped(); ++i)
        Frame();
    EXPECT_TRUE(story.interpreter.IsStopped());
    EXPECT_EQ(state.textMode, TextMode::SkipAll);
    driver.Cancel();
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(Window().state, kWindowShown);

    // At a selection the toggle does nothing.
    state.waitState = PND_SLCT;
    driver.ToggleSkipAll();
    EXPECT_EQ(state.textMode, TextMode::Normal);
}

TEST_F(SceneDriverTest, TheWheelPagesTheBacklogAndClosesPastTheNewestPage)
{
    // Eight backlog lines: three one-line entries to a page, each with two
    // blank lines after it in the page fill.
    driver.Wbl(Args({kWblSize, 1280, 240}));
    driver.Wbl(Args({kWblText, 30, 24, 24, 24, 0, 20}));
    ASSERT_EQ(driver.BacklogState().Window().lines, 8);
    for (int i = 0; i < 7; ++i)
        script.push_back("行" + std::to_string(i));

    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    driver.Wheel(120 * 65536);
    EXPECT_EQ(state.waitState, PND_PPROMPT) << "no complete page yet";
    for (int i = 0; i < 6; ++i) {
        Click();
        ASSERT_TRUE(RunUntil(PND_PPROMPT));
    }
    // Typing is no time for the backlog.
    state.waitState = PND_TYPING;
    driver.Wheel(65536);
    EXPECT_FALSE(driver.BacklogState().Page());
    state.waitState = PND_PPROMPT;

    driver.Wheel(65536);
    ASSERT_EQ(state.waitState, PND_BACKLOG);
    EXPECT_EQ(driver.BacklogState().Page(), 3u);
    EXPECT_TRUE(sceneHost.backlogShown);
    driver.Wheel(65536);
    EXPECT_EQ(driver.BacklogState().Page(), 0u);
    driver.Wheel(65536);
    EXPECT_EQ(driver.BacklogState().Page(), 0u) << "the oldest page stays";
    driver.Key(platform::InputAction::BacklogNewest);
    EXPECT_EQ(driver.BacklogState().Page(), 3u);
    driver.Key(platform::InputAction::BacklogDown);
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_FALSE(driver.BacklogState().Page());
    EXPECT_FALSE(sceneHost.backlogShown);
    EXPECT_EQ(Window().state, kWindowShown);

    // Keys 1024/2048 open it too; the cancel input closes it.
    driver.Key(platform::InputAction::BacklogOldest);
    EXPECT_EQ(driver.BacklogState().Page(), 0u);
    driver.Cancel();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
}

TEST_F(SceneDriverTest, BacklogButtonsActOnReleaseAndVoicedEntriesReplay)
{
    driver.Wbl(Args({kWblSize, 1280, 168}));
    driver.Wbl(Args({kWblText, 30, 24, 24, 24, 0, 20}));
    host.AddPicture("ext", 30, 90, 0xFFFFFFFF);
    driver.Wbl(Args({kWblButton, "ext", BL_EXT, 1200, 100}));
    driver.Wbl(Args({kWblButton, "ext", 7, 0, 0})); // no such role: ignored
    for (int i = 0; i < 4; ++i)
        script.push_back("声" + std::to_string(i));
    for (int i = 0; i < 4; ++i) {
        windows.VoiceName() = "v0001"; // as a cvon before each line
        ASSERT_TRUE(RunUntil(PND_PPROMPT));
        if (i < 3)
            Click();
    }
    driver.Wheel(65536);
    ASSERT_EQ(state.waitState, PND_BACKLOG);

    // The second entry, on the page's third line: 24 + 2 * 24.
    const Rect entry = driver.BacklogState().Store().At(1).rect;
    EXPECT_EQ(entry.top, 72);
    sceneHost.pointer = {entry.left + 5, entry.top + 5};
    driver.HoverTick();
    Click();
    EXPECT_EQ(media.lastReplayed, "v0001");
    EXPECT_EQ(state.waitState, PND_BACKLOG);

    sceneHost.pointer = {1210, 110};
    driver.Press();
    EXPECT_EQ(state.waitState, PND_BACKLOG) << "a button acts only on release";
    driver.Advance();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
}

TEST_F(SceneDriverTest, WindowButtonsRunTheirCommands)
{
    host.AddPicture("btn", 40, 60, 0xFF808080);
    windows.Wnd(Args({0, kWndButton, "btn", "startskip", 100, 10}));
    windows.Wnd(Args({0, kWndButton, "btn", "automode", 200, 10}));
    windows.Wnd(Args({0, kWndButton, "btn", "savemenu", 300, 10}));
    script = {"一", "二"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));

    state.textMode = TextMode::NoSkip;
    sceneHost.pointer = {105, 515};
    Click();
    EXPECT_EQ(state.textMode, TextMode::NoSkip) << "startskip does nothing while skipping is forbidden";
    EXPECT_EQ(state.waitState, PND_PPROMPT) << "the button took the click";

    sceneHost.pointer = {205, 515};
    Click();
    EXPECT_TRUE(advance.autoMode);
    Click();
    EXPECT_FALSE(advance.autoMode);

    sceneHost.pointer = {305, 515};
    Click();
    Click();
    EXPECT_EQ(screens.commands, (std::vector<std::string>{"savemenu", "savemenu"}))
        << "the scene hands screen commands to the table of screens";

    // Hover shows the hover cell and leaving it the normal one.
    driver.HoverTick();
    EXPECT_EQ(Window().buttons[2].state, kButtonHover);
    sceneHost.pointer = {5, 5};
    driver.HoverTick();
    EXPECT_EQ(Window().buttons[2].state, kButtonNormal);
}

TEST_F(SceneDriverTest, WindowButtonsThatCannotActAreDimmedAndLetTheClickPass)
{
    host.AddPicture("btn", 40, 60, 0xFFFFFFFF);
    windows.Wnd(Args({0, kWndButton, "btn", "quicksave", 100, 10}));
    script = {"一", "二"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    const Point onButton{120, 520};
    driver.HoverTick();
    ASSERT_EQ(Window().buttons[0].state, kButtonNormal);
    const uint32_t lit = display.At(onButton.x, onButton.y);

    struct Row {
        const char* name;
        WaitState wait;
        std::vector<std::string> shut;
    };
    const Row rows[] = {
        // The button wait takes clicks for its screen buttons alone.
        {"a screen-button wait", PND_BUTTON, {}},
        {"saving disallowed at the prompt", PND_PPROMPT, {"quicksave"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        state.waitState = row.wait;
        screens.shut = row.shut;
        sceneHost.pointer = onButton;
        driver.HoverTick();
        EXPECT_EQ(Window().buttons[0].state, kButtonDisabled) << "not lit as if it could act";
        const uint32_t dimmed = display.At(onButton.x, onButton.y);
        EXPECT_LT(dimmed & 0xFF, lit & 0xFF) << "drawn faint";
        driver.HoverTick();
        EXPECT_EQ(display.At(onButton.x, onButton.y), dimmed) << "the pointer does not light it";
        const int takes = buttons.takes;
        Click();
        EXPECT_TRUE(screens.commands.empty()) << "the click never reaches the quick save";
        if (row.wait == PND_BUTTON) {
            EXPECT_EQ(buttons.takes, takes + 1) << "the click goes to the screen buttons";
            // The prompt again: the button is back, lit by the pointer.
            state.waitState = PND_PPROMPT;
            driver.HoverTick();
            EXPECT_EQ(Window().buttons[0].state, kButtonHover);
            sceneHost.pointer = {5, 5};
            driver.HoverTick();
            EXPECT_EQ(Window().buttons[0].state, kButtonNormal);
            EXPECT_EQ(display.At(onButton.x, onButton.y), lit);
        } else {
            EXPECT_NE(state.waitState, PND_PPROMPT) << "the click passes to the text";
        }
    }
}

TEST_F(SceneDriverTest, ButtonWaitsTakeTheCancelValueOnlyWhenOneIsSet)
{
    state.waitState = PND_BUTTON;
    driver.Cancel();
    EXPECT_EQ(state.waitState, PND_BUTTON);
    EXPECT_FALSE(story.Register());
    buttons.cancelValue = 5;
    driver.Cancel();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.Register(), 5);

    state.waitState = PND_BUTTON;
    driver.Key(platform::InputAction::MenuDown);
    driver.Key(platform::InputAction::MenuUp);
    EXPECT_EQ(buttons.moves, (std::vector<int>{1, -1}));
}

TEST_F(SceneDriverTest, PromptsWithoutAWindowSayWhy)
{
    // Without any window none of the three waits can be answered; each press must report this and
    // leave the wait as it is.
    windows.Windows().All().clear();
    struct Case {
        const char* name;
        WaitState wait;
        const char* message;
    };
    const Case cases[] = {
        {"line prompt", PND_PPROMPT, "PND_FPROMPT がアクティブなウィンドウのない状態で発行されました。"},
        {"page prompt", PND_FPROMPT, "PND_FPROMPT がアクティブなウィンドウのない状態で発行されました。"},
        {"selection", PND_SLCT, "PND_SLCT がアクティブなウィンドウのない状態で発行されました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the sink for each case, so a message from an earlier row cannot satisfy the
        // check.
        sink.boxes.clear();
        state.waitState = c.wait;
        driver.Press();
        ASSERT_FALSE(sink.boxes.empty());
        EXPECT_EQ(sink.Lines().back(), std::string("デバッグ: ") + c.message);
        EXPECT_EQ(state.waitState, c.wait);
    }
}

TEST_F(SceneDriverTest, TimedWaitsEndAtTheirTimeOrAtOnceWhileSkipping)
{
    script = {"wait(100)", "一", "wait(100)", "二"};
    ASSERT_TRUE(RunUntil(PND_TIMER));
    driver.SceneTick();
    EXPECT_EQ(state.waitState, PND_TIMER);
    EXPECT_EQ(state.runScriptFlag, 0);
    host.clock += 100;
    driver.SceneTick();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.interpreter.Line(), FileLineOf(0) + 1) << "the script ran on after the wait";

    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    Click();
    ASSERT_TRUE(RunUntil(PND_TIMER));
    state.textMode = TextMode::SkipAll;
    driver.SceneTick();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.interpreter.Line(), FileLineOf(2) + 1) << "skipping ends the wait at once";
}

TEST_F(SceneDriverTest, SceneResetReturnsToAnEmptyScene)
{
    script = {"一"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    state.textMode = TextMode::SkipAll;
    state.playMode = 0;
    driver.InstallSceneReset();
    driver.RunSceneCallback();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_EQ(Window().state, kWindowHidden);
    EXPECT_TRUE(windows.Page().Empty());
    EXPECT_EQ(buttons.resets, 1);
    EXPECT_TRUE(sceneHost.saveLoadEnabled);
    EXPECT_FALSE(driver.SceneResetPending()) << "the next callback is SceneTick";
    EXPECT_EQ(display.At(0, 0), 0u);
}

} // namespace
} // namespace zav::scene::testing

namespace zav::scene::testing {
namespace {

TEST_F(SceneDriverTest, ABacklogEntryLongerThanThePageStopsAtItsLastLine)
{
    // Five lines of ten characters; the first entry has six lines.
    driver.Wbl(Args({kWblSize, 1280, 168}));
    driver.Wbl(Args({kWblText, 30, 24, 24, 24, 0, 10}));
    ASSERT_EQ(driver.BacklogState().Window().lines, 5);
    std::string longLine;
    // Six times ten characters at ten to a line make six lines, one more than the page holds.
    for (int i = 0; i < 6; ++i)
        longLine += "あいうえおかきくけこ";
    script = {longLine, "次"};
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    Click();
    ASSERT_TRUE(RunUntil(PND_PPROMPT));
    driver.Wheel(65536);
    ASSERT_EQ(driver.BacklogState().Page(), 0u);

    // Compares each pixel of the text column, x 30 to 269, with the pixel at x 1270 of the same
    // row. That one lies far right of the text, so any difference means that a glyph was drawn.
    const auto bandHasText = [this](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 30; x < 30 + 24 * 10; ++x)
                if (display.At(x, y) != display.At(1270, y))
                    return true;
        return false;
    };
    // Line n of the page starts at y 24 + n * 24: the fifth line covers 120 to 143, and a sixth
    // would cover 144 to 167.
    EXPECT_TRUE(bandHasText(24 + 4 * 24, 24 + 5 * 24)) << "the page's last line";
    EXPECT_FALSE(bandHasText(24 + 5 * 24, 24 + 6 * 24)) << "nothing below it";
}

} // namespace
} // namespace zav::scene::testing
