// The display modes through their one switch: each mode's layout and
// pointer mapping, the window between the two full-screen modes, the
// desktop recorded once, and a round of switches that ends where it began.
#include "engine/DisplayModeSwitch.h"

#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace zav {
namespace {

// Records every change between windowed and full screen.
class RecordingBackend : public platform::HeadlessBackend {
public:
    void SetFullScreen(bool fullScreen) override
    {
        // Records each call, even one that asks for the state already set, so a needless call
        // shows up in the list.
        calls.push_back(fullScreen);
        HeadlessBackend::SetFullScreen(fullScreen);
    }
    std::vector<bool> calls;
};

// Joins the switch to a real presenter and key manager, so a test can see that a mode reaches both
// the picture and the pointer.
class DisplayModeSwitchTest : public ::testing::Test {
protected:
    DisplayModeSwitchTest()
    {
        // A 1920x1200 desktop is taller than the picture's 16:9 shape, so the scaled mode needs
        // bars and an offset left out would be noticed.
        Backend().SetScreen({1920, 1200, 32, 60});
        modes.UseInput(&keys);
    }
    RecordingBackend& Backend() { return static_cast<RecordingBackend&>(platform.Backend()); }

    // Declared first because the members below are built with references into it; members are
    // constructed in this order and destroyed in reverse.
    platform::Platform platform{std::make_unique<RecordingBackend>()};
    platform::CKeyManager keys{platform.Backend(), platform.Input()};
    Presenter presenter;
    DisplayModeSwitch modes{platform.Backend(), presenter};
};

TEST_F(DisplayModeSwitchTest, EachModeSetsTheLayoutAndThePointerMapping)
{
    struct Row {
        const char* name;
        int mode;
        bool fullScreen;
        DisplayLayout layout;
        Point centreOnClient;
    };
    // The picture is 1280x720. Scaled by 1.5 it is 1920x1080 and leaves (1200 - 1080) / 2 = 60
    // above, so the centre lies at 640 * 1.5 = 960 and 360 * 1.5 + 60 = 600. Native leaves (1920 -
    // 1280) / 2 = 320 and (1200 - 720) / 2 = 240, which puts the centre at the same point; only
    // the layout tells these two modes apart.
    const Row rows[] = {
        {"windowed", 0, false, DisplayLayout::Windowed(), {640, 360}},
        {"scaled: 1920x1080 at (0, 60)", 1, true, DisplayLayout::Scaled({1920, 1200}), {960, 600}},
        {"native: centred at (320, 240)", 2, true, DisplayLayout::Native({320, 240}), {960, 600}},
        {"an unknown mode is the window", 7, false, DisplayLayout::Windowed(), {640, 360}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        modes.Switch(row.mode);
        EXPECT_EQ(Backend().IsFullScreen(), row.fullScreen);
        EXPECT_EQ(presenter.Layout(), row.layout);
        EXPECT_EQ(keys.LogicalToClient({640, 360}), row.centreOnClient);
        EXPECT_EQ(keys.ClientToLogical(row.centreOnClient), (Point{640, 360}));
        // The new layout repaints all of the client area, bars included.
        EXPECT_EQ(presenter.PendingRect(), kScreenRect);
    }
}

TEST_F(DisplayModeSwitchTest, OneFullScreenModeGoesToTheOtherThroughTheWindow)
{
    modes.Switch(0);
    modes.Switch(1);
    modes.Switch(1);
    modes.Switch(2);
    modes.Switch(0);
    // The first switch to 0 gives false and the switch to 1 gives true. The repeated 1 adds
    // nothing, 2 adds false and true, and the last 0 adds false.
    EXPECT_EQ(Backend().calls, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(modes.Mode(), 0);
}

TEST_F(DisplayModeSwitchTest, TheDesktopIsRecordedTheFirstTimeFullScreenIsEntered)
{
    modes.Switch(0);
    EXPECT_FALSE(modes.RecordedDesktop().has_value());
    modes.Switch(2);
    // The desktop changes while full screen is on. The next switch enters full screen a second
    // time, and the record must still hold the first desktop.
    Backend().SetScreen({2560, 1440, 32, 144});
    modes.Switch(1);
    ASSERT_TRUE(modes.RecordedDesktop().has_value());
    EXPECT_EQ(modes.RecordedDesktop()->width, 1920);
    EXPECT_EQ(modes.RecordedDesktop()->height, 1200);
    EXPECT_EQ(modes.RecordedDesktop()->refreshHz, 60);
}

TEST_F(DisplayModeSwitchTest, ARoundOfSwitchesEndsWithTheWindowAsItBegan)
{
    modes.Switch(0);
    const Point windowed = keys.LogicalToClient({100, 700});
    // Starting from 0, this order goes through each of the six changes between two different modes
    // once.
    for (const int mode : {1, 2, 0, 2, 1, 0}) {
        SCOPED_TRACE(mode);
        modes.Switch(mode);
        // Every mode maps the same client point back to the same logical one.
        EXPECT_EQ(keys.ClientToLogical(keys.LogicalToClient({100, 700})), (Point{100, 700}));
    }
    EXPECT_FALSE(Backend().IsFullScreen());
    EXPECT_EQ(presenter.Layout(), DisplayLayout::Windowed());
    EXPECT_EQ(keys.LogicalToClient({100, 700}), windowed);
}

} // namespace
} // namespace zav

namespace zav {
namespace {

class ResizedWindowTest : public ::testing::Test {
protected:
    ResizedWindowTest()
    {
        backend().SetScreen({2560, 1440, 32, 60});
        // The strip takes 24 rows of the client area above the picture, so the natural client size
        // is 1280x744 and not 1280x720.
        backend().SetMenuStripHeight(24);
        modes.UseInput(&keys);
        modes.Switch(0);
    }
    platform::HeadlessBackend& backend() { return static_cast<platform::HeadlessBackend&>(platform.Backend()); }

