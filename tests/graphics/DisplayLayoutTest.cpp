/*
 * Checks the mapping between window pixels and the 1280x720 logical screen in windowed, scaled and
 * native mode. Both directions map the centre of a pixel and round down, which is what lets a
 * point return to itself. Enlarged layouts are tested from logical to window and back, a shrunk
 * one the other way round, because several logical pixels then share a window pixel.
 */
#include "graphics/DisplayLayout.h"

#include <gtest/gtest.h>

namespace zav::graphics {
namespace {

TEST(DisplayLayout, ScaledPictureIsTheLargestCentredSixteenByNine)
{
    struct Row {
        const char* name;
        Point screen;
        Rect expected;
    };
    // The tighter side sets the scale and the rest is split evenly: 1024 wide allows 1024 * 9 / 16
    // = 576 rows, and (768 - 576) / 2 = 96 is the top bar.
    const Row rows[] = {
        {"exact 16:9", {1920, 1080}, Rect::FromSize(0, 0, 1920, 1080)},
        {"16:10 gets bars above and below", {1920, 1200}, Rect::FromSize(0, 60, 1920, 1080)},
        {"4:3 shrinks", {1024, 768}, Rect::FromSize(0, 96, 1024, 576)},
        {"ultra-wide gets bars left and right", {2560, 1080}, Rect::FromSize(320, 0, 1920, 1080)},
        {"the logical size", {1280, 720}, kScreenRect},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScaledPictureRect(row.screen.x, row.screen.y), row.expected);
        const DisplayLayout layout = DisplayLayout::Scaled(row.screen);
        EXPECT_EQ(layout.mode, platform::DisplayMode::FullScreenScaled);
        EXPECT_EQ(layout.picture, row.expected);
    }
}

TEST(DisplayLayout, LogicalPointsSurviveTheRoundTripInEveryMode)
{
    struct Row {
        const char* name;
        DisplayLayout layout;
        Point originInWindow; // the window pixel under logical pixel (0, 0)'s centre
    };
    // At 2560x1440 the scale is 2, so the centre 0.5 lands on 1.0 and gives window pixel 1; at 1.5
    // it lands on 0.75 and gives 0.
    const Row rows[] = {
        {"windowed", DisplayLayout::Windowed(), {0, 0}},
        {"scaled 1920x1080", DisplayLayout::Scaled({1920, 1080}), {0, 0}},
        {"scaled 1920x1200", DisplayLayout::Scaled({1920, 1200}), {0, 60}},
        {"scaled 2560x1440", DisplayLayout::Scaled({2560, 1440}), {1, 1}},
        {"scaled 1366x768", DisplayLayout::Scaled({1366, 768}), {0, 0}},
        {"native 1920x1080", DisplayLayout::Native({320, 180}), {320, 180}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.layout.ToWindow({0, 0}), row.originInWindow);
        // Visits each column once while the row runs along; the second loop visits each row,
        // starting from the right edge.
        for (int x = 0; x < kScreenWidth; ++x)
            ASSERT_EQ(row.layout.ToLogical(row.layout.ToWindow({x, x % kScreenHeight})), (Point{x, x % kScreenHeight}))
                << "x " << x;
        for (int y = 0; y < kScreenHeight; ++y)
            ASSERT_EQ(row.layout.ToLogical(row.layout.ToWindow({kScreenWidth - 1 - y, y})),
                      (Point{kScreenWidth - 1 - y, y}))
                << "y " << y;
    }
}

TEST(DisplayLayout, WindowPixelsMapToTheLogicalPixelUnderThem)
{
    const DisplayLayout scaled = DisplayLayout::Scaled({1920, 1200}); // 1.5x, picture at (0, 60)
    EXPECT_EQ(scaled.ToLogical({0, 60}), (Point{0, 0}));
    // (1 + 0.5) / 1.5 is exactly 1.0.
    EXPECT_EQ(scaled.ToLogical({1, 61}), (Point{1, 1})); // its centre lies on the seam: the right-hand pixel
    EXPECT_EQ(scaled.ToLogical({2, 62}), (Point{1, 1}));
    EXPECT_EQ(scaled.ToLogical({3, 63}), (Point{2, 2}));
    EXPECT_EQ(scaled.ToLogical({1919, 1139}), (Point{1279, 719}));
    // The bars lie outside the logical screen.
    EXPECT_LT(scaled.ToLogical({0, 59}).y, 0);
    EXPECT_GE(scaled.ToLogical({0, 1140}).y, kScreenHeight);

    // A shrunk picture: every window pixel still lands inside the screen and
    // maps back onto itself.
    const DisplayLayout small = DisplayLayout::Scaled({1024, 768});
    // The scale is 0.8 and the picture starts at row 96. Window column 1 gives 1.5 / 0.8 = 1.875,
    // logical column 1, and 1.5 * 0.8 = 1.2 leads back to 1.
    for (int x = 0; x < 1024; ++x) {
        const Point logical = small.ToLogical({x, 96 + x % 576});
        ASSERT_TRUE(kScreenRect.Contains(logical)) << x;
        ASSERT_EQ(small.ToWindow(logical), (Point{x, 96 + x % 576})) << x;
    }

    const DisplayLayout native = DisplayLayout::Native({320, 180});
    EXPECT_EQ(native.ToLogical({320, 180}), (Point{0, 0}));
    // Native mode just subtracts the origin and does not clamp, so points outside the picture come
    // out negative.
    EXPECT_EQ(native.ToLogical({310, 170}), (Point{-10, -10}));
}

} // namespace
} // namespace zav::graphics
