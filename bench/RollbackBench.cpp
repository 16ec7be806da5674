// Rollback over a full scene (a page of seven lines, 20 sprites, 200
// variables) with a hundred pages kept: the memory one page takes, the time
// to keep a page, and the time to step back one page. Goal: a step back
// under 5 ms.
#include "FullSceneStory.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"

#include <benchmark/benchmark.h>

namespace {

// The headless engine playing an endless story of full pages, each one
// changing a variable and a sprite.
struct PagedStory : zav::bench::BenchGame {
    PagedStory() : BenchGame("rollback") {}

    bool Start()
    {
        zav::bench::WriteFullSceneStory(*this, ":PAGE\n%v0 = %v0 + 1\nrand(1000)\nchon(1, \"ch\", %reg, 60, 0, 0)\nud(0)\n",
                                        "\n^jp(PAGE)\n::END\n");
        zav::EngineOptions options;
        options.noLogo = true;
        return Launch(options) && NextPage();
    }
    zav::CZavBase& Engine() { return *app->Engine(); }
    zav::persistence::RollbackHistory& History() { return Engine().Scene()->Rollback(); }
    // Runs the frame loop until the next page waits and has been kept.
    bool NextPage()
    {
        const uint64_t before = Engine().Scene()->Driver().BacklogState().Store().Added();
        return Engine().RunUntil([&] {
            return Engine().State().waitState == zav::PND_FPROMPT &&
                   Engine().Scene()->Driver().BacklogState().Store().Added() > before;
        });
    }
    // The page prompt answered, then the next page.
    bool Advance()
    {
        Engine().Scene()->Driver().Advance();
        return NextPage();
    }
    bool FillHistory()
    {
        while (History().Pages() < zav::persistence::RollbackHistory::kMaxPages) {
            if (!Advance())
                return false;
        }
        return true;
    }
};

void ReportMemory(benchmark::State& state, const zav::persistence::RollbackHistory& history)
{
    state.counters["page_bytes"] = static_cast<double>(history.NewestPageBytes());
    state.counters["pages"] = static_cast<double>(history.Pages());
    state.counters["history_bytes"] = static_cast<double>(history.Bytes());
}

// The slot image of the page captured and encoded; the history holds one page.
void BM_RollbackKeepPage(benchmark::State& state)
{
    PagedStory story;
    if (!story.Start()) {
        state.SkipWithError("the story did not reach its first page");
        return;
    }
    zav::persistence::RollbackHistory& history = story.History();
    for (auto _ : state) {
        history.Clear();
        history.Record();
    }
    ReportMemory(state, history);
}
BENCHMARK(BM_RollbackKeepPage)->Unit(benchmark::kMicrosecond);

// One page back with a hundred kept: the image decoded and applied, the
// scene redrawn, the backlog rewound. Between steps (untimed) the story
// plays the page again.
void BM_RollbackStepBack(benchmark::State& state)
{
    PagedStory story;
    if (!story.Start() || !story.FillHistory()) {
        state.SkipWithError("the story did not fill the history");
        return;
    }
    zav::persistence::RollbackHistory& history = story.History();
    ReportMemory(state, history);
    for (auto _ : state) {
        state.PauseTiming();
        const bool played = story.Advance();
        state.ResumeTiming();
        if (!played || !history.StepBack())
            state.SkipWithError("the step back failed");
    }
}
BENCHMARK(BM_RollbackStepBack)->Unit(benchmark::kMillisecond);

} // namespace
