// A quick load shows the loaded game by a half-second cross-fade from the
// screen of the moment: the script is held meanwhile, the picture half-way
// is half the old screen and half the new one, and afterwards the game
// waits at its prompt exactly as it was saved and goes on with a click.
// With transitions skipped the loaded game is there at the first tick.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "graphics/PictureWriter.h"
#include "graphics/transitions/TransitionRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

namespace zav::test {
namespace {

// Red behind the first line (where the save is made), blue behind the
// second (where it is loaded).
std::string MakeGame(const std::string& work)
{
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    WriteGameFile(game / "GRP" / "red.bmp", SolidBitmap(1280, 720, 0xFF0000));
    WriteGameFile(game / "GRP" / "blue.bmp", SolidBitmap(1280, 720, 0x0000FF));
    WriteGameFile(game / "GRP" / "qsave.bmp", SolidBitmap(60, 90, 0x808080));
    WriteGameFile(game / "GRP" / "qload.bmp", SolidBitmap(60, 90, 0x404040));
    WriteGameScript(game, "::START\n"
                          "saveenable\n"
                          "loadenable\n"
                          "mode(1)\n"
                          "spr(2)\n"
                          "wnd(1)\n"
                          "wnd(0, SIZE, 1280, 220)\n"
                          "wnd(0, POS, 0, 500)\n"
                          "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                          "wnd(0, BTN, \"qsave\", \"quicksave\", 1100, 10)\n"
                          "wnd(0, BTN, \"qload\", \"quickload\", 1180, 10)\n"
                          "bgon(\"red\", 0, 0)\n"
                          "ud(0)\n"
                          "赤い部屋です。\n"
                          "bgon(\"blue\", 0, 0)\n"
                          "ud(0)\n"
                          "青い部屋です。\n"
                          ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    return game.string();
}

struct Rgb {
    int red = -1, green = -1, blue = -1;
};

// The colours the runner printed for its "pixel" commands, in order.
std::vector<Rgb> Pixels(const std::string& output)
{
    std::vector<Rgb> pixels;
    const std::regex line("\"rgb\":\"#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})\"");
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (text.rfind("{\"pixel\"", 0) == 0 && std::regex_search(text, m, line))
            pixels.push_back({std::stoi(m[1], nullptr, 16), std::stoi(m[2], nullptr, 16), std::stoi(m[3], nullptr, 16)});
    }
    return pixels;
}

TEST(LoadFade, TheLoadCrossFadesFromTheScreenOfTheMomentAndThenWaitsAsSaved)
{
    const std::string work = TestWorkDir("load-fade");
    const std::string game = MakeGame(work);
    const RunResult run = RunScenario(game,
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "click 1110 520\n"
                                      "run 100\n"
                                      "expect msgbox_count=0\n"
                                      "move 640 100\n"
                                      "click 640 300\n"
                                      "until page=青い部屋です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "answer OK\n"
                                      "click 1190 520\n"
                                      "until msgbox=ロードします within 3000\n"
                                      // The fade has begun from the blue screen.
                                      "expect wait=PND_BUSY\n"
                                      "pixel 640 100\n"
                                      "run 220\n"
                                      "expect wait=PND_BUSY\n"
                                      "pixel 640 100\n"
                                      "until wait=PND_PPROMPT within 600\n"
                                      "pixel 640 100\n"
                                      "expect page=赤い部屋です。\n"
                                      // A click at the restored prompt goes on to the blue room.
                                      "click 640 300\n"
                                      "until page=青い部屋です。 within 3000\n"
                                      "run 100\n"
                                      "pixel 640 100\n",
                                      work, "--save-dir " + work + "/saves");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Rgb> pixels = Pixels(run.output);
    ASSERT_EQ(pixels.size(), 4u) << run.output;
    EXPECT_GE(pixels[0].blue, 0xF0) << "the fade starts from the screen visible at the load";
    EXPECT_LE(pixels[0].red, 0x10);
    // About half-way: both pictures show, in shares that add up.
    EXPECT_GE(pixels[1].red, 0x40);
    EXPECT_GE(pixels[1].blue, 0x40);
    EXPECT_NEAR(pixels[1].red + pixels[1].blue, 0xFF, 4);
    EXPECT_EQ(pixels[2].red, 0xFF) << "the loaded screen once the fade is over";
    EXPECT_EQ(pixels[2].blue, 0);
    EXPECT_EQ(pixels[3].blue, 0xFF) << "the story went on from the loaded prompt";
}

TEST(LoadFade, WithTransitionsSkippedTheLoadedGameIsThereAtTheFirstTick)
{
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "shown");
        const std::string work = TestWorkDir(skipped ? "load-fade-skipped" : "load-fade-shown");
        const std::string game = MakeGame(work);
        platform::Platform platform(std::make_unique<platform::HeadlessBackend>());
        EngineOptions options;
        options.gameDir = game;
        options.saveDir = work + "/saves";
        CAppBase app(platform, options);
        ASSERT_TRUE(app.Startup());
        CZavBase& engine = *app.Engine();
        const auto frames = [&engine](const std::function<bool()>& done) {
            for (int i = 0; i < 2000 && !done(); ++i) {
                engine.Pump();
                engine.FrameStep();
            }
        };
        frames([&] { return engine.State().waitState == PND_PPROMPT; });
        ASSERT_EQ(engine.State().waitState, PND_PPROMPT);
        persistence::GameSlots& slots = engine.Scene()->Slots();
        ASSERT_TRUE(slots.SaveSlot(2, {}, ""));

        engine.Scene()->TextSettings().instantEffects = skipped;
        ASSERT_TRUE(slots.LoadSlot(2));
        EXPECT_EQ(engine.State().waitState, PND_BUSY);
        EXPECT_EQ(engine.State().actionQueue.Head().type, transition::kTextCrossFade);
        const uint64_t loadedAt = platform.NowMs();
        frames([&] { return platform.NowMs() > loadedAt + 40; });
        EXPECT_EQ(engine.State().waitState, skipped ? PND_PPROMPT : PND_BUSY);
        app.Teardown();
    }
}

} // namespace
} // namespace zav::test
