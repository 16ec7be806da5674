// Rollback over a full scene (a page of seven lines, 20 sprites, 200
// variables) with a hundred pages kept: the memory one page takes, the time
// to keep a page, and the time to step back one page. Goal: a step back
// under 5 ms.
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

// The headless engine playing an endless story of full pages, each one
// changing a variable and a sprite.
struct PagedStory {
    fs::path dir = BenchDir("rollback");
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
        script += ":PAGE\n%v0 = %v0 + 1\nrand(1000)\nchon(1, \"ch\", %reg, 60, 0, 0)\nud(0)\n";
        for (int line = 0; line < 7; ++line)
            script += "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い。\n";
        script += "\n^jp(PAGE)\n::END\n";
        std::string text;
        for (const char c : script)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const std::string cp932 = zav::cp932::FromUtf8(text);
        (void)zav::platform::AtomicWrite((dir / "txt" / "START.TXT").string(), cp932.data(), cp932.size());

        zav::EngineOptions options;
        options.gameDir = dir.string();
        options.saveDir = (dir / "saves").string();
        options.noLogo = true;
        app = std::make_unique<zav::CAppBase>(platform, options);
        return app->Startup() && NextPage();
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
    ~PagedStory()
    {
        if (app)
            app->Teardown();
        fs::remove_all(dir);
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
