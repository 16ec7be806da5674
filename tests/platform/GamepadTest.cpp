// Game controllers through SDL's virtual joystick on the headless back-end:
// each button gives its action, the stick presses the cursor actions past
// its dead zone, a controller plugged in or out while the game runs is taken
// or let go.
#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/VirtualGamepad.h"

#include <gtest/gtest.h>

namespace zav::platform {
namespace {

// Each test starts with a focused window and one virtual controller already opened. A test changes
// `pad`, pumps the platform so that the change arrives, and then reads the result through
// `keys.Poll`; a change that has not been pumped is not yet there to be polled.
class GamepadTest : public ::testing::Test {
protected:
    GamepadTest() : platform(std::make_unique<HeadlessBackend>()), keys(platform.Backend(), platform.Input())
    {
        Headless().CreateMainWindow({});
        Headless().RaiseAndFocus();
        // The pad is plugged only if controller support started, since && stops at the first
        // false. Either failure leaves `ready` false.
        ready = Headless().UseGamepads() && pad.Plug();
        platform.PumpEvents(); // the controller is opened as it arrives
        keys.Initialise();
    }
    // The cast holds because the constructor hands `platform` a HeadlessBackend.
    HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(platform.Backend()); }
    void SetUp() override
    {
        // The skip is made here because GTEST_SKIP returns from the function it stands in, which a
        // constructor cannot do with a value; the constructor only notes the outcome in `ready`.
        if (!ready)
            GTEST_SKIP() << "SDL's controller support did not start";
    }
    // What the engine's next poll of `action` reports after a pump.
    bool PollAfterPump(InputAction action)
    {
        platform.PumpEvents();
        return keys.Poll(action);
    }

    // The order of these members matters: `keys` is built from the back-end and input state of
    // `platform`, so `platform` must be constructed first and destroyed after it.
    Platform platform;
    CKeyManager keys;
    VirtualGamepad pad;
    bool ready = false;
};

// Every row presses one button and polls all ten actions. With B down, for example, Cancel must be
// true and the other nine false, so a button bound to two actions fails as surely as one bound to
// none.
TEST_F(GamepadTest, EachButtonGivesItsActionAndNoOther)
{
    struct Row {
        const char* name;
        PadButton button;
        InputAction action;
    };
    const Row rows[] = {
        {"A", PadButton::A, InputAction::Decide},
        {"B", PadButton::B, InputAction::Cancel},
        {"d-pad up", PadButton::DpadUp, InputAction::MenuUp},
        {"d-pad down", PadButton::DpadDown, InputAction::MenuDown},
        {"d-pad left", PadButton::DpadLeft, InputAction::MenuLeft},
        {"d-pad right", PadButton::DpadRight, InputAction::MenuRight},
        {"right shoulder", PadButton::RightShoulder, InputAction::Skip},
        {"left shoulder", PadButton::LeftShoulder, InputAction::Rollback},
        {"Start", PadButton::Start, InputAction::OpenConfig},
        {"Back", PadButton::Back, InputAction::HideWindows},
    };
    // The row's own action is in this list too; the comparison with `row.action` decides which
    // single poll is expected to be true.
    const InputAction others[] = {InputAction::Decide,   InputAction::Cancel,     InputAction::MenuUp,
                                  InputAction::MenuDown, InputAction::MenuLeft,   InputAction::MenuRight,
                                  InputAction::Skip,     InputAction::OpenConfig, InputAction::HideWindows,
                                  InputAction::Rollback};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pad.SetButton(row.button, true);
        platform.PumpEvents();
        for (const InputAction other : others)
            EXPECT_EQ(keys.Poll(other), other == row.action) << static_cast<uint32_t>(other);
        pad.SetButton(row.button, false);
        // The release has to arrive before the next row, or this button's action would show up
        // there as a second one.
        EXPECT_FALSE(PollAfterPump(row.action));
    }
}

