// Start-up cost: the whole headless start-up and its heaviest steps.
#include "BenchDir.h"
#include "engine/AppBase.h"
#include "graphics/FontList.h"
#include "platform/QuietSink.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_HeadlessStartupAndTeardown(benchmark::State& state)
{
    const auto dir = BenchDir("startup");
    for (auto _ : state) {
        // Built inside the timed loop, so its cost counts too; the app declared after it holds a
        // reference to it and is destroyed first.
        zav::platform::Platform platform(std::make_unique<zav::platform::HeadlessBackend>());
        zav::EngineOptions options;
        options.gameDir = dir.string();
        zav::CAppBase app(platform, options);
        benchmark::DoNotOptimize(app.Startup());
        // Releases the instance lock that the next pass's Startup acquires again; the destructor's
        // own Teardown then returns at once.
        app.Teardown();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartupAndTeardown)->Unit(benchmark::kMillisecond);

void BM_EnumerateFonts(benchmark::State& state)
{
    zav::platform::QuietSink sink;
    for (auto _ : state) {
        // A new list per pass, so nothing held in the object carries over into the next
        // measurement.
        zav::FontList fonts;
        benchmark::DoNotOptimize(fonts.Enumerate(sink));
    }
}
BENCHMARK(BM_EnumerateFonts)->Unit(benchmark::kMillisecond);

} // namespace
