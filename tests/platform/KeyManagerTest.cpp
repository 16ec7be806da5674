/*
 * Checks how the engine's polls turn keys, mouse buttons, the wheel and the focus into actions,
 * and how the cursor position is scaled, held and glided. Most tests write straight to the input
 * state of `platform`, and the CKeyManager built on that same state reads it at the next `Poll`. A
 * poll can use up a remembered tap or end a button's hold on the cursor, so the number and order
 * of polls in a test are part of what it checks. Gliding also depends on time, which the tests let
 * pass with `SleepMs`. The text input test at the end uses a back-end of its own and no key
 * manager.
 */
#include "platform/IMEObj.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace zav::platform {
namespace {

// A focused headless window; the tests change the input state as the
// runner's press, release, move and click do.
class KeyManagerTest : public ::testing::Test {
protected:
    KeyManagerTest() : platform(std::make_unique<HeadlessBackend>()), keys(platform.Backend(), platform.Input())
    {
        Headless().CreateMainWindow({});
        Headless().RaiseAndFocus();
        // Handles what creating and focusing the window has queued, so that it does not arrive in
        // the middle of a test.
        platform.PumpEvents();
        keys.Initialise();
    }
    HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(platform.Backend()); }
    InputState& Input() { return platform.Input(); }

    // Must stay ahead of `keys`, which is constructed from its back-end and input state.
    Platform platform;
    CKeyManager keys;
};

// Where an action has two keys, such as Return and keypad Enter for Decide, each is pressed alone,
// so one working key cannot hide a dead one.
TEST_F(KeyManagerTest, EachKeyReportsItsInputAndNoOther)
{
    struct Row {
        const char* name;
        Key key;
        InputAction action;
    };
    const Row rows[] = {
        {"Return", Key::Return, InputAction::Decide},
        {"keypad Enter", Key::KeypadEnter, InputAction::Decide},
        {"Space", Key::Space, InputAction::Cancel},
        {"Up", Key::Up, InputAction::MenuUp},
        {"keypad 8", Key::Keypad8, InputAction::MenuUp},
        {"Down", Key::Down, InputAction::MenuDown},
        {"keypad 2", Key::Keypad2, InputAction::MenuDown},
        {"Left", Key::Left, InputAction::MenuLeft},
        {"keypad 4", Key::Keypad4, InputAction::MenuLeft},
        {"Right", Key::Right, InputAction::MenuRight},
        {"keypad 6", Key::Keypad6, InputAction::MenuRight},
        {"left Shift", Key::LeftShift, InputAction::Shift},
        {"right Shift", Key::RightShift, InputAction::Shift},
        {"left Ctrl", Key::LeftCtrl, InputAction::Skip},
        {"right Ctrl", Key::RightCtrl, InputAction::Skip},
        {"Page Up", Key::PageUp, InputAction::BacklogUp},
        {"Page Down", Key::PageDown, InputAction::BacklogDown},
        {"Home", Key::Home, InputAction::BacklogOldest},
        {"End", Key::End, InputAction::BacklogNewest},
        {"Z", Key::Z, InputAction::OpenSave},
        {"X", Key::X, InputAction::OpenLoad},
        {"C", Key::C, InputAction::OpenBacklog},
        {"V", Key::V, InputAction::SkipAll},
        {"Backspace", Key::Backspace, InputAction::Rollback},
    };
    // Wheel has no row above: no key gives it, so its poll must be false every time.
    const InputAction allActions[] = {
        InputAction::Decide,        InputAction::Cancel,        InputAction::MenuUp,    InputAction::MenuDown,
        InputAction::MenuLeft,      InputAction::MenuRight,     InputAction::Shift,     InputAction::Skip,
        InputAction::BacklogUp,     InputAction::BacklogDown,   InputAction::BacklogOldest,
        InputAction::BacklogNewest, InputAction::Wheel,         InputAction::OpenSave,  InputAction::OpenLoad,
        InputAction::OpenBacklog,   InputAction::SkipAll,       InputAction::Rollback,
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The key goes directly into the input state, so no pump is needed before the polls.
        Input().SetKey(row.key, true);
        for (InputAction action : allActions)
            EXPECT_EQ(keys.Poll(action), action == row.action) << "action " << static_cast<uint32_t>(action);
        Input().SetKey(row.key, false);
        // Besides checking the release, this leaves nothing held for the next row, where it would
        // count as a second action.
        EXPECT_FALSE(keys.Poll(row.action));
    }
}

