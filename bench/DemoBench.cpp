// The bundled demo game on the headless back-end: start-up to the first
// presented frame, and one whole playthrough (the title page, the first way,
// the flashback, the ending and back to the title page) answered with Enter,
// with the peak resident memory of the run. Goal: the playthrough's peak
// under 150 MB. The demo's folder is built by the demo-game target.
#include "BenchDir.h"
#include "engine/AppBase.h"
#include "engine/ZavBase.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#ifndef ZAV_DEMO_GAME_DIR
#define ZAV_DEMO_GAME_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kPlaythroughLimitMs = 600000;

zav::EngineOptions DemoOptions(const fs::path& saveDir)
{
    zav::EngineOptions options;
    options.gameDir = ZAV_DEMO_GAME_DIR;
    options.saveDir = saveDir.string();
    return options;
}

bool DemoBuilt()
{
    return fs::exists(fs::path(ZAV_DEMO_GAME_DIR) / "SCR.AOS");
}

// The peak resident memory since the last ResetPeakMemory, in kB (Linux).
// The reset starts the peak at the process's present size, which still
// holds what earlier benchmarks left, so the figure is an upper bound.
double PeakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool AtPrompt(uint32_t wait)
{
    return wait == zav::PND_FPROMPT || wait == zav::PND_PPROMPT || wait == zav::PND_SLCT;
}

// The player of the playthrough: presses Enter at every prompt and menu
// (one pass down, one up), Escape on a menu screen, and at a button wait first Down to point at a
// button, until the title menu opens for the second time, then ends the run
// as the window going away does.
class EnterPresser : public zav::platform::IHeadlessDriver {
public:
    explicit EnterPresser(zav::CAppBase& app) : m_app(app) {}

    void OnPump(zav::platform::HeadlessBackend& backend, zav::platform::MessageQueue& queue,
                zav::platform::InputState& input) override
    {
        const zav::CZavBase* engine = m_app.Engine();
        if (m_done || !engine)
            return;
        const uint32_t wait = engine->State().waitState;
        if (wait == zav::PND_SLCT && m_lastWait != zav::PND_SLCT && ++m_menus == 3)
            m_reachedTitle = true;
        m_lastWait = wait;
        if (m_reachedTitle || backend.NowMs() > kPlaythroughLimitMs) {
            m_done = true;
            queue.Post({zav::platform::MsgKind::Destroy, 0, 0});
            return;
        }
        if (wait != zav::PND_BUTTON) {
            m_pointed = false;
        } else if (!m_pointed) {
            m_held = !m_held;
            input.SetKey(zav::platform::Key::Down, m_held);
            m_pointed = !m_held;
            return;
        }
        // A menu screen the story opens (the status screen) is closed by Escape.
        const bool screenOpen = !AtPrompt(wait) && m_app.Engine()->Activities().Depth() > 0;
        const zav::platform::Key key = screenOpen ? zav::platform::Key::Escape : zav::platform::Key::Return;
        if (m_held && key != m_heldKey) {
            input.SetKey(m_heldKey, false);
            m_held = false;
            return;
        }
        m_held = !m_held && (AtPrompt(wait) || wait == zav::PND_BUTTON || screenOpen);
        m_heldKey = key;
        input.SetKey(key, m_held);
    }

    bool ReachedTitle() const { return m_reachedTitle; }

private:
    zav::CAppBase& m_app;
    uint32_t m_lastWait = zav::PND_NONE;
    int m_menus = 0;
    bool m_held = false;
    zav::platform::Key m_heldKey = zav::platform::Key::Return;
    bool m_pointed = false; // Down was pressed at this button wait
    bool m_reachedTitle = false;
    bool m_done = false;
};

void BM_DemoStartToFirstFrame(benchmark::State& state)
{
    if (!DemoBuilt()) {
        state.SkipWithError("the demo game folder is not built");
        return;
    }
    const fs::path saveDir = BenchDir("demo-start");
    for (auto _ : state) {
        zav::platform::Platform platform(std::make_unique<zav::platform::HeadlessBackend>());
        auto& backend = static_cast<zav::platform::HeadlessBackend&>(platform.Backend());
        std::optional<zav::CAppBase> app(std::in_place, platform, DemoOptions(saveDir));
        if (!app->Startup()) {
            state.SkipWithError("the engine did not start");
            break;
        }
        while (backend.PresentCount() == 0 && app->Engine()->Pump())
            app->Engine()->FrameStep();
        state.PauseTiming();
        app->Teardown();
        app.reset();
        state.ResumeTiming();
    }
    fs::remove_all(saveDir);
}
BENCHMARK(BM_DemoStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DemoPlaythrough(benchmark::State& state)
{
    if (!DemoBuilt()) {
        state.SkipWithError("the demo game folder is not built");
        return;
    }
    const fs::path saveDir = BenchDir("demo-play");
    double peakKb = 0;
    double gameMs = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        zav::platform::Platform platform(std::make_unique<zav::platform::HeadlessBackend>());
        auto& backend = static_cast<zav::platform::HeadlessBackend&>(platform.Backend());
        zav::CAppBase app(platform, DemoOptions(saveDir));
        EnterPresser player(app);
        backend.SetDriver(&player);
        if (app.Startup())
            app.Run();
        gameMs = static_cast<double>(platform.NowMs());
        app.Teardown();
        backend.SetDriver(nullptr);
        if (!player.ReachedTitle()) {
            state.SkipWithError("the playthrough did not reach the title page again");
            break;
        }
        peakKb = std::max(peakKb, PeakMemoryKb());
    }
    state.counters["peak_rss_MB"] = peakKb / 1024;
    state.counters["game_clock_s"] = gameMs / 1000;
    fs::remove_all(saveDir);
}
BENCHMARK(BM_DemoPlaythrough)->Unit(benchmark::kMillisecond);

} // namespace
