// Where each directional transition has got to part of the way through: a
// black before image, a white after image, and one pixel per row that is
// on one side of the moving edge. A transition that runs the wrong way,
// from the wrong edge, about the wrong point or through the wrong quadrant
// shows the other picture there.
#include "graphics/transitions/TransitionRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zav::graphics {
namespace {

using namespace transition;

constexpr uint32_t kBefore = 0x000000;
constexpr uint32_t kAfter = 0xFFFFFF;
// A shutter's band: the two pictures half and half.
constexpr uint32_t kHalf = 0x7F7F7F;
// The colour fades fade the scene, a middle grey.
constexpr uint32_t kScene = 0x808080;
// The timed rows last 1024 ms, so that 4 ms are one unit of progress.
constexpr int32_t kDuration = 1024;

// The point `radius` pixels from the screen centre in the clock direction
// `degrees` (0 at twelve, clockwise).
Point OnTheClock(double degrees, double radius = 200)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {kScreenWidth / 2 + static_cast<int>(std::lround(radius * std::sin(a))),
            kScreenHeight / 2 - static_cast<int>(std::lround(radius * std::cos(a)))};
}

struct Row {
    const char* name;
    int32_t type;
    int when; // ms into a timed row, ticks of a stepped one
    Point at;
    uint32_t expected;
};

uint32_t ShownAt(const Row& row)
{
    CBuffer scene, display, before, after;
    for (CBuffer* b : {&scene, &display, &before, &after})
        EXPECT_EQ(b->CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
    before.Fill(0xFF000000u | kBefore);
    display.Fill(0xFF000000u | kBefore);
    after.Fill(0xFF000000u | kAfter);
    scene.Fill(0xFF000000u | kScene);

    TransitionAction action;
    action.type = row.type;
    const bool stepped = row.type >= kBlindsLeft && row.type <= kCombBottom;
    if (row.type >= kFadeToBlack && row.type <= kFadeFromWhite)
        action.params[0] = kDuration;
    else
        action.params = {0, 0, kScreenWidth, kScreenHeight, stepped ? kDefaultPitch : kDuration, 0};
    TransitionRenderer renderer;
    const int ticks = stepped ? row.when : 1;
    for (int tick = 0; tick < ticks; ++tick)
        EXPECT_FALSE(renderer.Tick(action, {scene, display, before, after}, {static_cast<uint64_t>(row.when)}).finished);
    return display.At(row.at.x, row.at.y) & 0xFFFFFF;
}

TEST(TransitionDirection, TheClockSweepsEachQuadrantInTurnFromTwelve)
{
    // An eighth of the turn is 128 ms; each quadrant half swept shows the
    // after image 20 degrees past its first edge and the before image 70
    // degrees past it, the quadrants before it whole and the ones after it
    // untouched.
    const Row rows[] = {
        {"top right, half swept: near twelve", kClock, 128, OnTheClock(20), kAfter},
        {"top right, half swept: near three", kClock, 128, OnTheClock(70), kBefore},
        {"top right, half swept: bottom right untouched", kClock, 128, OnTheClock(110), kBefore},
        {"top right, half swept: top left untouched", kClock, 128, OnTheClock(340), kBefore},
        {"bottom right, half swept: top right whole", kClock, 384, OnTheClock(70), kAfter},
        {"bottom right, half swept: near three", kClock, 384, OnTheClock(110), kAfter},
        {"bottom right, half swept: near six", kClock, 384, OnTheClock(160), kBefore},
        {"bottom right, half swept: bottom left untouched", kClock, 384, OnTheClock(200), kBefore},
        {"bottom left, half swept: bottom right whole", kClock, 640, OnTheClock(160), kAfter},
        {"bottom left, half swept: near six", kClock, 640, OnTheClock(200), kAfter},
        {"bottom left, half swept: near nine", kClock, 640, OnTheClock(250), kBefore},
        {"bottom left, half swept: top left untouched", kClock, 640, OnTheClock(290), kBefore},
        {"top left, half swept: bottom left whole", kClock, 896, OnTheClock(250), kAfter},
        {"top left, half swept: near nine", kClock, 896, OnTheClock(290), kAfter},
        {"top left, half swept: near twelve", kClock, 896, OnTheClock(340), kBefore},
        {"top left, half swept: top right whole", kClock, 896, OnTheClock(20), kAfter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownAt(row), row.expected);
    }
}

TEST(TransitionDirection, TheFansSweepEveryQuadrantClockwiseAtOnce)
{
    // Half way, each quadrant is swept over its first 45 degrees.
    const Row rows[] = {
        {"top right: near twelve", kFans, 512, OnTheClock(20), kAfter},
        {"top right: near three", kFans, 512, OnTheClock(70), kBefore},
        {"bottom right: near three", kFans, 512, OnTheClock(110), kAfter},
        {"bottom right: near six", kFans, 512, OnTheClock(160), kBefore},
        {"bottom left: near six", kFans, 512, OnTheClock(200), kAfter},
        {"bottom left: near nine", kFans, 512, OnTheClock(250), kBefore},
        {"top left: near nine", kFans, 512, OnTheClock(290), kAfter},
        {"top left: near twelve", kFans, 512, OnTheClock(340), kBefore},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownAt(row), row.expected);
    }
}