TEST_F(KeyManagerTest, OnlySingleListedBitsArePolled)
{
    Input().SetKey(Key::Return, true);
    Input().SetKey(Key::Space, true);
    // Decide and cancel are held; no value that is not one listed action
    // reports them (decide | wheel among them).
    for (uint32_t mask : {0u, 3u, 1u | 4096u, 0x8000u, 0x200000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mask);
        EXPECT_FALSE(keys.Poll(static_cast<InputAction>(mask)));
    }
    // Both keys still report after the refused polls, so the false results came from the values
    // asked for and not from input that had been lost or used up.
    EXPECT_TRUE(keys.Poll(InputAction::Decide));
    EXPECT_TRUE(keys.Poll(InputAction::Cancel));
}

// A press is remembered until a poll asks for its action. Here Z is already up at the first poll,
// which gets the remembered press; the second finds nothing.
TEST_F(KeyManagerTest, TapBetweenTwoPollsIsSeenOnce)
{
    Input().SetKey(Key::Z, true);
    Input().SetKey(Key::Z, false);
    EXPECT_TRUE(keys.Poll(InputAction::OpenSave));
    EXPECT_FALSE(keys.Poll(InputAction::OpenSave));

    // A held key stays pressed; a tap of the input's second key while the
    // first is held is not reported again after the first is let go.
    Input().SetKey(Key::Up, true);
    Input().SetKey(Key::Keypad8, true);
    Input().SetKey(Key::Keypad8, false);
    // This poll sees Up held and also uses up the tap of keypad 8. The next is true through Up
    // alone, and once Up is released nothing may be left of the tap.
    EXPECT_TRUE(keys.Poll(InputAction::MenuUp));
    EXPECT_TRUE(keys.Poll(InputAction::MenuUp));
    Input().SetKey(Key::Up, false);
    EXPECT_FALSE(keys.Poll(InputAction::MenuUp));

    // The same for a click.
    Input().SetPointer({10, 10});
    // The pointer was put at (10, 10) first because a button counts only inside the client area.
    Input().SetButton(MouseButton::Left, true);
    Input().SetButton(MouseButton::Left, false);
    EXPECT_TRUE(keys.Poll(InputAction::Decide));
    EXPECT_FALSE(keys.Poll(InputAction::Decide));
}

