/*
 * Runs the wnd, cls, wndon and wndoff commands against the test host and checks the windows, the
 * message boxes and the pixels. Wnd has two forms: a single number replaces the set of windows,
 * while an index with a sub-command changes one window or, with kAllWindows, all of them. A fade
 * is started by WndOn or WndOff and carried through by host.RunActivities, so the fade tests call
 * the two in that order before they look at the result.
 */
#include "tests/scene/TextFixture.h"

#include <limits>

namespace zav::scene::testing {
namespace {

class WindowCommands : public TextFixture {};

TEST_F(WindowCommands, WndWithACountCreatesHiddenWindows)
{
    windows.Wnd(Args({3}));
    EXPECT_EQ(windows.Windows().Count(), 3);
    EXPECT_EQ(windows.Windows().CurrentIndex(), 0);
    EXPECT_EQ(windows.Windows().At(2).state, kWindowHidden);
    EXPECT_TRUE(sink.boxes.empty());

    // A count of 0 is reported and still replaces the windows, leaving one.
    windows.Wnd(Args({0}));
    EXPECT_EQ(windows.Windows().Count(), 1);
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"デバッグ: wnd 数指定に 0 以下は渡せません。"});
}

TEST_F(WindowCommands, WndRefusesACountBeyondTheBoundAndKeepsItsWindows)
{
    const std::string tooMany = "デバッグ: wnd コマンドのウィンドウ数が多すぎます（256 以下にしてください）。";
    struct Row {
        const char* name;
        int count;
        int windowsAfter;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"at the bound", kMaxWindows, kMaxWindows, {}},
        {"one beyond", kMaxWindows + 1, 3, {tooMany}},
        {"ten million", 10000000, 3, {tooMany}},
        {"the largest integer", std::numeric_limits<int32_t>::max(), 3, {tooMany}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three windows again for every row, so that a refused count shows as 3 left in place. The
        // message boxes are then cleared to leave only those of the call under test.
        windows.Wnd(Args({3}));
        sink.boxes.clear();
        windows.Wnd(Args({row.count}));
        EXPECT_EQ(windows.Windows().Count(), row.windowsAfter);
        EXPECT_EQ(sink.Lines(), row.lines);
    }
}

TEST_F(WindowCommands, SettingSubCommandsChangeOneWindowOrAll)
{
    windows.Wnd(Args({2}));
    windows.Wnd(Args({kAllWindows, kWndPos, 10, 480}));
    windows.Wnd(Args({1, kWndSize, 1280, 240}));
    windows.Wnd(Args({1, kWndText, 30, 20, 28, 26, 4, 22}));
    windows.Wnd(Args({1, kWndBox, 5, 6, 1270, 230, 0x102030}));
    // Window 1 takes its position from the call for all windows and its size from its own call, so
    // the rectangle below proves that both reached it.
    const MessageWindow& w = windows.Windows().At(1);
    EXPECT_EQ(windows.Windows().At(0).y, 480);
    EXPECT_EQ((Rect{w.x, w.y, w.width, w.height}), (Rect{10, 480, 1280, 240}));
    EXPECT_EQ(w.lineHeight, 28);
    EXPECT_EQ(w.charWidth, 26);
    EXPECT_EQ(w.lines, 4);
    EXPECT_EQ(w.charsPerLine, 22);
    EXPECT_EQ((Point{w.cursorX, w.cursorY}), (Point{30, 20}));
    EXPECT_EQ(w.box, Rect::FromSize(5, 6, 1270, 230));
    EXPECT_EQ((std::array<int, 3>{w.boxRed, w.boxGreen, w.boxBlue}), (std::array<int, 3>{0x10, 0x20, 0x30}));
    EXPECT_EQ(w.boxOpacity, settings.windowOpacity);

    // 70000 and 300 do not fit their fields and are held at 32767 and 127, the largest signed
    // 16-bit and 8-bit values, instead of wrapping round.
    windows.Wnd(Args({1, kWndText, 70000, -5, 300, 24, 3, 20}));
    EXPECT_EQ(w.originX, 32767); // held inside the record's fields
    EXPECT_EQ(w.lineHeight, 127);

    windows.Wnd(Args({5, kWndPos, 0, 0}));
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"デバッグ: wnd コマンドのウィンドウ指定が間違っています。"});
}

