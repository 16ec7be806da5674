/*
 * Runs the button and gauge script commands in-process and checks the stored state, the drawn
 * pixels, the story register and the debug messages. Run issues a command, while driver plays the
 * part of the player. A test places sceneHost.pointer first, because HoverTick, Press and Advance
 * act on where it is at that moment. A wait opened by CmdBtnenable stays in state.waitState until
 * a completed click or a cancel value reaches the register. Gauges are drawn by CmdGgon, and timed
 * ones advance only as the test moves host.clock and calls RunGaugeTick.
 */
#include "tests/scene/buttons/ButtonFixture.h"

namespace zav::scene::testing {
namespace {

// GoogleTest builds a new object for each TEST_F, so member state does not carry from one test to
// the next. Rows looped inside one test do share it and have to reset what they change.
class ScreenButtonsTest : public ButtonFixture {};

// The text names btn whichever command got the bad index: the table of bad calls expects it for
// btnset, btnon, btnoff and btnreset too.
constexpr std::string_view kBadIndex = "デバッグ: btn コマンドのボタン番号指定が間違っています。";

TEST_F(ScreenButtonsTest, HoverShowsCellOnePressCellTwoAndReleaseStoresTheIndex)
{
    TwoButtonsWaiting();
    ASSERT_EQ(state.waitState, PND_BUTTON);
    EXPECT_TRUE(NearColour(Shown(150, 120), kRed));

    sceneHost.pointer = {150, 120};
    driver.HoverTick();
    EXPECT_EQ(Button(0).state, kButtonHover);
    EXPECT_EQ(Button(1).state, kButtonNormal);
    EXPECT_TRUE(NearColour(Shown(150, 120), kGreen));
    EXPECT_TRUE(NearColour(Shown(350, 120), kRed));

    // A press only changes the cell. The wait stays open, so the player can still slide off the
    // button before letting go.
    driver.Press();
    EXPECT_EQ(Button(0).state, kButtonPressed);
    EXPECT_TRUE(NearColour(Shown(150, 120), kBlue));
    EXPECT_EQ(state.waitState, PND_BUTTON);

    // Advance completes the click: only now is the index stored and the wait cleared.
    driver.Advance();
    EXPECT_EQ(story.Register(), 0);
    EXPECT_EQ(state.waitState, PND_NONE);
}

TEST_F(ScreenButtonsTest, APressLetGoOffTheButtonsTakesNothingAndHoverGoesOn)
{
    TwoButtonsWaiting();
    sceneHost.pointer = {150, 120};
    driver.HoverTick();
    driver.Press();
    // The pointer leaves while the button is still held, so the following HoverTick must not
    // repaint it as normal or hover.
    sceneHost.pointer = {700, 400};
    driver.HoverTick(); // a held press keeps its cell
    EXPECT_EQ(Button(0).state, kButtonPressed);
    // The release counts where the pointer is now, off both buttons. The press is dropped, button
    // 0 goes back to its normal cell and the script keeps waiting.
    driver.Advance();
    EXPECT_EQ(state.waitState, PND_BUTTON);
    EXPECT_FALSE(story.Register());
    EXPECT_EQ(Button(0).state, kButtonNormal);
    EXPECT_TRUE(NearColour(Shown(150, 120), kRed));

    // A dropped press must not leave hovering locked to the old button, so the other one has to
    // light up.
    sceneHost.pointer = {350, 120};
    driver.HoverTick();
    EXPECT_EQ(Button(1).state, kButtonHover);
}

TEST_F(ScreenButtonsTest, AHiddenButtonCanNeitherBePressedNorTaken)
{
    TwoButtonsWaiting();
    // Hidden after the wait has begun. Button 0 is still usable, so the wait has a reason to stay
    // open while the click on button 1 is ignored.
    Run(CmdBtnreset, {1});
    sceneHost.pointer = {350, 120};
    driver.HoverTick();
    driver.Press();
    driver.Advance();
    EXPECT_EQ(state.waitState, PND_BUTTON);
    EXPECT_FALSE(story.Register());
    EXPECT_EQ(Button(1).state, kButtonDisabled);
}

TEST_F(ScreenButtonsTest, CancelDoesNothingUntilRbtnSetsItsValue)
{
    TwoButtonsWaiting();
    driver.Cancel();
    EXPECT_EQ(state.waitState, PND_BUTTON);
    EXPECT_FALSE(story.Register());

    // The value is set while the wait is already open and the very next cancel uses it.
    Run(CmdRbtn, {5});
    driver.Cancel();
    EXPECT_EQ(story.Register(), 5);
    EXPECT_EQ(state.waitState, PND_NONE);

    // btnreset -1 forgets it again.
    Run(CmdBtnreset, {-1});
    EXPECT_FALSE(buttons.CancelValue());
}

TEST_F(ScreenButtonsTest, BtnenableStopsSkippingButNotNoSkip)
{
    const struct {
        TextMode before;
        TextMode after;
    } rows[] = {{TextMode::SkipAll, TextMode::Normal},
                {TextMode::SkipRead, TextMode::Normal},
                {TextMode::NoSkip, TextMode::NoSkip}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.before));
        // Set before TwoButtonsWaiting, because opening the wait is what turns a skipping mode
        // back to Normal.
        state.textMode = row.before;
        TwoButtonsWaiting();
        EXPECT_EQ(state.waitState, PND_BUTTON);
        EXPECT_EQ(state.textMode, row.after);
        // Closes the wait by hand so that the next row starts without one.
        state.waitState = PND_NONE;
    }
    // While skipping a click on a button still counts.
    state.textMode = TextMode::SkipAll;
    // The wait is set directly, since going through btnenable would end the skip that this part
    // needs.
    state.waitState = PND_BUTTON;
    sceneHost.pointer = {350, 120};
    driver.Press();
    driver.Advance();
    EXPECT_EQ(story.Register(), 1);
}