// A held button is reported by every poll, while a press already released when the poll comes is
// remembered and handed out once.
TEST_F(GamepadTest, HeldButtonStaysDownAndATapBetweenPollsIsSeenOnce)
{
    pad.SetButton(PadButton::RightShoulder, true);
    EXPECT_TRUE(PollAfterPump(InputAction::Skip));
    EXPECT_TRUE(PollAfterPump(InputAction::Skip));
    pad.SetButton(PadButton::RightShoulder, false);
    EXPECT_FALSE(PollAfterPump(InputAction::Skip));

    pad.SetButton(PadButton::A, true);
    // Press and release get a pump each, so that the press is taken in before the release replaces
    // it. No poll comes between them, which makes this a tap.
    platform.PumpEvents();
    pad.SetButton(PadButton::A, false);
    platform.PumpEvents();
    EXPECT_TRUE(keys.Poll(InputAction::Decide));
    EXPECT_FALSE(keys.Poll(InputAction::Decide));
}

TEST_F(GamepadTest, StickPressesItsDirectionPastTheDeadZoneOnly)
{
    struct Row {
        const char* name;
        int x;
        int y;
        InputAction pressed; // Wheel: none of the four
    };
    // Up is negative y, as SDL has it. In the last row the axes are judged apart: x at 9000 stays
    // inside the dead zone and adds no MenuRight to the MenuDown from y at 30000.
    const Row rows[] = {
        {"at rest", 0, 0, InputAction::Wheel},
        {"a little right, inside the dead zone", 9000, 0, InputAction::Wheel},
        {"pushed right", 30000, 0, InputAction::MenuRight},
        {"pushed left", -30000, 0, InputAction::MenuLeft},
        {"pushed up", 0, -30000, InputAction::MenuUp},
        {"pushed down", 0, 30000, InputAction::MenuDown},
        {"pushed down and a little right", 9000, 30000, InputAction::MenuDown},
    };
    const InputAction directions[] = {InputAction::MenuUp, InputAction::MenuDown, InputAction::MenuLeft,
                                      InputAction::MenuRight};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Centring the stick and polling all four directions clears what the row before left. The
        // last two rows both expect MenuDown, so without this a direction still held from the
        // first would satisfy the second.
        pad.SetStick(0, 0);
        platform.PumpEvents();
        for (const InputAction direction : directions)
            keys.Poll(direction);
        pad.SetStick(row.x, row.y);
        platform.PumpEvents();
        for (const InputAction direction : directions)
            EXPECT_EQ(keys.Poll(direction), direction == row.pressed) << static_cast<uint32_t>(direction);
    }
}

// Two thresholds are at work. The values used place the pressing one between 12000 and 20000 and
// the releasing one between 5000 and 12000, so what 12000 means depends on whether the direction
// was already held.
TEST_F(GamepadTest, StickLetsGoOnlyNearerTheCentreThanItPresses)
{
    pad.SetStick(0, 20000);
    EXPECT_TRUE(PollAfterPump(InputAction::MenuDown));
    // Back between the two thresholds: still held, no flicker.
    pad.SetStick(0, 12000);
    EXPECT_TRUE(PollAfterPump(InputAction::MenuDown));
    pad.SetStick(0, 5000);
    EXPECT_FALSE(PollAfterPump(InputAction::MenuDown));
    // Coming up from the centre the same 12000 is not yet a press.
    pad.SetStick(0, 12000);
    EXPECT_FALSE(PollAfterPump(InputAction::MenuDown));
}

TEST_F(GamepadTest, UnpluggingLetsGoOfItsButtonsAndAControllerPluggedInLaterWorks)
{
    pad.SetButton(PadButton::RightShoulder, true);
    EXPECT_TRUE(PollAfterPump(InputAction::Skip));
    // The button is still down when the controller goes, and no release is sent for it. Skip must
    // end all the same, or the engine would go on skipping with nothing left to stop it.
    pad.Unplug();
    EXPECT_FALSE(PollAfterPump(InputAction::Skip));

    VirtualGamepad later;
    ASSERT_TRUE(later.Plug());
    // As in the fixture, a pump lets the new controller be opened before its first button is
    // pressed.
    platform.PumpEvents();
    later.SetButton(PadButton::B, true);
    EXPECT_TRUE(PollAfterPump(InputAction::Cancel));
}

TEST_F(GamepadTest, WithoutTheFocusNothingIsPressed)
{
    // The focus is taken from the input state directly, before the press, so the button goes down
    // while the window is not in front.
    platform.Input().SetFocus(false);
    pad.SetButton(PadButton::A, true);
    EXPECT_FALSE(PollAfterPump(InputAction::Decide));
}

} // namespace
} // namespace zav::platform
