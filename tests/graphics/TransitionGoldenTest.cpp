// Golden frames: every transition type at a quarter, a half and the end of
// its run, drawn from two patterned pictures and kept as one strip per type
// (each frame reduced 4x) under tests/golden/transition-<type>.png. A change
// that breaks a type's pixels shows here.
#include "graphics/Blit.h"
#include "graphics/transitions/TransitionRenderer.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zav::graphics {
namespace {

using namespace transition;

constexpr int kReduce = 4;
constexpr int kFrameW = kScreenWidth / kReduce;
constexpr int kFrameH = kScreenHeight / kReduce;

// Before: warm diagonal bands with a grid; after: cool rings about an
// off-centre point. Both have detail at every scale the effects use.
void Pattern(CBuffer& b, bool after)
{
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            uint32_t r, g, bl;
            if (!after) {
                const int band = ((x + y) / 40) % 2;
                r = band ? 230 : 140;
                g = static_cast<uint32_t>(60 + (y * 120) / kScreenHeight);
                bl = (x % 80 < 4 || y % 80 < 4) ? 255 : 30;
            } else {
                const double d = std::hypot(x - 500.0, y - 300.0);
                const int ring = static_cast<int>(d / 30) % 2;
                r = 20;
                g = ring ? 200 : 90;
                bl = static_cast<uint32_t>(120 + (x * 135) / kScreenWidth);
            }
            b.Set(x, y, 0xFF000000u | (r << 16) | (g << 8) | bl);
        }
    }
}

TransitionAction ActionOf(int32_t type)
{
    TransitionAction a;
    a.type = type;
    if (type >= kFadeToBlack && type <= kFadeFromWhite)
        a.params[0] = 1000;
    else
        a.params = {0, 0, kScreenWidth, kScreenHeight, type >= kBlindsLeft && type <= kCombBottom ? 24 : 1000, 0};
    return a;
}

// Ticks of a stepped type with pitch 24.
int StepCount(int32_t type)
{
    const bool columns = type == kBlindsLeft || type == kBlindsRight || type == kCombLeft || type == kCombRight;
    if (type <= kBlindsBottom)
        return 24;
    return ((columns ? kScreenWidth : kScreenHeight) + 23) / 24;
}

TEST(TransitionGolden, EveryTypeAtAQuarterAHalfAndTheEnd)
{
    std::vector<uint8_t> mask(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            mask[static_cast<size_t>(y) * kScreenWidth + x] =
                static_cast<uint8_t>(std::min(255.0, std::hypot(x - 640.0, y - 360.0) / 2.88));

    for (int32_t type = 0; type < 100; ++type) {
        if (!TransitionRenderer::Handles(type) || type == kTextCrossFade)
            continue;
        SCOPED_TRACE(type);
        CBuffer scene, display, workA, workB, strip;
        for (CBuffer* b : {&scene, &display, &workA, &workB})
            ASSERT_EQ(b->CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        ASSERT_EQ(strip.CreateBuffer(3 * kFrameW, kFrameH), kBufferOk);
        Pattern(workA, false);
        Pattern(workB, true);
        // The colour fades fade the scene: the after pattern.
        Pattern(scene, true);
        CopyRect(display, 0, 0, kScreenWidth, kScreenHeight, workA, 0, 0);

        TransitionRenderer renderer;
        const TransitionAction action = ActionOf(type);
        TransitionInput input;
        input.mask = mask.data();
        const bool stepped = type >= kBlindsLeft && type <= kCombBottom;
        // The half-scale types end at half their duration.
        const bool half = type == kMaskWipe || type == kMosaic || type == kBlur || (type >= kWave && type <= kSmearHorizontal);
        const int64_t length = stepped ? StepCount(type) : half ? 500 : 1000;
        int64_t done = 0;
        for (int frame = 1; frame <= 3; ++frame) {
            const int64_t target = frame == 3 ? length : length * frame / 4;
            if (stepped) {
                while (done < target) {
                    renderer.Tick(action, {scene, display, workA, workB}, input);
                    ++done;
                }
            } else {
                // A few ticks on the way to the frame's time, as a slow machine runs them.
                for (; done + 100 < target; done += 100) {
                    input.now = static_cast<uint64_t>(done + 100);
                    renderer.Tick(action, {scene, display, workA, workB}, input);
                }
                input.now = static_cast<uint64_t>(target);
                renderer.Tick(action, {scene, display, workA, workB}, input);
                done = target;
            }
            ScaleBlitBox(strip, Rect::FromSize((frame - 1) * kFrameW, 0, kFrameW, kFrameH), display, kScreenRect,
                         true);
        }
        const auto result = zav::testing::CompareWithGolden("transition-" + std::to_string(type), strip);
        EXPECT_TRUE(result.matches) << result.detail;
    }
}

} // namespace
} // namespace zav::graphics
