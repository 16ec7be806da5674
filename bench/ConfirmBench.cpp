// The confirmation screen in the headless engine. One iteration of
// BM_ConfirmOpenAndCancel asks the quit question and cancels it: darkening
// the screen, reading and decoding the parts picture, the fade in, the fade
// out and the restore (the fades' holds cost no time on the virtual clock).
// BM_ConfirmOpenOneSecond keeps the question open for one second of engine
// clock: the cost of the modal loop while the player thinks (goal: under
// 10 ms of CPU per second, 1% of one core).
#include "BenchGame.h"
#include "engine/ZavBase.h"

#include <benchmark/benchmark.h>

namespace {

struct ConfirmBenchGame : zav::bench::BenchGame {
    ConfirmBenchGame() : BenchGame("confirm") {}

    bool Start()
    {
        WriteStory("::START\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        Write("grp/end_yn.abm", zav::bench::PlainPicture(1016, 552, 0xFF203080, true));
        UseDriver();
        return Launch({});
    }
    // Asks the quit question, keeps it open for `openMs` of clock once it is
    // shown, then cancels it.
    int Ask(uint64_t openMs)
    {
        zav::CZavBase& engine = *app->Engine();
        auto shownAt = std::make_shared<uint64_t>(0);
        driver.Then([this, &engine, shownAt] {
            if (engine.InputManager()->Cursor() != zav::Point{576, 410})
                return false;
            *shownAt = platform.NowMs();
            return true;
        });
        driver.Then([this, shownAt, openMs] { return platform.NowMs() - *shownAt >= openMs; });
        driver.ThenOnce([this] { platform.Input().SetKey(zav::platform::Key::Space, true); });
        driver.ThenOnce([this] { platform.Input().SetKey(zav::platform::Key::Space, false); });
        int answer = 0;
        engine.Modes().Confirm(zav::screens::ConfirmKind::Quit, [&answer](int result) { answer = result; });
        engine.RunUntil([&answer] { return answer != 0; });
        return answer;
    }
};

void RunConfirmBench(benchmark::State& state, uint64_t openMs)
{
    ConfirmBenchGame game;
    if (!game.Start()) {
        state.SkipWithError("the engine did not start");
        return;
    }
    for (auto _ : state) {
        if (game.Ask(openMs) != zav::screens::kConfirmNo) {
            state.SkipWithError("the question was not answered on the screen");
            return;
        }
    }
}

void BM_ConfirmOpenAndCancel(benchmark::State& state)
{
    RunConfirmBench(state, 0);
}
BENCHMARK(BM_ConfirmOpenAndCancel)->Unit(benchmark::kMillisecond);

void BM_ConfirmOpenOneSecond(benchmark::State& state)
{
    RunConfirmBench(state, 1000);
}
BENCHMARK(BM_ConfirmOpenOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
