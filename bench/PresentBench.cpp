// Cost of one present per pump pass: a whole dirty screen against one
// 200x50 rectangle (a few glyphs of typed text), through the headless
// back-end (the copy into the kept frame) and, where a display exists,
// through the SDL window (texture update and present; process CPU time, so
// the GL driver's threads count too).
#include "graphics/Compositor.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace zav;

struct PresentSetup {
    PresentSetup()
    {
        if (layer.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
            return;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                layer.Set(x, y, 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 13));
    }
    CBuffer layer;
    Presenter presenter;
};

void PresentLoop(benchmark::State& state, platform::IBackend& backend, const Rect& dirty)
{
    PresentSetup setup;
    if (setup.layer.IsEmpty()) {
        state.SkipWithError("no memory for the layer");
        return;
    }
    const FrameView frame = ViewOf(setup.layer);
    setup.presenter.Present(backend, frame);
    for (auto _ : state) {
        setup.presenter.UpdateRect(dirty);
        benchmark::DoNotOptimize(setup.presenter.Present(backend, frame));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{dirty.Width()} * dirty.Height() * 4);
}

const Rect kFullScreen = kScreenRect;
const Rect kTextRect = Rect::FromSize(400, 500, 200, 50);

void BM_PresentHeadlessFullScreen(benchmark::State& state)
{
    platform::HeadlessBackend backend;
    PresentLoop(state, backend, kFullScreen);
}
BENCHMARK(BM_PresentHeadlessFullScreen);

void BM_PresentHeadless200x50(benchmark::State& state)
{
    platform::HeadlessBackend backend;
    PresentLoop(state, backend, kTextRect);
}
BENCHMARK(BM_PresentHeadless200x50);

// The SDL window, or null where there is no display.
std::unique_ptr<platform::SdlBackend> OpenWindow()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return nullptr;
    auto backend = std::make_unique<platform::SdlBackend>();
    platform::WindowParams params;
    params.caption = "zav-present-bench";
    if (!backend->Initialised() || backend->CreateMainWindow(params) != platform::WindowResult::Ok)
        return nullptr;
    backend->ShowMainWindow(true);
    return backend;
}

void WindowLoop(benchmark::State& state, const Rect& dirty)
{
    const auto backend = OpenWindow();
    if (!backend) {
        state.SkipWithError("no display");
        return;
    }
    PresentLoop(state, *backend, dirty);
}

void BM_PresentWindowFullScreen(benchmark::State& state)
{
    WindowLoop(state, kFullScreen);
}
BENCHMARK(BM_PresentWindowFullScreen)->MeasureProcessCPUTime()->UseRealTime();

void BM_PresentWindow200x50(benchmark::State& state)
{
    WindowLoop(state, kTextRect);
}
BENCHMARK(BM_PresentWindow200x50)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
