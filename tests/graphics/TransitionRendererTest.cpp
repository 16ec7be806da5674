/*
 * Drives the transition renderer with made-up clock values and checks the pixels, the tick report
 * and the layers it leaves behind. A renderer test fills a fresh Layers, describes the transition
 * with Timed and passes both to Tick with a time in milliseconds. Timed types take their progress
 * from that time minus the action's start, while blinds and combs advance one step per call. The
 * renderer keeps state between calls, so the ticks of one transition must go to the same renderer
 * in order. The last test reads the lookup tables directly, without a renderer.
 */
#include "graphics/transitions/TransitionRenderer.h"

#include "graphics/Blit.h"
#include "graphics/transitions/TransitionGeometry.h"
#include "graphics/transitions/TransitionTables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zav::graphics {
namespace {

using namespace transition;

// The four layers at screen size: before image black, after image white,
// the scene a middle grey.
struct Layers {
    CBuffer scene, display, workA, workB;

    Layers()
    {
        // CreateBuffer comes before the fills, as they need the pixels. EXPECT is used because
        // ASSERT cannot return from a constructor, so a failed creation is reported but the test
        // goes on.
        for (CBuffer* b : {&scene, &display, &workA, &workB})
            EXPECT_EQ(b->CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        workA.Fill(0xFF000000u);
        display.Fill(0xFF000000u);
        workB.Fill(0xFFFFFFFFu);
        scene.Fill(0xFF808080u);
    }
    // The braces fill TransitionLayers by position, so this order must match its members. Tests
    // read the results from this struct's own buffers after a tick.
    TransitionLayers View() { return {scene, display, workA, workB}; }
};

// Compares all four bytes of each pixel, the top one included, and goes row by row so that nothing
// between rows counts. The loop bounds come from `a` alone, so `b` must be at least as large.
bool Same(const CBuffer& a, const CBuffer& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * 4) != 0)
            return false;
    return true;
}

// Builds an action that covers the whole screen. The colour fades take duration and start in
// parameters 0 and 1; the other types take a rectangle first, which moves the two to 4 and 5. For
// blinds and combs the duration slot carries the pitch instead.
TransitionAction Timed(int32_t type, int32_t duration, int32_t start = 0)
{
    TransitionAction a;
    a.type = type;
    if (type >= kFadeToBlack && type <= kFadeFromWhite) {
        a.params[0] = duration;
        a.params[1] = start;
    } else {
        a.params = {0, 0, kScreenWidth, kScreenHeight, duration, start};
    }
    return a;
}

// The low byte of a pixel. The black, white and grey fills have equal colour channels, so this one
// is enough to measure a blend.
uint8_t Blue(const CBuffer& b, int x, int y)
{
    return static_cast<uint8_t>(b.At(x, y) & 0xFF);
}

// Ticks until the renderer reports the end; the count of ticks.
int TicksToFinish(TransitionRenderer& renderer, const TransitionAction& action, Layers& layers, uint64_t now,
                  int limit = 2000)
{
    // The time stays the same on every call, so only a type that counts its ticks can get to its
    // end here.
    for (int tick = 1; tick <= limit; ++tick)
        if (renderer.Tick(action, layers.View(), {now}).finished)
            return tick;
    // No expected count is negative, so a transition that does not end within the limit fails the
    // comparison instead of looping forever.
    return -1;
}

