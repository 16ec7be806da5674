// The save and load screen in the headless engine, with ten saves on its
// first page. BM_SaveScreenOpen opens the load screen and measures up to
// its first presented frame: the slot files' headers and dates, the ten
// thumbnails, the three pictures decoded and the page drawn (goal: under
// 30 ms). BM_SaveScreenSave is what "yes" on the save panel does: the game
// picture scaled into the thumbnail, the game captured and encoded, both
// files staged, flushed and committed (goal: under 20 ms).
#include "BenchGame.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"

#include <benchmark/benchmark.h>

namespace {

struct SaveScreenBenchGame : zav::bench::BenchGame {
    SaveScreenBenchGame() : BenchGame("save-screen") {}

    // A picture of a faint pattern over `colour`, so that it does not pack
    // to nothing.
    void WritePicture(const std::string& name, int width, int height, uint32_t colour, bool alpha)
    {
        zav::CBuffer picture;
        if (picture.CreateBuffer(width, height) != zav::kBufferOk)
            return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.Set(x, y, colour ^ static_cast<uint32_t>((x * 7 + y * 13) & 0x3F));
        Write("grp/" + name, alpha ? zav::WriteAlphaImage(picture) : zav::WriteBitmap24(picture));
    }

    bool Start()
    {
        WriteStory("::START\nsaveenable\nloadenable\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        for (const char* prefix : {"save", "load"}) {
            WritePicture(std::string(prefix) + "_bk.bmp", 1280, 720, 0xFF102030, false);
            WritePicture(std::string(prefix) + "_cp.abm", 680, 312, 0xFF405060, true);
            WritePicture(std::string(prefix) + "_yn.abm", 1016, 552, 0xFF203080, true);
        }
        UseDriver();
        if (!Launch({}))
            return false;
        zav::CZavBase& engine = *app->Engine();
        // Until the script has allowed saving and loading.
        if (!engine.RunUntil([&engine] { return engine.SavingEnabled() && engine.LoadingEnabled(); }))
            return false;
        engine.Layers().DisplayLayer().Fill(0xFF8040C0);
        const std::vector<uint8_t> thumbnail = zav::persistence::MakeThumbnail(engine.Layers().DisplayLayer());
        for (int slot = 0; slot < 10; ++slot)
            if (!engine.Scene()->Slots().SaveSlot(slot, thumbnail, "a comment of the bench"))
                return false;
        return true;
    }
};

void BM_SaveScreenOpen(benchmark::State& state)
{
    SaveScreenBenchGame game;
    if (!game.Start()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    zav::CZavBase& engine = *game.app->Engine();
    auto& backend = static_cast<zav::platform::HeadlessBackend&>(game.platform.Backend());
    for (auto _ : state) {
        bool closed = false;
        const uint64_t presents = backend.PresentCount();
        engine.Scene()->Screens().OpenByCommand("loadmenu", [&closed] { closed = true; });
        // The screen is entered in the next pass and presents at its end.
        engine.RunUntil([&] { return backend.PresentCount() > presents && engine.ScreenName() == "load"; });
        state.PauseTiming();
        game.driver.ThenOnce([&game] { game.platform.Input().SetKey(zav::platform::Key::Space, true); });
        game.driver.ThenOnce([&game] { game.platform.Input().SetKey(zav::platform::Key::Space, false); });
        engine.RunUntil([&closed] { return closed; });
        state.ResumeTiming();
        if (!closed) {
            state.SkipWithError("the load screen did not open and close");
            return;
        }
    }
}
BENCHMARK(BM_SaveScreenOpen)->Unit(benchmark::kMillisecond);

void BM_SaveScreenSave(benchmark::State& state)
{
    SaveScreenBenchGame game;
    if (!game.Start()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    zav::CZavBase& engine = *game.app->Engine();
    for (auto _ : state) {
        const std::vector<uint8_t> thumbnail = zav::persistence::MakeThumbnail(engine.Layers().DisplayLayer());
        if (!engine.Scene()->Slots().SaveSlot(3, thumbnail, "a comment of the bench")) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveScreenSave)->Unit(benchmark::kMillisecond);

} // namespace
