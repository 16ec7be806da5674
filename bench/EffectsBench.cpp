// One animation tick of the continuous effects over a 1280x720 scene: the
// 64 falling particles, and a full-screen filter picture scrolling over it
// (each advanced, then drawn into the frame the window shows).
#include "scene/effects/ContinuousEffects.h"

#include "bench/BenchScreens.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace zav::scene {
namespace {

using bench::RandomScreen;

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