TEST(TransitionDirection, EveryDirectionalKindMovesFromItsOwnEdgeOrCentre)
{
    const Row rows[] = {
        // The cross-fade a quarter of the way: a quarter of the after image.
        {"cross-fade a quarter in", kCrossFade, 256, {640, 360}, 0x3F3F3F},
        // The iris about the centre, a radius of half the half-diagonal.
        {"iris open: the centre shows the after image", kIrisOpen, 512, {640, 360}, kAfter},
        {"iris open: a corner still the before image", kIrisOpen, 512, {10, 10}, kBefore},
        {"iris close: the centre keeps the before image", kIrisClose, 512, {640, 360}, kBefore},
        {"iris close: a corner shows the after image", kIrisClose, 512, {10, 10}, kAfter},
        // Grow and shrink about the centre, a quarter of the size.
        {"grow: the centre shows the after image", kGrow, 256, {640, 360}, kAfter},
        {"grow: beside it the before image", kGrow, 256, {640, 480}, kBefore},
        {"shrink: the centre keeps the before image", kShrink, 768, {640, 360}, kBefore},
        {"shrink: beside it the after image", kShrink, 768, {640, 480}, kAfter},
        // Blinds, two steps: residues 0 and 1 from the left and top, 0 and
        // 11 from the right and bottom.
        {"blinds left: the second column", kBlindsLeft, 2, {1, 300}, kAfter},
        {"blinds left: not the last of the pitch", kBlindsLeft, 2, {11, 300}, kBefore},
        {"blinds right: the last column of the pitch", kBlindsRight, 2, {11, 300}, kAfter},
        {"blinds right: not the second", kBlindsRight, 2, {1, 300}, kBefore},
        {"blinds top: the second row", kBlindsTop, 2, {300, 1}, kAfter},
        {"blinds top: not the last of the pitch", kBlindsTop, 2, {300, 11}, kBefore},
        {"blinds bottom: the last row of the pitch", kBlindsBottom, 2, {300, 11}, kAfter},
        {"blinds bottom: not the second", kBlindsBottom, 2, {300, 1}, kBefore},
        // Combs, one step: twelve lines a pitch apart from their edge.
        {"comb left: near its edge", kCombLeft, 1, {132, 300}, kAfter},
        {"comb left: past its twelve lines", kCombLeft, 1, {144, 300}, kBefore},
        {"comb left: not at the far edge", kCombLeft, 1, {1268, 300}, kBefore},
        {"comb right: near its edge", kCombRight, 1, {1148, 300}, kAfter},
        {"comb right: past its twelve lines", kCombRight, 1, {1136, 300}, kBefore},
        {"comb right: not at the far edge", kCombRight, 1, {0, 300}, kBefore},
        {"comb top: near its edge", kCombTop, 1, {300, 132}, kAfter},
        {"comb top: past its twelve lines", kCombTop, 1, {300, 144}, kBefore},
        {"comb bottom: near its edge", kCombBottom, 1, {300, 588}, kAfter},
        {"comb bottom: past its twelve lines", kCombBottom, 1, {300, 576}, kBefore},
        // Shutters: bands from both edges, a quarter of the side each way.
        {"vertical shutter: the top band", kShutterVertical, 256, {640, 10}, kHalf},
        {"vertical shutter: the bottom band", kShutterVertical, 256, {640, 710}, kHalf},
        {"vertical shutter: the middle", kShutterVertical, 256, {640, 360}, kBefore},
        {"vertical shutter: the left edge is no band", kShutterVertical, 256, {10, 360}, kBefore},
        {"vertical shutter, second half: the middle", kShutterVertical, 768, {640, 360}, kAfter},
        {"horizontal shutter: the left band", kShutterHorizontal, 256, {10, 360}, kHalf},
        {"horizontal shutter: the right band", kShutterHorizontal, 256, {1270, 360}, kHalf},
        {"horizontal shutter: the top edge is no band", kShutterHorizontal, 256, {640, 10}, kBefore},
        // Squeezes, in their second half (the after image) half squeezed:
        // black bands of a quarter of the side at both edges.
        {"vertical squeeze: the top band", kSqueezeVertical, 384, {640, 10}, 0x000000},
        {"vertical squeeze: the middle", kSqueezeVertical, 384, {640, 360}, kAfter},
        {"vertical squeeze: the left edge", kSqueezeVertical, 384, {10, 360}, kAfter},
        {"horizontal squeeze: the left band", kSqueezeHorizontal, 384, {10, 360}, 0x000000},
        {"horizontal squeeze: the top edge", kSqueezeHorizontal, 384, {640, 10}, kAfter},
        // Colour fades of the scene, a quarter from their start.
        {"fade to black a quarter in", kFadeToBlack, 256, {640, 360}, 0x404040},
        {"fade from black three quarters in", kFadeFromBlack, 768, {640, 360}, 0x404040},
        {"fade to white a quarter in", kFadeToWhite, 256, {640, 360}, 0xC0C0C0},
        {"fade from white three quarters in", kFadeFromWhite, 768, {640, 360}, 0xC0C0C0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShownAt(row), row.expected) << std::hex << ShownAt(row);
    }
}

} // namespace
} // namespace zav::graphics
