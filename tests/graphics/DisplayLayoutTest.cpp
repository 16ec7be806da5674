/*
 * Checks the geometry that places the 1280x720 logical picture in a window or on a screen and
 * converts points both ways. Each layout comes from one of the factories Windowed, Scaled or
 * Native and carries the picture rectangle; ToWindow and ToLogical then convert between that
 * rectangle and the logical screen. The conversions go by pixel centres, so the tests pin the
 * rounding at seams, in the bars and in shrunk pictures. Expected rectangles are written out as
 * numbers, while the round trips feed the result of one conversion into the other.
 */
#include "graphics/DisplayLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zav::graphics {
namespace {

TEST(DisplayLayout, ScaledPictureIsTheLargestCentredSixteenByNine)
{
    struct Row {
        const char* name;
        Point screen;
        Rect expected;
    };
    // The tighter side sets the scale and the spare space is split in half. For 1024x768 the width
    // decides: 1024 * 9 / 16 = 576 rows, with (768 - 576) / 2 = 96 above. For 2560x1080 the height
    // does: 1080 * 16 / 9 = 1920 columns, with 320 on the left.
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
    // At 2x a logical pixel covers two window pixels and its centre falls at 1.0, hence (1, 1) for
    // 2560x1440. At 1.5x the centre lies at 0.75 and stays in pixel 0.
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
        // The two loops walk diagonals that visit every column and every row, so both ends of both
        // axes are covered without trying all 921,600 points.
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
    EXPECT_EQ(scaled.ToLogical({1, 61}), (Point{1, 1})); // its centre lies on the seam: the right-hand pixel
    EXPECT_EQ(scaled.ToLogical({2, 62}), (Point{1, 1}));
    EXPECT_EQ(scaled.ToLogical({3, 63}), (Point{2, 2}));
    EXPECT_EQ(scaled.ToLogical({1919, 1139}), (Point{1279, 719}));
    // The bars lie outside the logical screen.
    EXPECT_LT(scaled.ToLogical({0, 59}).y, 0);
    // The row above the picture gives -0.5 / 1.5 = -0.33, which has to round down to -1; cutting
    // toward zero would put it on row 0. Here 1080.5 / 1.5 = 720.3 gives 720, one past the last
    // row.
    EXPECT_GE(scaled.ToLogical({0, 1140}).y, kScreenHeight);

    // A shrunk picture: every window pixel still lands inside the screen and
    // maps back onto itself.
    const DisplayLayout small = DisplayLayout::Scaled({1024, 768});
    // This round trip starts at the window. At 0.8x there are fewer window pixels than logical
    // ones, so in the other direction two logical pixels can share one and cannot both come back.
    for (int x = 0; x < 1024; ++x) {
        const Point logical = small.ToLogical({x, 96 + x % 576});
        ASSERT_TRUE(kScreenRect.Contains(logical)) << x;
        ASSERT_EQ(small.ToWindow(logical), (Point{x, 96 + x % 576})) << x;
    }

    const DisplayLayout native = DisplayLayout::Native({320, 180});
    EXPECT_EQ(native.ToLogical({320, 180}), (Point{0, 0}));
    // Points left of or above the picture stay negative instead of being clamped, so they remain
    // distinct from logical (0, 0).
    EXPECT_EQ(native.ToLogical({310, 170}), (Point{-10, -10}));
}

} // namespace
} // namespace zav::graphics

namespace zav::graphics {
namespace {

// A window resized by its edges: the strip stays at the top at its own
// height and the picture is the largest 16:9 rectangle below it.
TEST(DisplayLayout, AResizedWindowScalesThePictureBelowTheStrip)
{
    struct Row {
        const char* name;
        Point client;
        Rect expected;
    };
    // The strip's 24 rows come off the client height before the picture is fitted. For 1920x1080
    // that leaves 1056 rows, 1056 * 16 / 9 = 1877 without the fraction, and (1920 - 1877) / 2 = 21
    // on the left. At 1x24 no rows are left, yet the picture keeps a size of 1x1.
    const Row rows[] = {
        {"the natural size is 1:1", {1280, 744}, Rect::FromSize(0, 24, 1280, 720)},
        {"1920x1080: bars left and right", {1920, 1080}, Rect::FromSize(21, 24, 1877, 1056)},
        {"853x480: shrunk, bars left and right", {853, 480}, Rect::FromSize(21, 24, 810, 456)},
        {"twice the picture: a whole factor", {2560, 1464}, Rect::FromSize(0, 24, 2560, 1440)},
        {"tall: bars above and below", {1000, 1024}, Rect::FromSize(0, 243, 1000, 562)},
        {"odd width", {1281, 745}, Rect::FromSize(0, 24, 1281, 720)},
        {"narrower than the strip allows", {1, 24}, Rect::FromSize(0, 24, 1, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DisplayLayout layout = DisplayLayout::Windowed(24, row.client);
        EXPECT_EQ(layout.mode, platform::DisplayMode::Windowed);
        EXPECT_EQ(layout.picture, row.expected);
    }
}

TEST(DisplayLayout, ResizedWindowsMapClicksToTheSameLogicalPoints)
{
    const Point logical[] = {{0, 0}, {576, 410}, {1279, 719}, {640, 360}};
    for (const Point client : {Point{1920, 1080}, Point{853, 480}, Point{2560, 1464}, Point{1000, 1024}}) {
        SCOPED_TRACE(testing::Message() << client.x << "x" << client.y);
        const DisplayLayout layout = DisplayLayout::Windowed(24, client);
        for (const Point point : logical) {
            const Point shown = layout.ToWindow(point);
            EXPECT_TRUE(layout.picture.Contains(shown));
            // A shrunk picture merges neighbouring pixels: a click lands
            // within one logical pixel per shrink step.
            const Point back = layout.ToLogical(shown);
            // In the 853x480 window the picture is 456 rows high: logical y 410 is shown on
            // picture row 259 and comes back as 409. From 1280 columns upwards the return has to
            // be exact.
            const int slack = layout.picture.Width() < kScreenWidth ? 2 : 0;
            EXPECT_LE(std::abs(back.x - point.x), slack);
            EXPECT_LE(std::abs(back.y - point.y), slack);
        }
    }
}

TEST(DisplayLayout, OnlyWholeFactorsAreDrawnSharp)
{
    struct Row {
        const char* name;
        Rect dest;
        bool whole;
    };
    // Both axes need the same whole factor: 2560x720 is 2x across but 1x down and fails. The
    // offset plays no part.
    const Row rows[] = {
        {"1:1", kScreenRect, true},
        {"2x, offset", Rect::FromSize(0, 24, 2560, 1440), true},
        {"3x", Rect::FromSize(0, 0, 3840, 2160), true},
        {"1.5x", Rect::FromSize(0, 0, 1920, 1080), false},
        {"shrunk", Rect::FromSize(21, 24, 810, 456), false},
        {"twice as wide only", Rect::FromSize(0, 0, 2560, 720), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsWholeFactor(row.dest), row.whole);
    }
}

} // namespace
} // namespace zav::graphics
