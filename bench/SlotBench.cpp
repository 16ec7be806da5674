// Saving and loading a slot of a full scene: a page of text, 20 sprites and
// 200 variables; the save includes the thumbnail of the screen, the load
// the redraw of the scene. Goal: under 20 ms each.
#include "BenchDir.h"
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"
#include "base/Cp932.h"
#include "graphics/PictureWriter.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The headless engine stopped at the prompt of a full page.
struct FullScene {
    fs::path dir = BenchDir("slots");
    zav::platform::Platform platform{std::make_unique<zav::platform::HeadlessBackend>()};
    std::unique_ptr<zav::CAppBase> app;

    bool Start()
    {
        fs::remove_all(dir);
        fs::create_directories(dir / "txt");
        fs::create_directories(dir / "GRP");
        zav::CBuffer picture;
        (void)picture.CreateBuffer(200, 300);
        picture.Fill(0xFF806040);
        const std::vector<uint8_t> bmp = zav::WriteBitmap24(picture);
        (void)zav::platform::AtomicWrite((dir / "GRP" / "ch.bmp").string(), bmp.data(), bmp.size());
        std::string script = "::START\nmode(1)\nspr(21)\nwnd(1)\nwnd(0, SIZE, 1280, 220)\nwnd(0, POS, 0, 500)\n"
                             "wnd(0, TXT, 40, 30, 24, 24, 8, 40)\n";
        for (int i = 0; i < 200; ++i)
            script += "var %v" + std::to_string(i) + "\n";
        for (int i = 1; i <= 20; ++i)
            script += "chon(" + std::to_string(i) + ", \"ch\", " + std::to_string(i * 50) + ", 60, 0, 0)\n";
        script += "ud(0)\n";
        for (int line = 0; line < 7; ++line)
            script += "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い。\n";
        script += ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n";
        std::string text;
        for (const char c : script)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::string cp932 = zav::cp932::FromUtf8(text);
        (void)zav::platform::AtomicWrite((dir / "txt" / "START.TXT").string(), cp932.data(), cp932.size());

        zav::EngineOptions options;
        options.gameDir = dir.string();
        options.saveDir = (dir / "saves").string();
        app = std::make_unique<zav::CAppBase>(platform, options);
        if (!app->Startup())
            return false;
        zav::CZavBase& engine = *app->Engine();
        // Every line of the page clicked away but the last.
        for (int i = 0; i < 20000 && engine.Scene()->Windows().Page().Size() < 7 * 80; ++i) {
            engine.Pump();
            engine.FrameStep();
            if (engine.State().waitState == zav::PND_PPROMPT && engine.Scene()->Windows().Page().Size() < 6 * 80)
                engine.State().waitState = zav::PND_NONE;
        }
        return engine.State().waitState == zav::PND_PPROMPT;
    }
    ~FullScene()
    {
        if (app)
            app->Teardown();
        fs::remove_all(dir);
    }
};

void BM_SaveSlotWithThumbnail(benchmark::State& state)
{
    FullScene scene;
    if (!scene.Start()) {
        state.SkipWithError("the story did not reach its full page");
        return;
    }
    zav::persistence::GameSlots& slots = scene.app->Engine()->Scene()->Slots();
    for (auto _ : state) {
        if (slots.QuickSave() != 101)
            state.SkipWithError("the save failed");
    }
    state.counters["bytes"] =
        static_cast<double>(fs::file_size(scene.dir / "saves" / "file101.dat"));
}
BENCHMARK(BM_SaveSlotWithThumbnail)->Unit(benchmark::kMillisecond);

void BM_LoadSlot(benchmark::State& state)
{
    FullScene scene;
    if (!scene.Start()) {
        state.SkipWithError("the story did not reach its full page");
        return;
    }
    zav::persistence::GameSlots& slots = scene.app->Engine()->Scene()->Slots();
    if (slots.QuickSave() != 101) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        if (!slots.LoadSlot(zav::persistence::kQuickSlot))
            state.SkipWithError("the load failed");
    }
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

} // namespace