TEST_F(WindowCommands, PicturesLoadIntoTheWindow)
{
    windows.Wnd(Args({2}));
    windows.Wnd(Args({0, kWndSize, 100, 50}));
    host.AddPicture("frm", 1280, 200, 0xFF102030);
    host.AddPicture("icon", 16, 48, 0xFFFFFFFF);
    // The picture's 1280 by 200 raises the window's 100 by 50. The offset of 20 moves the picture
    // but adds nothing to the window's height.
    windows.Wnd(Args({0, kWndFrame, "frm", 0, 20}));
    MessageWindow& w = windows.Windows().At(0);
    EXPECT_EQ(w.frame.width, 1280);
    EXPECT_EQ((Point{w.frame.x, w.frame.y}), (Point{0, 20}));
    EXPECT_EQ((Point{w.width, w.height}), (Point{1280, 200})); // raised to the picture

    windows.Wnd(Args({0, kWndPagePrompt, "icon", 1200, 180}));
    EXPECT_FALSE(w.pagePromptFollowsText);
    // An x of -1 is not a position: it makes the prompt follow the text.
    windows.Wnd(Args({0, kWndPagePrompt, "icon", -1, 0}));
    EXPECT_TRUE(w.pagePromptFollowsText);
    // The icon is 16 wide and 48 high, which gives 48 / 16 = 3 square cells.
    EXPECT_EQ(SquareCells(w.pagePrompt), 3);
    windows.Wnd(Args({0, kWndLinePrompt, "icon"}));
    EXPECT_FALSE(!Loaded(w.linePrompt));

    windows.Wnd(Args({0, kWndFrame, "missing", 0, 0}));
    EXPECT_EQ(w.frame.name, "frm"); // a failed load keeps the picture
    windows.Wnd(Args({0, kWndFrame, "", 0, 0}));
    EXPECT_TRUE(!Loaded(w.frame));
    windows.Wnd(Args({kAllWindows, kWndFrame, "", 0, 0}));
    EXPECT_EQ(host.missingPictures, (std::vector<std::string>{"missing", "", ""})); // no freeing for ALL
}

TEST_F(WindowCommands, ButtonsAppendInOrderAndAnEmptyNameFreesThem)
{
    windows.Wnd(Args({1}));
    host.AddPicture("btn", 60, 90, 0xFFFFFFFF);
    host.AddPicture("tip", 100, 20, 0xFF000000);
    windows.Wnd(Args({0, kWndButton, "btn", "savemenu", 900, 10}));
    // The last three arguments are optional and give a hover picture with a position of its own.
    windows.Wnd(Args({0, kWndButton, "btn", "automode", 960, 10, "tip", 900, -30}));
    // A picture that cannot be loaded adds no button, so three calls leave two, in the order they
    // were given.
    windows.Wnd(Args({0, kWndButton, "missing", "config", 0, 0}));
    const MessageWindow& w = windows.Windows().At(0);
    ASSERT_EQ(w.buttons.size(), 2u);
    EXPECT_EQ(w.buttons[0].command, "savemenu");
    EXPECT_TRUE(!Loaded(w.buttons[0].hover));
    EXPECT_EQ(w.buttons[1].picture.x, 960);
    EXPECT_EQ((Point{w.buttons[1].hover.x, w.buttons[1].hover.y}), (Point{900, -30}));
    EXPECT_EQ(w.buttons[1].state, kButtonNormal);

    windows.Wnd(Args({0, kWndButton, ""}));
    EXPECT_TRUE(w.buttons.empty());
}

TEST_F(WindowCommands, WindowWithoutFrameDrawsItsTextBox)
{
    MakeWindow();
    settings.windowOpacity = 50;
    windows.Wnd(Args({0, kWndBox, 10, 10, 100, 40, 0xFF0000}));
    Begin("あ");
    windows.TypeText();
    // Half-way (127/256) from the scene's 0x204060 to red, outside the box the scene.
    const uint32_t inside = display.At(20, 540);
    // Red rises from 0x20 to 32 + (223 * 127 >> 8) = 142. Blue falls, and the shift rounds a
    // negative product down: 96 + (-12192 >> 8) = 96 - 48 = 48.
    const auto blend = [](int d, int s) { return static_cast<uint32_t>(d + ((s - d) * 127 >> 8)); };
    EXPECT_EQ((inside >> 16) & 0xFF, blend(0x20, 0xFF));
    EXPECT_EQ(inside & 0xFF, blend(0x60, 0));
    EXPECT_EQ(display.At(5, 505), scene.At(5, 505));
}

