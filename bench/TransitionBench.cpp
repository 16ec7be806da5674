// One 1280x720 frame of the cross-fade, the mask wipe and the iris per pixel
// path, on one core (the goal: the cross-fade under 1 ms with AVX2), and a
// whole 33 ms-tick run of a 1-second cross-fade through the renderer.
#include "graphics/Blit.h"
#include "graphics/transitions/TransitionBlends.h"
#include "graphics/transitions/TransitionGeometry.h"
#include "graphics/transitions/TransitionRenderer.h"

#include "bench/BenchScreens.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace zav::graphics {
namespace {

using bench::RandomScreen;

bool UsePath(benchmark::State& state)
{
    const auto path = static_cast<PixelPath>(state.range(0));
    if (!SetPixelPath(path)) {
        state.SkipWithError("pixel path not available on this processor");
        return false;
    }
    state.SetLabel(path == PixelPath::Scalar ? "scalar" : path == PixelPath::Sse2 ? "sse2" : "avx2");
    return true;
}

struct Images {
    CBuffer before = RandomScreen(1);
    CBuffer after = RandomScreen(2);
    CBuffer out = RandomScreen(3);
};

void BM_CrossFadeFrame(benchmark::State& state)
{
    if (!UsePath(state))
        return;
    Images im;
    int level = 0;
    for (auto _ : state) {
        CrossFade(im.out, im.before, im.after, level = (level + 7) & 255);
        benchmark::ClobberMemory();
    }
    SetPixelPath(PixelPath::Auto);
}

void BM_MaskWipeFrame(benchmark::State& state)
{
    if (!UsePath(state))
        return;
    Images im;
    std::vector<uint8_t> mask(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    std::mt19937 rng(4);
    for (auto& m : mask)
        m = static_cast<uint8_t>(rng());
    int f = 0;
    for (auto _ : state) {
        MaskWipe(im.out, im.before, im.after, mask.data(), f = (f + 13) % 513);
        benchmark::ClobberMemory();
    }
    SetPixelPath(PixelPath::Auto);
}

// The iris as the renderer draws it: a whole frame, then each tick only
// the ring between two radii 14 pixels apart (one 33 ms tick of a 1-second
// iris).
void BM_IrisFrame(benchmark::State& state)
{
    if (!UsePath(state))
        return;
    Images im;
    Circle(im.out, im.after, im.before, 0, -1);
    int radius = 0;
    for (auto _ : state) {
        const int next = radius + 14 > 734 ? 0 : radius + 14;
        Circle(im.out, im.after, im.before, next, next == 0 ? -1 : radius);
        radius = next;
        benchmark::ClobberMemory();
    }
    SetPixelPath(PixelPath::Auto);
}

void BM_CrossFadeSecondThroughRenderer(benchmark::State& state)
{
    if (!UsePath(state))
        return;
    Images im;
    CBuffer scene = RandomScreen(5);
    for (auto _ : state) {
        TransitionRenderer renderer;
        TransitionAction fade;
        fade.type = transition::kCrossFade;
        fade.params[4] = 1000;
        for (uint64_t now = 0;; now += 33)
            if (renderer.Tick(fade, {scene, im.out, im.before, im.after}, {now}).finished)
                break;
        benchmark::ClobberMemory();
    }
    SetPixelPath(PixelPath::Auto);
}

#define ZAV_PER_PATH(fn)                                                                                    \
    BENCHMARK(fn)->Arg(static_cast<int>(PixelPath::Scalar))->Arg(static_cast<int>(PixelPath::Sse2))->Arg(  \
        static_cast<int>(PixelPath::Avx2))->Unit(benchmark::kMicrosecond)

ZAV_PER_PATH(BM_CrossFadeFrame);
ZAV_PER_PATH(BM_MaskWipeFrame);
ZAV_PER_PATH(BM_IrisFrame);
ZAV_PER_PATH(BM_CrossFadeSecondThroughRenderer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zav::graphics
