// One animation tick of the continuous effects over a 1280x720 scene: the
// 64 falling particles, and a full-screen filter picture scrolling over it
// (each advanced, then drawn into the frame the window shows).
#include "scene/effects/ContinuousEffects.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace zav::scene {
namespace {

CBuffer RandomScreen(uint32_t seed)
{
    CBuffer b;
    if (b.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
        std::abort();
    std::mt19937 rng(seed);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            b.Set(x, y, rng() | 0xFF000000u);
    return b;
}

void BM_FallTick(benchmark::State& state)
{
    ContinuousEffects effects;
    if (!effects.PrepareParticles())
        state.SkipWithError("particle pictures");
    effects.Fall(static_cast<int>(state.range(0)));
    const CBuffer scene = RandomScreen(1);
    CBuffer frame = RandomScreen(2);
    for (auto _ : state) {
        effects.Advance();
        effects.Draw(frame, scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FallTick)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_FilterTick(benchmark::State& state)
{
    ContinuousEffects effects;
    effects.SetFilterVelocity({3, 1});
    effects.StartFilter("overlay", RandomScreen(3));
    const CBuffer scene = RandomScreen(1);
    CBuffer frame = RandomScreen(2);
    for (auto _ : state) {
        effects.Advance();
        effects.Draw(frame, scene);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilterTick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zav::scene