TEST_F(WindowCommands, ClsClearsTheTextOfAShownWindowOnly)
{
    MakeWindow();
    settings.textSpeed = 3;
    Begin("あいう");
    windows.TypeText();
    // Moved away so that the return to the text origin, (40, 30), can be seen.
    Window().cursorX = 300;
    host.dirty = {};
    windows.Cls(0);
    EXPECT_EQ((Point{Window().cursorX, Window().cursorY}), (Point{40, 30}));
    EXPECT_EQ(host.dirty, Window().Bounds());

    // A hidden window is passed over with no redraw and no message, whereas index 4, which has no
    // window, is reported.
    Window().state = kWindowHidden;
    host.dirty = {};
    windows.Cls(0);
    EXPECT_TRUE(host.dirty.IsEmpty());
    windows.Cls(4);
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"デバッグ: cls コマンドのウィンドウ指定が間違っています。"});
}

class WindowFade : public TextFixture {};

TEST_F(WindowFade, WndOnCrossFadesWhilePumpingAndEndsShown)
{
    MakeWindow();
    host.AddPicture("frm", 1280, 220, 0xFFFFFFFF);
    windows.Wnd(Args({0, kWndFrame, "frm", 0, 0}));
    std::vector<WaitState> during;
    // Records the wait state at each pump, which lets the test look inside the fade: the state is
    // PND_BUSY at the first pump and PND_NONE only after the end.
    host.onPump = [&] { during.push_back(state.waitState); };
    const uint64_t start = host.clock;
    windows.WndOn(200);
    host.RunActivities();
    EXPECT_GE(host.clock - start, 200u);
    EXPECT_LT(host.clock - start, 240u);
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during.front(), PND_BUSY);
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_GE(host.presents, 6);
    // The finished fade leaves the display equal to work at this point and, because of the white
    // frame, different from the bare scene.
    EXPECT_EQ(display.At(640, 600), work.At(640, 600));
    EXPECT_NE(display.At(640, 600), scene.At(640, 600));

    windows.WndOn(200);

    host.RunActivities(); // only a hidden window fades in
    EXPECT_EQ(state.waitState, PND_NONE);
    // Taken before the call because a duration of 0 must hide the window without a single pump.
    const int pumps = host.pumps;
    windows.WndOff(0);
    host.RunActivities();
    EXPECT_EQ(host.pumps, pumps);
    EXPECT_EQ(Window().state, kWindowHidden);
    EXPECT_EQ(display.At(640, 600), scene.At(640, 600));
}

TEST_F(WindowFade, SkipKeyQuitAndInstantEffectsCutTheFadeShort)
{
    struct CutCase {
        const char* name;
        // Sets the one condition of the row. It runs after the loop has reset all of them, so
        // conditions do not add up from row to row.
        std::function<void(WindowFade&)> prepare;
        int duration;
        // The most milliseconds the host clock may advance during the fade-out. The last row shows
        // that -300 is not used as a length: the fade ends within 140.
        uint64_t maxMs;
    };
    const CutCase cases[] = {
        {"skip key", [](WindowFade& t) { t.host.skipKey = true; }, 5000, 0},
        {"quitting", [](WindowFade& t) { t.host.quitting = true; }, 5000, 1},
        {"instant effects", [](WindowFade& t) { t.settings.instantEffects = true; }, 5000, 0},
        {"skipping", [](WindowFade& t) { t.state.textMode = TextMode::SkipAll; }, 5000, 0},
        {"negative duration is the default", [](WindowFade&) {}, -300, 140},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWindow();
        host.skipKey = host.quitting = settings.instantEffects = false;
        state.textMode = TextMode::Normal;
        c.prepare(*this);
        windows.WndOn(300);
        host.RunActivities();
        // Read after the fade-in has run, so that only WndOff is measured. The row's condition was
        // set before WndOn and holds for both fades.
        const uint64_t start = host.clock;
        windows.WndOff(c.duration);
        host.RunActivities();
        EXPECT_LE(host.clock - start, c.maxMs);
        EXPECT_EQ(Window().state, kWindowHidden);
        EXPECT_EQ(state.waitState, PND_NONE);
    }
}

TEST_F(WindowFade, WithoutCurrentWindowNothingFades)
{
    // With no window made, each command reports once and starts nothing, so running the activities
    // does not pump.
    windows.WndOn(100);
    host.RunActivities();
    windows.WndOff(100);
    host.RunActivities();
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"デバッグ: カレントウィンドウが指定されていません。",
                                                    "デバッグ: カレントウィンドウが指定されていません。"}));
    EXPECT_EQ(host.pumps, 0);
}

} // namespace
} // namespace zav::scene::testing