// An Enter that goes down under Alt gives no Decide for the whole of that press, whichever of the
// two keys is released first. Only a new press without Alt decides.
TEST_F(KeyManagerTest, EnterPressedWithAltIsNoDecideUntilItIsLetGo)
{
    struct Row {
        const char* name;
        Key alt;
        Key enter;
        bool altFirstUp; // Alt is let go before Enter
    };
    const Row rows[] = {
        {"left Alt, Return, Alt up first", Key::LeftAlt, Key::Return, true},
        {"left Alt, Return, Return up first", Key::LeftAlt, Key::Return, false},
        {"right Alt, keypad Enter, Alt up first", Key::RightAlt, Key::KeypadEnter, true},
        {"right Alt, keypad Enter, Enter up first", Key::RightAlt, Key::KeypadEnter, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Input().SetKey(row.alt, true);
        Input().SetKey(row.enter, true);
        EXPECT_FALSE(keys.Poll(InputAction::Decide));
        // With Alt up first, Enter is now held alone. Looking only at whether Alt is down at this
        // moment would give a Decide in the middle of the press.
        Input().SetKey(row.altFirstUp ? row.alt : row.enter, false);
        EXPECT_FALSE(keys.Poll(InputAction::Decide)) << "the press stays Alt's";
        // Releases the other key of the pair, so both are up before the plain Enter that follows.
        Input().SetKey(row.altFirstUp ? row.enter : row.alt, false);
        EXPECT_FALSE(keys.Poll(InputAction::Decide));
        // The next Enter without Alt decides again.
        Input().SetKey(row.enter, true);
        EXPECT_TRUE(keys.Poll(InputAction::Decide));
        Input().SetKey(row.enter, false);
        EXPECT_FALSE(keys.Poll(InputAction::Decide));
    }
    // A tap of Enter while Alt is held, both between two polls of it.
    Input().SetKey(Key::LeftAlt, true);
    Input().SetKey(Key::Return, true);
    Input().SetKey(Key::Return, false);
    // The tap is not remembered for later either: the poll after Alt is released must also be
    // false.
    EXPECT_FALSE(keys.Poll(InputAction::Decide));
    Input().SetKey(Key::LeftAlt, false);
    EXPECT_FALSE(keys.Poll(InputAction::Decide));
    // Alt does not hold back the other sources of decide, nor other actions.
    Input().SetKey(Key::LeftAlt, true);
    Input().SetPointer({10, 10});
    Input().SetButton(MouseButton::Left, true);
    // Left Alt is still down here; the click decides because only Enter is held back by it.
    EXPECT_TRUE(keys.Poll(InputAction::Decide));
    Input().SetButton(MouseButton::Left, false);
    Input().SetKey(Key::Space, true);
    EXPECT_TRUE(keys.Poll(InputAction::Cancel));
}

// The edges belong to the area on all sides: x from 0 to 1280 and y from 0 to 720 count, while
// 1281, 721 and -1 do not.
TEST_F(KeyManagerTest, ButtonsCountOnlyInsideTheClientArea)
{
    struct Row {
        const char* name;
        Point pointer;
        bool counts;
    };
    const Row rows[] = {
        {"inside", {640, 360}, true},        {"top-left corner", {0, 0}, true},
        {"bottom-right edge", {1280, 720}, true}, {"right of it", {1281, 100}, false},
        {"below it", {100, 721}, false},     {"left of it", {-1, 100}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The pointer is placed before the button goes down, since the position at the press is
        // what is being judged.
        Input().SetPointer(row.pointer);
        Input().SetButton(MouseButton::Right, true);
        EXPECT_EQ(keys.Poll(InputAction::Cancel), row.counts);
        Input().SetButton(MouseButton::Right, false);
        EXPECT_FALSE(keys.Poll(InputAction::Cancel));
    }
    // A wider client area (full screen) takes the extent it is given.
    keys.SetClientExtent(1920, 1080);
    // Outside the 1280 by 720 area of the rows above, so the click counts only because the larger
    // extent was set.
    Input().SetPointer({1900, 1000});
    Input().SetButton(MouseButton::Left, true);
    EXPECT_TRUE(keys.Poll(InputAction::Decide));
}

// While a button is held the reported cursor stays at the point of the press, so a small movement
// during a click does not change what was clicked.
TEST_F(KeyManagerTest, CursorStaysWhereTheButtonWentDown)
{
    Input().SetPointer({100, 200});
    Input().SetButton(MouseButton::Left, true);
    Point at;
    EXPECT_TRUE(keys.Poll(InputAction::Decide, &at));
    EXPECT_EQ(at, (Point{100, 200}));
    Input().SetPointer({500, 600});
    // The poll fills in `at` even though MenuUp is not pressed; the position does not depend on
    // the result.
    EXPECT_FALSE(keys.Poll(InputAction::MenuUp, &at));
    EXPECT_EQ(at, (Point{100, 200}));
    EXPECT_TRUE(keys.ButtonLatched());
    // Asking for a fresh reading does not break the hold either, although the pointer is at (500,
    // 600) by now.
    keys.ReadCursor();
    EXPECT_EQ(keys.Cursor(), (Point{100, 200}));

    Input().SetButton(MouseButton::Left, false);
    EXPECT_FALSE(keys.Poll(InputAction::Decide, &at)); // the poll that sees the release
    EXPECT_FALSE(keys.ButtonLatched());
    // The hold ended in the poll before, so this one reports where the pointer really is.
    keys.Poll(InputAction::MenuUp, &at);
    EXPECT_EQ(at, (Point{500, 600}));
}

// The picture is 1.5 times the logical 1280 by 720. Mapping through pixel centres keeps rounding
// from losing a point: logical 1 goes to 1.5 * 1.5 = 2.25, client 2, and comes back as 2.5 / 1.5 =
// 1.67, logical 1. Without the half pixel it would go to client 1 and come back as 0.
TEST_F(KeyManagerTest, CursorIsReportedInLogicalCoordinates)
{
    // Full screen scaled on 1920x1200: the picture is 1920x1080 at y 60.
    keys.SetClientExtent(1920, 1200);
    keys.SetPictureRect(Rect::FromSize(0, 60, 1920, 1080));
    Input().SetPointer({960, 600});
    Point at;
    keys.Poll(InputAction::Decide, &at);
    // The picture's offset is taken off before scaling: 960 / 1.5 = 640 and (600 - 60) / 1.5 =
    // 360.
    EXPECT_EQ(at, (Point{640, 360}));
    // The other way the offset is added last: 1280 * 1.5 = 1920 and 720 * 1.5 + 60 = 1140.
    EXPECT_EQ(keys.LogicalToClient({1280, 720}), (Point{1920, 1140}));
    // Pixel centres map both ways: at 1.5 times a logical point comes back.
    for (const Point p : {Point{1, 1}, Point{639, 359}, Point{1279, 719}})
        EXPECT_EQ(keys.ClientToLogical(keys.LogicalToClient(p)), p);
}

// Unlike a tap, the wheel is not used up by a poll; it reports until `ClearWheel` is called, so
// whoever acts on it has to clear it.
TEST_F(KeyManagerTest, WheelValueStaysUntilCleared)
{
    // The turn sits above the low 16 bits, as in Windows' wheel message, where 120 is one notch.
    // `WheelValue` gives this number back unshifted.
    const int64_t oneNotchUp = int64_t{120} << 16;
    EXPECT_EQ(keys.HandleMessage({MsgKind::MouseWheel, oneNotchUp, 0}), 0);
    EXPECT_EQ(keys.WheelValue(), oneNotchUp);
    EXPECT_TRUE(keys.Poll(InputAction::Wheel));
    EXPECT_TRUE(keys.Poll(InputAction::Wheel));
    keys.ClearWheel();
    EXPECT_FALSE(keys.Poll(InputAction::Wheel));
    // Another kind of message must not be taken for a turn, even with a value in the same field.
    // The result is 0 in both cases, so it does not tell whether the message was used.
    EXPECT_EQ(keys.HandleMessage({MsgKind::Paint, 5, 0}), 0);
    EXPECT_EQ(keys.WheelValue(), 0);
}

TEST_F(KeyManagerTest, NothingCountsWithoutFocus)
{
    Input().SetFocus(false);
    Input().SetKey(Key::Return, true);
    Input().SetPointer({10, 10});
    Input().SetButton(MouseButton::Left, true);
    EXPECT_FALSE(keys.Poll(InputAction::Decide));
    EXPECT_FALSE(keys.ButtonLatched());
    keys.HandleMessage({MsgKind::MouseWheel, int64_t{120} << 16, 0});
    EXPECT_FALSE(keys.Poll(InputAction::Wheel));
    // Gliding is switched on first; otherwise the glide would stay inactive for that reason and
    // the check would say nothing about the focus.
    keys.SetGlideEnabled(true);
    keys.Glide({500, 500});
    EXPECT_FALSE(keys.Mouse().IsActive());

    // Losing the focus lets go of a held key.
    Input().SetFocus(true);
    Input().SetKey(Key::Space, true);
    EXPECT_TRUE(keys.Poll(InputAction::Cancel));
    // Space gets no release of its own. Losing the focus must drop it, because a key let go in
    // another window would otherwise stay held here for good.
    Input().SetFocus(false);
    Input().SetFocus(true);
    EXPECT_FALSE(keys.Poll(InputAction::Cancel));
}

// Each pass covers a bit less than half of what is left: from 0 to 100 the steps are 46, 25, 13,
// 7, 4, 2 and 1, and the last pass takes the remaining 2 at once, so the glide ends exactly on its
// target.
TEST_F(KeyManagerTest, GlideCoversPartOfTheDistanceEveryPass)
{
    keys.Glide({100, 0});
    EXPECT_FALSE(keys.Mouse().IsActive()) << "gliding is off by default";

    keys.SetGlideEnabled(true);
    Input().SetPointer({0, 50});
    keys.Glide({100, 50});
    ASSERT_TRUE(keys.Mouse().IsActive());
    // One millisecond short of a pass, so the tick must do nothing. The loop's first `SleepMs(1)`
    // completes the 33.
    platform.SleepMs(32);
    keys.GlideTick();
    EXPECT_EQ(keys.Mouse().Current().x, 0) << "no pass before 33 ms";

    std::vector<int> path;
    // The limit of 20 ends the loop if the glide never arrives; eight passes are expected.
    while (keys.Mouse().IsActive() && path.size() < 20) {
        platform.SleepMs(1);
        keys.GlideTick();
        // Recorded only after the tick that is due. If the early tick below moved the pointer as
        // well, values would be missing from the path.
        path.push_back(keys.Mouse().Current().x);
        platform.SleepMs(32);
        keys.GlideTick(); // too early for another pass
    }
    EXPECT_EQ(path, (std::vector<int>{46, 71, 84, 91, 95, 97, 98, 100}));
    EXPECT_EQ(keys.Mouse().Current().y, 50);
}

TEST_F(KeyManagerTest, GlideTargetFollowsTheDisplayMode)
{
    keys.SetGlideEnabled(true);
    keys.SetPictureRect(Rect::FromSize(320, 180, 1280, 720)); // native, centred
    keys.Glide({10, 20});
    // The picture has its native size, so only its offset is added: 10 + 320 and 20 + 180.
    EXPECT_EQ(keys.Mouse().Target(), (Point{330, 200}));
}

// Keeps the real pointer and the cursor given to the engine apart, since with gliding off the two
// may differ.
struct PlacementCase {
    const char* name;
    bool glide;
    // What the player does after the engine put the pointer on (500, 300).
    bool moveThePointer;
    bool pressAButton;
    Point pointer; // where the pointer is then (client pixels)
    Point cursor;  // the cursor position the engine hit-tests
};

// With gliding off, `MovePointer` leaves the real pointer alone and only changes the position that
// polls report. That position lasts until the player moves the mouse or presses a button, and then
// the real pointer counts again.
TEST_F(KeyManagerTest, MovingThePointerWarpsItOnlyWhenTheEngineMayMoveIt)
{
    const PlacementCase cases[] = {
        {"glide on: the pointer goes there", true, false, false, {500, 300}, {500, 300}},
        {"glide off: the pointer stays, the keys' target is hit-tested", false, false, false, {10, 20}, {500, 300}},
        {"glide off: moving the mouse takes over", false, true, false, {40, 50}, {40, 50}},
        {"glide off: a mouse button acts where the pointer is", false, false, true, {10, 20}, {10, 20}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same pointer, set before `Initialise`, so the place the last
        // case ended at does not matter.
        Input().SetPointer({10, 20});
        keys.Initialise();
        keys.SetGlideEnabled(c.glide);
        // No time passes before the check, so with gliding on the pointer must arrive at once and
        // not in passes as with `Glide`.
        keys.MovePointer({500, 300});
        if (c.moveThePointer)
            Input().SetPointer({40, 50});
        if (c.pressAButton)
            Input().SetButton(MouseButton::Left, true);
        Point cursor;
        // Polled for the position alone; the result is ignored.
        keys.Poll(InputAction::Cancel, &cursor);
        EXPECT_EQ(Input().Pointer(), c.pointer);
        EXPECT_EQ(cursor, c.cursor);
        // The release and the poll after it end the button's hold and use up its press, so neither
        // reaches the next case.
        Input().SetButton(MouseButton::Left, false);
        keys.Poll(InputAction::Decide);
    }
}

TEST(CIMEObj, TextInputIsOnOnlyWhileEnabled)
{
    HeadlessBackend backend;
    // Text input starts switched on, so `Disable` has to turn it off itself for the first check to
    // pass.
    backend.SetTextInput(true);
    CIMEObj ime(backend);
    ime.Disable();
    EXPECT_FALSE(backend.TextInputOn());
    ime.Enable();
    EXPECT_TRUE(backend.TextInputOn());
    backend.SetTextInput(false); // the system changed it behind our back
    // Activation sets the back-end again to what was last asked for with `Enable` or `Disable`.
    ime.HandleMessage({MsgKind::Activate, 1, 0});
    EXPECT_TRUE(backend.TextInputOn());
    ime.Disable();
    // The same message after `Disable` must leave text input off: activation restores the choice
    // and does not simply enable.
    ime.HandleMessage({MsgKind::Activate, 1, 0});
    EXPECT_FALSE(backend.TextInputOn());
}

} // namespace
} // namespace zav::platform
