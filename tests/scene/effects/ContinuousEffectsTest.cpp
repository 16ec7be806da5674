/*
 * Checks the raster wave of ContinuousEffects step by step, where Raster sets it growing or dying
 * away and each Advance is one tick.
 */
#include "scene/effects/ContinuousEffects.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

TEST(ContinuousEffects, TheRasterWaveGrowsByTwoUpToItsLimitAndShrinksByFour)
{
    struct Case {
        const char* name;
        int ticks;      // after raster(1)
        int amplitude;  // expected
    };
    // The first tick only starts the wave, so the amplitude is 2 x (ticks - 1) up to 64: 11 ticks
    // give 20 and 33 reach the limit.
    const Case cases[] = {
        {"the first tick starts the wave flat", 1, 0},
        {"then it grows by two a tick", 2, 2},
        {"and again", 11, 20},
        {"one step below the limit", 32, 62},
        {"at the limit", 33, 64},
        {"held at the limit", 34, 64},
        {"long after", 200, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContinuousEffects effects;
        effects.Raster(1);
        for (int i = 0; i < c.ticks; ++i)
            effects.Advance();
        EXPECT_EQ(effects.State().rasterAmplitude, c.amplitude);
        EXPECT_EQ(effects.State().rasterState, 2);
    }

    // Stopping from the limit: 64, 60, ... 4, then off.
    ContinuousEffects effects;
    effects.Raster(1);
    // 40 ticks are more than the 33 needed, so the wave stops from 64.
    for (int i = 0; i < 40; ++i)
        effects.Advance();
    effects.Raster(0);
    effects.Advance();
    EXPECT_EQ(effects.State().rasterAmplitude, 60);
    // 14 steps of 4 take 60 down to 4, and the next tick also clears the state.
    for (int i = 0; i < 14; ++i)
        effects.Advance();
    EXPECT_EQ(effects.State().rasterAmplitude, 4);
    effects.Advance();
    EXPECT_EQ(effects.State().rasterState, 0);
    EXPECT_EQ(effects.State().rasterAmplitude, 0);
}

} // namespace
} // namespace zav::scene