TEST(TransitionRenderer, CrossFadeFromBlackToWhiteIsHalfWayAtHalfTime)
{
    Layers layers;
    TransitionRenderer renderer;
    const TransitionAction fade = Timed(kCrossFade, 500, 1000);
    // 1250 is 250 ms after the start at 1000, half of the 500 ms; black to white is then 255 / 2,
    // rounded down to 127.
    const TransitionTick tick = renderer.Tick(fade, layers.View(), {1250});
    EXPECT_TRUE(tick.handled);
    EXPECT_FALSE(tick.finished);
    EXPECT_EQ(Blue(layers.display, 640, 360), 127);
    EXPECT_EQ(tick.dirty, kScreenRect) << "a cross-fade changes every pixel";
    EXPECT_TRUE(renderer.Tick(fade, layers.View(), {1500}).finished);
    EXPECT_EQ(layers.display.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(layers.scene.At(0, 0), 0xFFFFFFFFu) << "the end installs the after image";
    EXPECT_EQ(layers.workA.At(0, 0), 0xFFFFFFFFu);
}

TEST(TransitionRenderer, TheTextCrossFadeEndsOnTheWholeAfterImageAndLeavesTheScene)
{
    Layers layers;
    TransitionRenderer renderer;
    const TransitionAction fade = Timed(kTextCrossFade, 500, 1000);
    renderer.Tick(fade, layers.View(), {1250});
    EXPECT_EQ(Blue(layers.display, 640, 360), 127);
    EXPECT_TRUE(renderer.Tick(fade, layers.View(), {1500}).finished);
    EXPECT_TRUE(Same(layers.display, layers.workB));
    EXPECT_TRUE(Same(layers.workA, layers.workB));
    EXPECT_EQ(layers.scene.At(0, 0), 0xFF808080u) << "the windows drawn in the after image stay out of the scene";
}

TEST(TransitionRenderer, ProgressScalesAndDefaults)
{
    struct Case {
        const char* name;
        TransitionAction action;
        uint64_t notYet;
        uint64_t done;
    };
    // Each pair of times lies on both sides of the end. The overshoot case has 2^31 ms elapsed:
    // times 256 that is 2^39, which would be 0 in 32 bits and look like no progress. In the late
    // clock case the final time has the low 32 bits 0x54, and 0x54 - 0xFFFFFFF0 modulo 2^32 is 84
    // + 16 = 100, the full duration.
    const Case cases[] = {
        {"cross-fade ends at its duration", Timed(kCrossFade, 400), 399, 400},
        {"mask wipe ends at half its duration", Timed(kMaskWipe, 1000), 499, 500},
        {"mosaic ends at half its duration", Timed(kMosaic, 1000), 499, 500},
        {"a negative duration is 1000 ms", Timed(kCrossFade, -5), 999, 1000},
        {"a zero duration is 1000 ms", Timed(kBubbles, 0), 999, 1000},
        {"colour fades read their first parameters", Timed(kFadeToBlack, 300), 299, 300},
        {"a tick long after the end does not overshoot", Timed(kIrisOpen, 100), 99, 1u << 31},
        {"the start keeps 32 bits of a late clock", Timed(kCrossFade, 100, static_cast<int32_t>(0xFFFFFFF0u)),
         0x1'FFFFFFF0ull + 99, 0x1'FFFFFFF0ull + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layers layers;
        TransitionRenderer renderer;
        EXPECT_FALSE(renderer.Tick(c.action, layers.View(), {c.notYet}).finished);
        EXPECT_TRUE(renderer.Tick(c.action, layers.View(), {c.done}).finished);
    }
}

TEST(TransitionRenderer, SteppedTypesTakeTheirTicksWhateverTheClock)
{
    struct Case {
        int32_t type;
        // Zero must behave as a pitch of 12. For the combs the count is the side divided by the
        // pitch, rounded up: 1280 / 12 gives 107, 720 / 12 gives 60 and 1280 / 100 gives 13.
        int32_t pitch;
        int ticks;
    };
    // Blinds: one residue per tick; combs until step x pitch covers the side.
    const Case cases[] = {{kBlindsLeft, 12, 12}, {kBlindsBottom, 12, 12}, {kBlindsRight, 0, 12},
                          {kCombLeft, 12, 107}, {kCombTop, 12, 60},      {kCombRight, 100, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Layers layers;
        TransitionRenderer renderer;
        EXPECT_EQ(TicksToFinish(renderer, Timed(c.type, c.pitch), layers, 5), c.ticks);
        EXPECT_TRUE(Same(layers.display, layers.workB));
    }
}

TEST(TransitionRenderer, BlindsCopyOneResiduePerStep)
{
    Layers layers;
    TransitionRenderer renderer;
    const TransitionAction blinds = Timed(kBlindsLeft, 12);
    const TransitionTick first = renderer.Tick(blinds, layers.View(), {0});
    EXPECT_EQ(layers.display.At(0, 100), 0xFFFFFFFFu);
    EXPECT_EQ(layers.display.At(12, 100), 0xFFFFFFFFu);
    EXPECT_EQ(layers.display.At(1, 100), 0xFF000000u);
    EXPECT_EQ(first.dirty, kScreenRect) << "the first step lays the before image";
    // The same time again: the step comes from the call, not the clock. This one copies the
    // columns with x % 12 == 1, such as 13, and column 2 has to wait for the third.
    renderer.Tick(blinds, layers.View(), {0});
    EXPECT_EQ(layers.display.At(13, 100), 0xFFFFFFFFu);
    EXPECT_EQ(layers.display.At(2, 100), 0xFF000000u);
}

TEST(TransitionRenderer, DissolveLevelOneShowsOneBlockOfEachTile)
{
    Layers layers;
    TransitionRenderer renderer;
    // Level 1 of 16 is reached at P = 16 of 256.
    renderer.Tick(Timed(kDissolve, 256), layers.View(), {16});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // One 4x4 block out of the sixteen in a 16x16 tile, at offset (4, 0). The 32x32 area
            // spans four tiles, so the repeat is checked too: pixel (21, 17) reduces to (5, 1) and
            // must be white.
            const bool after = (x % 16) >= 4 && (x % 16) < 8 && (y % 16) < 4;
            EXPECT_EQ(Blue(layers.display, x, y), after ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(TransitionRenderer, HeldEndsKeepTheLastFrameAndLeaveTheScene)
{
    for (int32_t type : {kZoomIn, kShrink, kSpinIn}) {
        SCOPED_TRACE(type);
        Layers layers;
        // A before image with a bright centre, so the extreme zoom shows it.
        layers.workA.Fill(0xFF000000u);
        layers.workA.Set(640, 360, 0xFF00FF00u);
        TransitionRenderer renderer;
        const TransitionAction action = Timed(type, 100);
        renderer.Tick(action, layers.View(), {50});
        const TransitionTick end = renderer.Tick(action, layers.View(), {100});
        EXPECT_TRUE(end.finished);
        EXPECT_TRUE(end.holdFrame);
        EXPECT_EQ(layers.scene.At(0, 0), 0xFF808080u) << "SceneLayer unchanged";
        // The held frame is also kept in workA, in contrast to the cross-fade, whose end puts the
        // after image there.
        EXPECT_TRUE(Same(layers.workA, layers.display));
        if (type == kShrink)
            EXPECT_EQ(layers.display.At(640, 360), 0xFFFFFFFFu) << "shrunk to nothing over the after image";
        else
            EXPECT_EQ(layers.display.At(640, 360) & 0xFFFFFF, 0x00FF00u) << "the centre pixel fills the screen";
    }
}

TEST(TransitionRenderer, ColourFadesEndBlackOrWhiteWithTheirFlags)
{
    struct Case {
        int32_t type;
        uint32_t scene;
        // The white fades mirror the rounding of the black ones: 255 - 127 = 128.
        uint8_t halfWay;
        // Compared with the top byte included: fading to a colour leaves that byte 0, while fading
        // from one ends on the scene's own pixels.
        uint32_t end;
        BlackOut flag;
    };
    const Case cases[] = {
        {kFadeToBlack, 0xFFFFFFFFu, 127, 0x00000000u, BlackOut::Black},
        {kFadeToWhite, 0xFF000000u, 128, 0x00FFFFFFu, BlackOut::White},
        {kFadeFromBlack, 0xFFFFFFFFu, 127, 0xFFFFFFFFu, BlackOut::Normal},
        {kFadeFromWhite, 0xFF000000u, 128, 0xFF000000u, BlackOut::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Layers layers;
        // Colour fades work on the scene, not on the before and after images, so the grey fill is
        // replaced by a colour that makes the fade visible.
        layers.scene.Fill(c.scene);
        TransitionRenderer renderer;
        const TransitionAction fade = Timed(c.type, 500);
        renderer.Tick(fade, layers.View(), {250});
        EXPECT_EQ(Blue(layers.display, 10, 10), c.halfWay);
        const TransitionTick end = renderer.Tick(fade, layers.View(), {500});
        EXPECT_TRUE(end.finished);
        EXPECT_EQ(end.blackOut, c.flag);
        EXPECT_EQ(layers.scene.At(5, 5), c.end);
        EXPECT_EQ(layers.display.At(5, 5), c.end);
    }
}

TEST(TransitionRenderer, SkipFinishesEveryTypeOnItsFirstTick)
{
    for (int32_t type = 0; type < 100; ++type) {
        if (!TransitionRenderer::Handles(type))
            continue;
        SCOPED_TRACE(type);
        Layers layers;
        TransitionRenderer renderer;
        // Time 0 is also the start, so nothing has elapsed and only the skip flag can end the
        // transition.
        TransitionInput input{0};
        input.skip = true;
        const TransitionTick tick = renderer.Tick(Timed(type, 1000), layers.View(), input);
        EXPECT_TRUE(tick.finished);
        // Left out are the types that hold their own last frame and the types from kFadeToBlack
        // on, as a colour fade does not end on the after image.
        if (type < kFadeToBlack && type != kZoomIn && type != kShrink && type != kSpinIn) {
            EXPECT_TRUE(Same(layers.display, layers.workB));
        }
    }
    EXPECT_FALSE(TransitionRenderer::Handles(75)) << "text typing is not a transition";
}

TEST(TransitionRenderer, MaskWipeFollowsTheMaskAndFallsBackToACrossFade)
{
    // One byte per pixel in rows of the screen's width. The renderer gets only a pointer, so the
    // vector must cover the whole screen and outlive the tick.
    std::vector<uint8_t> mask(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    // Left half dark (changes first), right half light.
    for (int y = 0; y < kScreenHeight; ++y)
        std::memset(mask.data() + static_cast<size_t>(y) * kScreenWidth + 640, 255, 640);
    Layers layers;
    TransitionRenderer renderer;
    TransitionInput input{250}; // P = 256 of 512 at a quarter of 1000 ms
    input.mask = mask.data();
    renderer.Tick(Timed(kMaskWipe, 1000), layers.View(), input);
    EXPECT_EQ(Blue(layers.display, 100, 100), 255) << "level 0 complete at f = 256";
    EXPECT_LE(Blue(layers.display, 1000, 100), 1) << "level 255 just starting";

    Layers plain;
    TransitionRenderer fallback;
    // Without a mask the wipe still ends at half its duration, so 250 ms of 500 is half way for
    // both sides of the screen.
    fallback.Tick(Timed(kMaskWipe, 1000), plain.View(), {250});
    EXPECT_EQ(Blue(plain.display, 100, 100), 127) << "no mask: cross-fade at the same progress";
    EXPECT_EQ(Blue(plain.display, 1000, 100), 127);
}

TEST(TransitionRenderer, IrisDrawsOnlyItsRingAndMatchesAFullFrame)
{
    Layers layers;
    TransitionRenderer renderer;
    const TransitionAction iris = Timed(kIrisOpen, 1000);
    EXPECT_EQ(renderer.Tick(iris, layers.View(), {100}).dirty, kScreenRect);
    const TransitionTick second = renderer.Tick(iris, layers.View(), {120});
    EXPECT_FALSE(second.dirty.IsEmpty());
    EXPECT_LT(second.dirty.Width() * int64_t{second.dirty.Height()}, int64_t{kScreenWidth} * kScreenHeight / 4)
        << "a small ring";
    Layers full;
    // The division comes before the multiplication, so progress is a whole number: 120 * 256 /
    // 1000 is 30, and the radius is 30 steps. Multiplying first would give a different circle.
    const int radius = static_cast<int>((120 * 256 / 1000) * kIrisStep);
    Circle(full.display, full.workB, full.workA, radius, -1);
    // Equality shows that drawing only the ring left no stale pixels from the smaller circle of
    // the tick at 100 ms.
    EXPECT_TRUE(Same(layers.display, full.display));
}

TEST(TransitionRenderer, WavePhaseCarriesOverToTheNextWave)
{
    Layers layers;
    TransitionRenderer renderer;
    renderer.Tick(Timed(kWave, 1000, 0), layers.View(), {10});
    renderer.Tick(Timed(kWave, 1000, 0), layers.View(), {20});
    renderer.Tick(Timed(kWave, 1000, 0), layers.View(), {1000});
    const double phase = renderer.WavePhase();
    // Three ticks give 0.2: 0.1 for each of the two running ticks and nothing for the finishing
    // one. The new wave's first tick then makes 0.3 instead of restarting at 0.1.
    EXPECT_NEAR(phase, 0.2, 1e-9);
    renderer.Tick(Timed(kWave, 1000, 5000), layers.View(), {5010});
    EXPECT_NEAR(renderer.WavePhase(), 0.3, 1e-9);
}

TEST(TransitionTables, SineTableAndDither)
{
    const auto& sine = SineTable();
    EXPECT_EQ(sine[0], 32);
    // A turn has 64 entries around a middle of 32: entry 8 is 32 + 32 * sin(45°) = 54.6, which
    // must round up to 55. Entry 64 repeats entry 0.
    EXPECT_EQ(sine[8], 55);
    EXPECT_EQ(sine[16], 64);
    EXPECT_EQ(sine[32], 32);
    EXPECT_EQ(sine[48], 0);
    EXPECT_EQ(sine[64], 32);
    const auto& dither = DitherTable();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dither[0][i], 255);
        EXPECT_EQ(dither[15][i], 0);
    }
    EXPECT_EQ(dither[1][4], 0);
    EXPECT_EQ(dither[7][1], 0);
    const BubbleTable& bubbles = Bubbles();
    // No other test here looks at a bubble part way through, so these entries are what notices a
    // changed table.
    EXPECT_EQ(bubbles.startX[2], 62);
    EXPECT_EQ(bubbles.startY[31], 9);
    EXPECT_EQ(bubbles.endX[1], 742);
    EXPECT_EQ(bubbles.endY[2], 117);
}

} // namespace
} // namespace zav::graphics
