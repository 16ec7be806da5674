// Saving and loading a slot of a full scene: a page of text, 20 sprites and
// 200 variables; the save includes the thumbnail of the screen, the load
// the redraw of the scene. Goal: under 20 ms each.
#include "FullSceneStory.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The headless engine stopped at the prompt of a full page.
struct FullScene : zav::bench::BenchGame {
    FullScene() : BenchGame("slots") {}

    bool Start()
    {
        zav::bench::WriteFullSceneStory(*this, "ud(0)\n", ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        if (!Launch({}))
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
        // QuickSave returns the number of the slot written, and 101 is also the number in the file
        // name below. Each iteration writes that slot again.
        if (slots.QuickSave() != 101)
            state.SkipWithError("the save failed");
    }
    // Size of the last save, read while `scene` is alive because its destructor deletes the
    // folder.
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