TEST_F(ScreenButtonsTest, CursorKeysMoveThePointerToTheNextSelectableButtonRoundTheTable)
{
    // Button 2 is hidden by the btnoff below, which leaves 0, 1 and 3 as the stops for the keys. A
    // move puts the pointer 50 right of and 20 below the button's position: 300, 100 becomes 350,
    // 120.
    Run(CmdBtn, {4});
    Run(CmdBtnset, {0, "b3", 100, 100});
    Run(CmdBtnset, {1, "b3", 300, 100});
    Run(CmdBtnset, {3, "b3", 500, 100});
    Run(CmdBtnset, {2, "b3", 700, 100});
    Run(CmdBtnoff, {2}); // hidden: skipped
    Run(CmdBtnenable, {0});

    sceneHost.pointer = {150, 120};
    driver.Key(platform::InputAction::MenuDown);
    EXPECT_EQ(sceneHost.pointer, (Point{350, 120}));
    driver.Key(platform::InputAction::MenuDown);
    EXPECT_EQ(sceneHost.pointer, (Point{550, 120}));
    // Down from the last selectable button wraps to the first, and Up from there wraps back to
    // button 3, passing the hidden button 2 both ways.
    driver.Key(platform::InputAction::MenuDown);
    EXPECT_EQ(sceneHost.pointer, (Point{150, 120}));
    driver.Key(platform::InputAction::MenuUp);
    EXPECT_EQ(sceneHost.pointer, (Point{550, 120}));
    // From off every button: down goes to the first, up to the last.
    sceneHost.pointer = {5, 5};
    driver.Key(platform::InputAction::MenuDown);
    EXPECT_EQ(sceneHost.pointer, (Point{150, 120}));
    sceneHost.pointer = {5, 5};
    driver.Key(platform::InputAction::MenuUp);
    EXPECT_EQ(sceneHost.pointer, (Point{550, 120}));
}

TEST_F(ScreenButtonsTest, AWaitWithoutAUsableButtonGoesOnAsIfCancelled)
{
    // btn makes the table but no btnset has filled it, so neither button can be pressed. The wait
    // ends at once, and with no rbtn value the register gets kNoCancelValue.
    Run(CmdBtn, {2});
    Run(CmdBtnenable, {0});
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.Register(), kNoCancelValue);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.Lines()[0].find("押せるボタンがない"), std::string::npos);

    // Now a button is set up but hidden, which is just as unusable. The difference is the value
    // stored: the 3 from rbtn.
    Run(CmdBtnset, {0, "b3", 100, 100});
    Run(CmdBtnoff, {-1});
    Run(CmdRbtn, {3});
    Run(CmdBtnenable, {0});
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.Register(), 3);
}

