// The engine's cost while the story waits at a line prompt with the prompt
// icon animating: one iteration is one second of engine clock through the
// whole headless frame loop (pump, hover, scene tick, animation tick,
// presentation of the dirty rectangles). The headless loop passes every
// millisecond, more often than the windowed loop, which sleeps until the
// next tick: the figure is an upper bound. Goal: under 10 ms of CPU per
// second (1% of one core).
#include "BenchDir.h"
#include "engine/AppBase.h"
#include "engine/ZavBase.h"
#include "base/Cp932.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

namespace {

// A 24-bit bottom-up picture of `cells` square cells of `side` pixels, each
// cell a different shade.
std::string IconPicture(int side, int cells)
{
    const int width = side;
    const int height = side * cells;
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    std::string file(54 + imageSize, '\0');
    auto put16 = [&file](size_t at, uint16_t v) { std::memcpy(&file[at], &v, 2); };
    auto put32 = [&file](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + imageSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    for (int y = 0; y < height; ++y) {
        const auto shade = static_cast<char>(60 + 40 * ((height - 1 - y) / side));
        std::memset(&file[54 + static_cast<size_t>(y * stride)], shade, static_cast<size_t>(width * 3));
    }
    return file;
}

void BM_WaitAtPromptOneSecond(benchmark::State& state)
{
    const auto dir = BenchDir("prompt");
    std::filesystem::create_directories(dir / "txt");
    std::filesystem::create_directories(dir / "GRP");
    const std::string icon = IconPicture(24, 4);
    (void)zav::platform::AtomicWrite((dir / "GRP" / "icon.bmp").string(), icon.data(), icon.size());
    const std::string script = "::START\r\nmode(1)\r\nwnd(1)\r\nwnd(0, SIZE, 1280, 220)\r\nwnd(0, POS, 0, 500)\r\n"
                               "wnd(0, TXT, 40, 30, 24, 24, 3, 20)\r\nwnd(0, PP, \"icon\")\r\n" +
                               zav::cp932::FromUtf8("吾輩は猫である。名前はまだ無い。\r\n") +
                               ":IDLE\r\n^jp(IDLE)\r\n::END\r\n";
    (void)zav::platform::AtomicWrite((dir / "txt" / "START.TXT").string(), script.data(), script.size());

    zav::platform::Platform platform(std::make_unique<zav::platform::HeadlessBackend>());
    zav::EngineOptions options;
    options.gameDir = dir.string();
    zav::CAppBase app(platform, options);
    if (!app.Startup()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    zav::CZavBase& engine = *app.Engine();
    const auto run = [&](uint64_t ms) {
        const uint64_t end = platform.NowMs() + ms;
        while (platform.NowMs() < end && engine.Pump())
            engine.FrameStep();
    };
    run(500);
    if (engine.State().waitState != zav::PND_PPROMPT) {
        state.SkipWithError("the story did not reach its prompt");
        return;
    }
    auto& backend = static_cast<zav::platform::HeadlessBackend&>(platform.Backend());
    const uint64_t presents = backend.PresentCount();
    uint64_t passes = 0;
    for (auto _ : state) {
        const uint64_t end = platform.NowMs() + 1000;
        while (platform.NowMs() < end && engine.Pump()) {
            engine.FrameStep();
            ++passes;
        }
    }
    // Per second of engine clock: loop passes, and presents of the icon.
    state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
    state.counters["presents"] =
        static_cast<double>(backend.PresentCount() - presents) / static_cast<double>(state.iterations());
    app.Teardown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WaitAtPromptOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
