// Scene composition: a full-screen opaque background and three half-screen
// (640x720) sprites with alpha, composed into the 1280x720 SceneLayer, as
// every `ud` and window fade does. Goal: under 2 ms per frame on one core.
#include "graphics/Buffer.h"
#include "platform/QuietSink.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/sprites/SpriteTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace zav::scene {
namespace {

// A picture with a varied colour pattern; `alpha` pictures get an alpha
// ramp with transparent and opaque runs, as character sprites have.
Picture Pattern(int width, int height, bool alpha, int x)
{
    Picture p;
    (void)p.pixels.CreateBuffer(width, height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const uint32_t colour = static_cast<uint32_t>((col * 7 + row * 3) & 0xFFFFFF);
            uint32_t a = 0xFF;
            if (alpha)
                a = col < width / 4 ? 0 : (col < width / 2 ? static_cast<uint32_t>(col & 0xFF) : 0xFF);
            p.pixels.Set(col, row, (a << 24) | colour);
        }
    }
    p.width = static_cast<int16_t>(width);
    p.height = static_cast<int16_t>(height);
    p.format = alpha ? PictureFormat::Alpha : PictureFormat::TrueColour;
    p.x = static_cast<int16_t>(x);
    p.name = "bench";
    return p;
}

void BM_ComposeBackgroundAndThreeAlphaSprites(benchmark::State& state)
{
    SpriteTable sprites;
    sprites.Create(4);
    sprites.At(0) = Pattern(1280, 720, false, 0);
    sprites.At(1) = Pattern(640, 720, true, 0);
    sprites.At(2) = Pattern(640, 720, true, 320);
    sprites.At(3) = Pattern(640, 720, true, 640);
    CBuffer layer;
    (void)layer.CreateBuffer(1280, 720);
    platform::QuietSink sink;
    for (auto _ : state) {
        ComposeScene(layer, sprites, sink);
        benchmark::DoNotOptimize(layer.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeBackgroundAndThreeAlphaSprites)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zav::scene