TEST_F(ScreenButtonsTest, WhereClicksAreIgnoredOnlyACancelValueLetsTheWaitBegin)
{
    for (const int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        state.playMode = mode;
        sink.boxes.clear();
        // Both modes share one fixture, so this drops the 4 that the round before left behind.
        // With it the wait would begin and the first half would fail.
        Run(CmdRbtn, {-1});
        // Despite the helper's name no wait is left open here: a wait that neither click nor
        // cancel could end would hold the script for good.
        TwoButtonsWaiting();
        EXPECT_EQ(state.waitState, PND_NONE);
        EXPECT_EQ(story.Register(), kNoCancelValue);
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_NE(sink.Lines()[0].find("クリックを受け付けない"), std::string::npos);

        // With a cancel value there is a way out, so the same btnenable now opens the wait in the
        // same mode.
        Run(CmdRbtn, {4});
        Run(CmdBtnenable, {0});
        EXPECT_EQ(state.waitState, PND_BUTTON);
        driver.Cancel();
        EXPECT_EQ(story.Register(), 4);
    }
}

TEST_F(ScreenButtonsTest, ButtonCommandsCheckTheirIndexAndArguments)
{
    const struct {
        const char* name;
        void (*command)(ButtonContext&, const script::ArgumentBuffers&);
        std::initializer_list<Arg> args;
        // True runs btn(2) first, which makes 0 and 1 the valid indexes and 2 the first one past
        // the end. False leaves the command without a table.
        bool makeTable;
        std::string_view message;
    } rows[] = {
        {"btnset before btn", CmdBtnset, {0, "b3", 1, 1}, false, kBadIndex},
        {"btnon before btn", CmdBtnon, {0}, false, kBadIndex},
        {"btn POS before btn", CmdBtn, {0, 2, 5, 5}, false, kBadIndex},
        {"btnset past the end", CmdBtnset, {2, "b3", 1, 1}, true, kBadIndex},
        {"btnset -1", CmdBtnset, {-1, "b3", 1, 1}, true, kBadIndex},
        {"btnreset past the end", CmdBtnreset, {9}, true, kBadIndex},
        {"btnon below -1", CmdBtnon, {-2}, true, kBadIndex},
        {"btnoff past the end", CmdBtnoff, {7}, true, kBadIndex},
        {"btn SIZE too large", CmdBtn, {0, 1, 5000, 10}, true, "デバッグ: btn コマンドのサイズ指定が間違っています。"},
        {"btnset index", CmdBtnset, {"x", "b3", 1, 1}, true,
         "デバッグ: btnsetコマンドの第1引数に不正な値が渡されました。"},
        {"btnset picture", CmdBtnset, {0, 4, 1, 1}, true, "デバッグ: btnsetコマンドの第2引数に不正な値が渡されました。"},
        {"btnset y", CmdBtnset, {0, "b3", 1, "y"}, true, "デバッグ: btnsetコマンドの第3引数に不正な値が渡されました。"},
        {"btnset caption", CmdBtnset, {0, "b3", 1, 1, 7}, true,
         "デバッグ: btnsetコマンドの第4引数に不正な値が渡されました。"},
        {"btnset caption x", CmdBtnset, {0, "b3", 1, 1, "OK", "a", 2}, true,
         "デバッグ: btnsetコマンドの第5引数に不正な値が渡されました。"},
        {"btnset caption y", CmdBtnset, {0, "b3", 1, 1, "OK", 2, "b"}, true,
         "デバッグ: btnsetコマンドの第6引数に不正な値が渡されました。"},
        {"btnreset not an integer", CmdBtnreset, {"a"}, true, "デバッグ: btnresetコマンドに不正な値が渡されました。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        buttons.ResetScene();
        // A new object for each row gives the "before btn" rows a real lack of a table. It still
        // reports to the fixture's sink, where the messages are read.
        ScreenButtons fresh{
            ButtonParts{state, sprites, scene, display, sceneHost, settings, glyphs, sink, sceneHost, host, story.Context()}};
        ButtonContext freshCtx{fresh, messages, state, host};
        if (row.makeTable)
            CmdBtn(freshCtx, Args({2}));
        // Cleared after the table is made, so that the count below covers the row's own command
        // alone.
        sink.boxes.clear();
        row.command(freshCtx, Args(row.args));
        // ASSERT, because the next line reads the first message and there must be one.
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.Lines()[0], row.message);
    }
}

