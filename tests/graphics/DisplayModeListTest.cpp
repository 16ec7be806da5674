/*
 * Checks how a reported list of display modes is cut down for one desktop depth, and how the kept
 * modes are then looked up by index or by size.
 */
#include "graphics/DisplayModeList.h"

#include <gtest/gtest.h>

namespace zav::graphics {
namespace {

using platform::DisplayModeInfo;

TEST(DisplayModeList, KeepsLandscapeModesOfTheDesktopDepthOncePerSizeSorted)
{
    // 1279x720 and 1280x719 each miss 1280x720 by one, so both dimensions have to reach it;
    // 1080x1920 fails on its width. 1280x1024 is reported twice, and its one kept entry has 75.
    const std::vector<DisplayModeInfo> reported = {
        {1920, 1080, 32, 60}, {1280, 1024, 32, 75}, {1152, 864, 32, 60},  {1280, 1024, 32, 60},
        {1280, 720, 32, 60},  {1280, 719, 32, 60},  {1279, 720, 32, 60},  {1080, 1920, 32, 60},
        {1600, 1200, 16, 60}, {1440, 900, 32, 60},  {2560, 1440, 32, 144}, {1280, 800, 32, 60},
    };
    const DisplayModeList list(reported, 32);
    const std::vector<DisplayModeInfo> expected = {
        {1280, 720, 32, 60}, {1280, 800, 32, 60},  {1280, 1024, 32, 75},
        {1440, 900, 32, 60}, {1920, 1080, 32, 60}, {2560, 1440, 32, 144},
    };
    EXPECT_EQ(list.Modes(), expected);
    EXPECT_EQ(list.ModeCount(), 6);
    EXPECT_EQ(list.ModeAt(2), (Point{1280, 1024}));
    // Six modes give indices 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(list.ModeAt(6), std::nullopt);
    EXPECT_EQ(list.ModeAt(-1), std::nullopt);
    EXPECT_EQ(list.IndexOfMode(1920, 1080), 4);
    EXPECT_EQ(list.IndexOfMode(1152, 864), -1);
}

TEST(DisplayModeList, DepthMustMatchTheDesktop)
{
    const DisplayModeList list({{1920, 1080, 24, 60}, {1920, 1080, 32, 60}}, 24);
    ASSERT_EQ(list.ModeCount(), 1);
    EXPECT_EQ(list.Modes()[0].bitsPerPixel, 24);
    EXPECT_EQ(DisplayModeList({}, 32).ModeCount(), 0);
}

} // namespace
} // namespace zav::graphics
