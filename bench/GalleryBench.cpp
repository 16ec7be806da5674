// The picture gallery in the headless engine. One iteration of
// BM_GalleryViewTallPicture opens the gallery (its fades), views a picture
// 480 pixels taller than the screen through its whole pan (120 steps of
// four pixels, one a frame), closes the viewer and leaves: the fades' and
// the pan's holds cost no time on the virtual clock, so this is the CPU
// the drawing takes (goal: a small share of the visit's 5.3 s of clock;
// one pan step is one 1280x720 copy, far below the 33 ms of a frame).
#include "BenchGame.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"
#include "screens/GalleryControls.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace zav::screens::gallery;

struct GalleryBenchGame : zav::bench::BenchGame {
    GalleryBenchGame() : BenchGame("gallery") {}

    bool Start()
    {
        using zav::bench::PlainPicture;
        WriteStory("::START\nglobal(%tall,1)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        Write("grp/cgm_bk0.bmp", PlainPicture(1280, 720, 0xFF102030, false));
        Write("grp/cgm000.bmp", PlainPicture(768, 432, 0xFFC0C0C0, false));
        Write("grp/cgm_cp.abm", PlainPicture(696, 528, 0xFF00C000, true));
        Write("grp/cgm_no.abm", PlainPicture(256, 144, 0xFF404040, true));
        Write("grp/tall.bmp", PlainPicture(1280, 1200, 0xFF00FF00, false));
        // One picture of group 101, which pans upwards.
        std::vector<uint8_t> list(48, 0);
        std::memcpy(list.data(), "tall", 4);
        list[36] = 101;
        for (uint8_t b : {1, 0, 0, 0, 1, 0, 0, 0})
            list.push_back(b);
        Write("cglist00.dat", list);
        UseDriver();
        return Launch({}) && app->Engine()->RunUntil([this] { return platform.NowMs() > 100; });
    }
    void Click(zav::Point logical)
    {
        driver.ThenOnce([this, logical] {
            platform.Input().SetPointer(app->InputManager()->LogicalToClient(logical));
            platform.Input().SetButton(zav::platform::MouseButton::Left, true);
        });
        driver.ThenOnce([this] { platform.Input().SetButton(zav::platform::MouseButton::Left, false); });
    }
    // Opens the gallery, views the tall picture to the end of its pan and
    // leaves; the clock time it took.
    uint64_t ViewAndLeave()
    {
        zav::CZavBase& engine = *app->Engine();
        const uint64_t start = platform.NowMs();
        const auto shows = [this](zav::Point p, uint32_t colour) {
            const auto& frame = static_cast<zav::platform::HeadlessBackend&>(platform.Backend()).PresentedFrame();
            return (frame[static_cast<size_t>(p.y) * 1280 + p.x] & 0xFFFFFF) == colour;
        };
        driver.Then([shows] { return shows({1200, 300}, 0x102030); });
        Click(zav::screens::GalleryControls()[kFirstCell].Centre());
        driver.Then([shows] { return shows({640, 360}, 0x00FF00); });
        // The pan's 120 steps, a frame each, and a little more.
        const auto panned = std::make_shared<uint64_t>(0);
        driver.ThenOnce([this, panned] { *panned = platform.NowMs() + 120 * 33 + 100; });
        driver.Then([this, panned] { return platform.NowMs() >= *panned; });
        driver.ThenOnce([this] { platform.Input().SetKey(zav::platform::Key::Escape, true); });
        driver.ThenOnce([this] { platform.Input().SetKey(zav::platform::Key::Escape, false); });
        driver.Then([shows] { return shows({1200, 300}, 0x102030); });
        Click(zav::screens::GalleryControls()[kBack].Centre());
        engine.Scene()->Screens().OpenByFloat(3, 0);
        engine.RunUntil([&engine, this] { return engine.ScreenName() == "none" && driver.Done(); });
        return platform.NowMs() - start;
    }
};

void BM_GalleryViewTallPicture(benchmark::State& state)
{
    GalleryBenchGame game;
    if (!game.Start()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    uint64_t clockMs = 0;
    for (auto _ : state)
        clockMs = game.ViewAndLeave();
    state.counters["clock_ms"] = static_cast<double>(clockMs);
}
BENCHMARK(BM_GalleryViewTallPicture)->Unit(benchmark::kMillisecond);

} // namespace