TEST_F(ScreenButtonsTest, AWrongPositionTypeStandsInTheIndexAndTheCaptionIsCutOnACharacterBoundary)
{
    Run(CmdBtn, {3});
    // The x argument is a string. The button is still set up, with its index 2 taken as x, while
    // the valid y of 40 is kept.
    Run(CmdBtnset, {2, "b3", "x", 40});
    EXPECT_EQ(Button(2).picture.x, 2);
    EXPECT_EQ(Button(2).picture.y, 40);
    EXPECT_EQ(Button(2).state, kButtonNormal);

    std::string caption;
    // The stored caption is Shift-JIS, where this character takes two bytes: 100 of them make 200
    // bytes, more than a caption holds. A cut in the middle of a pair would leave half a character
    // at the end.
    for (int i = 0; i < 100; ++i)
        caption += "あ";
    Run(CmdBtnset, {0, "b3", 0, 0, caption.c_str(), 0, 0});
    EXPECT_EQ(Button(0).caption.size(), kCaptionMax - 1); // 63 whole characters
    EXPECT_EQ(Button(0).caption, Sjis(caption).substr(0, kCaptionMax - 1));
}

TEST_F(ScreenButtonsTest, TheSceneResetHidesEveryButtonAndGauge)
{
    TwoButtonsWaiting();
    // A bar on show besides the buttons lets one reset be checked for both kinds.
    RedGauge(100);
    Run(CmdGgon, {0});
    driver.SceneReset();
    for (const ScreenButton& button : buttons.Buttons()) {
        EXPECT_FALSE(button.Shown());
        EXPECT_EQ(button.state, kButtonDisabled);
        EXPECT_TRUE(button.caption.empty());
    }
    EXPECT_FALSE(buttons.GaugeAt(0).Shown());
}

// --- Gauges -------------------------------------------------------------------

TEST_F(ScreenButtonsTest, PerSetsAPercentageOfTheMaximum)
{
    RedGauge(0);
    // 50 percent of the maximum 200 is 100, written to the gauge's value in place of the 0 it had.
    Run(CmdGg, {0, kGaugePercent, 50});
    EXPECT_EQ(buttons.GaugeAt(0).value, 100);
}