    platform::Platform platform{std::make_unique<platform::HeadlessBackend>()};
    platform::CKeyManager keys{platform.Backend(), platform.Input()};
    Presenter presenter;
    DisplayModeSwitch modes{platform.Backend(), presenter};
};

TEST_F(ResizedWindowTest, TheWindowsSizeScalesThePictureAndThePointerFollows)
{
    struct Row {
        const char* name;
        Point client;
        Rect picture;
    };
    // The strip comes off the height first, and the width follows from 16:9, rounded down. For
    // 1920x1080 the height is 1080 - 24 = 1056, the width 1056 * 16 / 9 = 1877, and the left edge
    // (1920 - 1877) / 2 = 21. For 853x480 they are 456, 810 and again 21.
    const Row rows[] = {
        {"1920x1080", {1920, 1080}, Rect::FromSize(21, 24, 1877, 1056)},
        {"853x480", {853, 480}, Rect::FromSize(21, 24, 810, 456)},
        {"back to the natural size", {1280, 744}, Rect::FromSize(0, 24, 1280, 720)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend().ResizeWindow(row.client);
        platform.PumpEvents();
        platform::Message message;
        ASSERT_TRUE(platform.Queue().Take(message));
        EXPECT_EQ(message.kind, platform::MsgKind::Size);
        // No engine runs here to answer the Size message, so the test takes it from the queue and
        // calls Resized itself.
        modes.Resized();
        EXPECT_EQ(presenter.Layout().picture, row.picture);
        EXPECT_EQ(presenter.PendingRect(), kScreenRect);
        EXPECT_EQ(keys.LogicalToClient({0, 0}), (Point{row.picture.left, row.picture.top}));
        EXPECT_EQ(keys.ClientToLogical({row.picture.left, row.picture.top}), (Point{0, 0}));
    }
}

// The window is stretched before full screen and resized again during it. Neither size may
// survive: full screen keeps the layout of the 2560x1440 desktop, and the window returns at
// 1280x744.
TEST_F(ResizedWindowTest, FullScreenKeepsItsLayoutAndTheWindowComesBackNatural)
{
    backend().ResizeWindow({1920, 1080});
    modes.Resized();
    modes.Switch(1);
    backend().ResizeWindow({853, 480});
    modes.Resized();
    EXPECT_EQ(presenter.Layout(), DisplayLayout::Scaled({2560, 1440}));
    modes.Switch(0);
    EXPECT_EQ(presenter.Layout(), DisplayLayout::Windowed(24));
    EXPECT_EQ(platform.Backend().ClientSize(), (Point{1280, 744}));
}

} // namespace
} // namespace zav