TEST_F(ScreenButtonsTest, GgonFillsTheColumnsOfTheValueAndUdKeepsThem)
{
    // A value of 100 out of 200 fills 50 of the 100 columns, so the bar covers x 10 to 59 and y 10
    // to 19. The points below lie on its corners and just outside them.
    RedGauge(100);
    Run(CmdGgon, {0});
    EXPECT_TRUE(buttons.GaugeAt(0).Shown());
    // Without a duration ggon draws into both layers at once. The mask drops the top byte, so only
    // the colour is compared.
    for (const CBuffer* layer : {&scene, &display}) {
        EXPECT_EQ(layer->At(9, 12) & 0xFFFFFF, kBackground & 0xFFFFFF);
        EXPECT_EQ(layer->At(10, 10) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(layer->At(59, 19) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(layer->At(60, 12) & 0xFFFFFF, kBackground & 0xFFFFFF);
        EXPECT_EQ(layer->At(30, 20) & 0xFFFFFF, kBackground & 0xFFFFFF);
    }
    // Composing rebuilds the scene. The bar has to be drawn again from the gauge passed in, or it
    // would vanish at the next ud.
    ComposeScene(scene, sprites, sink, &buttons);
    EXPECT_EQ(scene.At(59, 12) & 0xFFFFFF, 0xFF0000u);

    Run(CmdGgoff, {0});
    EXPECT_EQ(display.At(30, 12) & 0xFFFFFF, kBackground & 0xFFFFFF);
}

TEST_F(ScreenButtonsTest, TheFilledWidthKeepsTheValueInRangeAndTheBarOnTheScreen)
{
    // The columns are width x value / maximum with the value held between 0 and the maximum: 500
    // of 200 counts as 200 and fills all 100. A maximum of 0 must not be divided by, and -8 of -4
    // must not pass as a ratio of 2. A bar at x = -20 reaches column 79 and shows from 0, and one
    // at 1250 is cut at 1279.
    const struct {
        const char* name;
        int x, width, maximum, value;
        int firstRed, lastRed; // -1: nothing drawn
    } rows[] = {
        {"half", 10, 100, 200, 100, 10, 59},
        {"value above the maximum", 10, 100, 200, 500, 10, 109},
        {"negative value", 10, 100, 200, -5, -1, -1},
        {"maximum 0", 10, 100, 0, 10, -1, -1},
        {"negative maximum", 10, 100, -4, -8, -1, -1},
        {"left of the screen", -20, 100, 100, 100, 0, 79},
        {"right of the screen", 1250, 100, 100, 100, 1250, 1279},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both layers are wiped, since the bar of the row before would otherwise be found by the
        // scan.
        scene.Fill(kBackground);
        display.Fill(kBackground);
        // RedGauge sets the defaults, so it comes before the row's own position, size and maximum,
        // and ggon comes last to draw the result.
        RedGauge(row.value);
        Run(CmdGg, {0, kGaugePosition, row.x, 10});
        Run(CmdGg, {0, kGaugeSize, row.width, 10});
        Run(CmdGg, {0, kGaugeMaximum, row.maximum});
        Run(CmdGgon, {0});
        int first = -1;
        int last = -1;
        for (int x = 0; x < kScreenWidth; ++x) {
            if ((display.At(x, 15) & 0xFFFFFF) == 0xFF0000u) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_EQ(first, row.firstRed);
        EXPECT_EQ(last, row.lastRed);
    }
}

TEST_F(ScreenButtonsTest, TransparencyIsThePercentageOfTheSceneThatShowsThrough)
{
    // Over the background (red 0x20, green 0x40, blue 0x60) in white:
    // opacity = 255 x (100 - t) / 100, each channel d + ((s - d) x opacity >> 8).
    const struct {
        // For 50 the opacity is 127, and red becomes 32 + (223 x 127 >> 8) = 32 + 110 = 142, hex
        // 8E. At 0 the formula alone would stop at 254, so the expected FFFFFF calls for a solid
        // fill. 250 counts as 100 and -30 as 0.
        int transparency;
        uint32_t expected;
    } rows[] = {{0, 0xFFFFFF}, {50, 0x8E9EAE}, {100, 0x204060}, {250, 0x204060}, {-30, 0xFFFFFF}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.transparency);
        RedGauge(200);
        // White replaces the red that RedGauge has just set, so the order of these two matters.
        Run(CmdGg, {0, kGaugeColour, 0xFFFFFF});
        Run(CmdGg, {0, kGaugeTransparency, row.transparency});
        // The bar blends with the scene under it, and the row before drew its own bar there.
        scene.Fill(kBackground);
        Run(CmdGgon, {0});
        EXPECT_EQ(display.At(50, 15) & 0xFFFFFF, row.expected);
    }
}

TEST_F(ScreenButtonsTest, DirectionsOneToThreeDrawNothingSilentlyAndOthersAreReported)
{
    const struct {
        int direction;
        // An empty list means silence. The whole list is compared, so one message too many fails
        // as well.
        std::vector<std::string> messages;
    } rows[] = {
        {2, {}},
        {3, {}},
        {9, {"デバッグ: ゲージ番号0のゲージに設定された方向が不正です。"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.direction);
        sink.boxes.clear();
        display.Fill(kBackground);
        RedGauge(200);
        Run(CmdGg, {0, kGaugeDirection, row.direction});
        Run(CmdGgon, {0});
        EXPECT_EQ(sink.Lines(), row.messages);
        // A gauge that cannot be drawn is not marked as shown either, so a later compose has
        // nothing to add.
        EXPECT_FALSE(buttons.GaugeAt(0).Shown());
        EXPECT_EQ(display.At(50, 15), kBackground);
    }
}

TEST_F(ScreenButtonsTest, GaugeCommandsCheckTheTableAndItsIndex)
{
    // No table exists yet, so all three commands are refused. ggon reports under the name gg,
    // while ggoff uses its own.
    Run(CmdGgon, {0});
    Run(CmdGg, {0, kGaugeValue, 4});
    Run(CmdGgoff, {0});
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"デバッグ: gg コマンドのゲージ番号指定が間違っています。",
                                                     "デバッグ: gg コマンドのゲージ番号指定が間違っています。",
                                                     "デバッグ: ggoff コマンドのゲージ番号指定が間違っています。"}));
    // An unknown sub-command makes a new table of `index` gauges, not of
    // none or fewer.
    Run(CmdGg, {3});
    EXPECT_EQ(buttons.Gauges().size(), 3u);
    Run(CmdGg, {0, 99});
    Run(CmdGg, {-2, 0});
    EXPECT_EQ(buttons.Gauges().size(), 3u);
    // Index -1 addresses all the gauges in the table at once.
    Run(CmdGg, {-1, kGaugeMaximum, 50});
    for (const Gauge& gauge : buttons.Gauges())
        EXPECT_EQ(gauge.maximum, 50);
}

TEST_F(ScreenButtonsTest, AGgonWithADurationGrowsTheBarFromTheLeftWhileTheScriptWaits)
{
    RedGauge(200); // 100 columns
    // Ticks are measured from the clock at ggon, so the later times are given relative to this
    // value.
    const uint64_t start = host.clock;
    Run(CmdGgon, {0, 1000});
    EXPECT_EQ(state.waitState, PND_BUSY);
    EXPECT_EQ(state.actionQueue.Head().type, kActionGaugeFill);
    EXPECT_EQ(display.At(10, 15) & 0xFFFFFF, kBackground & 0xFFFFFF);

    // Finds the right end of the bar on row 15, which lies inside its height. 200 columns are
    // enough, since the full bar ends at x = 109.
    const auto lastRed = [this] {
        int last = -1;
        for (int x = 0; x < 200; ++x)
            if ((display.At(x, 15) & 0xFFFFFF) == 0xFF0000u)
                last = x;
        return last;
    };
    // 250 of 1000 ms gives 25 of the 100 columns, x 10 to 34. The tick returns true while there is
    // a bar to grow.
    host.clock = start + 250;
    EXPECT_TRUE(buttons.RunGaugeTick());
    EXPECT_EQ(lastRed(), 34); // 25 columns from x = 10
    // The scene does not have the bar yet: a compose meanwhile leaves it out.
    ComposeScene(scene, sprites, sink, &buttons);
    EXPECT_EQ(scene.At(10, 15), kBackground & 0xFFFFFF);
    host.clock = start + 500;
    buttons.RunGaugeTick();
    EXPECT_EQ(lastRed(), 59);
    EXPECT_EQ(state.waitState, PND_BUSY);

    // The full time ends the action: the bar enters the scene as well, the queue empties and the
    // script goes on. A further tick has nothing to do and returns false.
    host.clock = start + 1000;
    buttons.RunGaugeTick();
    EXPECT_EQ(lastRed(), 109);
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_EQ(scene.At(109, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_FALSE(buttons.RunGaugeTick());
}

// A bar below its maximum grows towards its own length, not the gauge's
// width: elapsed / duration of the filled columns at each tick, never past
// them, and exactly them at the end.
TEST_F(ScreenButtonsTest, AGrowingBarBelowItsMaximumStopsAtItsOwnLength)
{
    // The columns at a tick are filled columns x elapsed / duration, rounded down. A value of 100
    // fills 50 columns, and 50 x 999 / 1000 is 49, so the last red one is 58. A value of 300 is
    // first held to 200, which gives 50 of 100 columns at half time.
    const struct {
        const char* name;
        int value;   // of 200, on a bar of 100 columns from x = 10
        int elapsed; // of 1000 ms
        int lastRed; // -1: nothing drawn yet
    } rows[] = {
        {"half, a quarter of the time", 100, 250, 21},   // 12 of 50 columns
        {"half, half of the time", 100, 500, 34},        // 25 of 50
        {"half, just before the end", 100, 999, 58},     // 49 of 50
        {"half, at the end", 100, 1000, 59},             // all 50
        {"a tenth, half of the time", 20, 500, 14},      // 5 of 10
        {"a tenth, at the end", 20, 1000, 19},           // all 10
        {"nothing, half of the time", 0, 500, -1},
        {"above the maximum grows to the whole bar", 300, 500, 59},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        scene.Fill(kBackground);
        display.Fill(kBackground);
        RedGauge(row.value);
        // Read again for each row, because the row before moved the clock on by a second.
        const uint64_t start = host.clock;
        Run(CmdGgon, {0, 1000});
        host.clock = start + static_cast<uint64_t>(row.elapsed);
        buttons.RunGaugeTick();
        int last = -1;
        for (int x = 0; x < 200; ++x)
            if ((display.At(x, 15) & 0xFFFFFF) == 0xFF0000u)
                last = x;
        EXPECT_EQ(last, row.lastRed);
        // The rest of the bar shows the scene.
        EXPECT_EQ(display.At(row.lastRed + 1, 15) & 0xFFFFFF, kBackground & 0xFFFFFF);
        // Finishes the bar so that its action and its wait do not reach into the next row.
        host.clock = start + 1000;
        buttons.RunGaugeTick();
        EXPECT_EQ(state.waitState, PND_NONE);
    }
}

TEST_F(ScreenButtonsTest, WhileSkippingTheBarGrowsAtOnce)
{
    RedGauge(200);
    // Set before ggon, which gets a full second. The clock is not moved, so one tick has to finish
    // the bar by the skip alone.
    state.textMode = TextMode::SkipRead;
    Run(CmdGgon, {0, 1000});
    buttons.RunGaugeTick();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(display.At(109, 15) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
} // namespace zav::scene::testing
