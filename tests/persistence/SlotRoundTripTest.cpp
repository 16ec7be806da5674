// A saved game brought back in a fresh run: quick save from the window's
// button at a text prompt inside a ^gsb call and a ^wh loop (with a gauge
// the loop changed, screen buttons with captions, an rbtn value and looping
// music), at an open choice, and with the raster wave, falling snow, a
// scrolling filter and music played once; quick load in a new run of the
// engine, at a prompt before any of that was set up. The state, the
// variables and the screen equal those at the save; the loop, the choice,
// the ^ret and the cancel of a button wait go on as they would have, and
// the effects end as they would have.
#include "graphics/PictureWriter.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace zav::test {
namespace {

// Three stacked cells: normal, hover, pressed.
std::vector<uint8_t> ButtonBitmap(uint32_t colour)
{
    CBuffer image;
    (void)image.CreateBuffer(60, 90);
    image.Fill(colour | 0xFF000000);
    // Rows 0 to 29 keep the colour and rows 30 to 89 turn white, so a button under the pointer
    // looks different from one at rest. That is why the pointer is moved away before a screenshot.
    for (int y = 30; y < 90; ++y)
        for (int x = 0; x < 60; ++x)
            image.Set(x, y, 0xFFFFFFFF);
    return WriteBitmap24(image);
}

// The pictures and the ten-second music of both games.
std::filesystem::path MakeGameFiles(const std::string& work)
{
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    WriteGameFile(game / "GRP" / "bg.bmp", SolidBitmap(1280, 720, 0x304060));
    WriteGameFile(game / "GRP" / "ch.bmp", SolidBitmap(200, 300, 0xC08040));
    WriteGameFile(game / "GRP" / "frame.bmp", SolidBitmap(1280, 220, 0x202020));
    WriteGameFile(game / "GRP" / "qsave.bmp", ButtonBitmap(0x0000FF));
    WriteGameFile(game / "GRP" / "qload.bmp", ButtonBitmap(0x00FF00));
    WriteGameFile(game / "GRP" / "yes.bmp", ButtonBitmap(0xA03030));
    WriteGameFile(game / "GRP" / "no.bmp", ButtonBitmap(0x3030A0));
    WriteGameFile(game / "GRP" / "ov.bmp", SolidBitmap(1280, 720, 0xC0E0FF));
    WriteGameFile(game / "bgm" / "town.wav", WavFile(Tone(441, 22050, 1, 10.0), 22050, 1));
    return game;
}

// A framed window with the quick save and quick load buttons, a background
// and a sprite.
constexpr const char* kScene = "saveenable\n"
                               "loadenable\n"
                               "mode(1)\n"
                               "spr(4)\n"
                               "wnd(1)\n"
                               "wnd(0, SIZE, 1280, 220)\n"
                               "wnd(0, POS, 0, 500)\n"
                               "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                               "wnd(0, FRM, \"frame\", 0, 0)\n"
                               "wnd(0, BTN, \"qsave\", \"quicksave\", 1100, 10)\n"
                               "wnd(0, BTN, \"qload\", \"quickload\", 1180, 10)\n"
                               "bgon(\"bg\", 0, 0)\n"
                               "chon(1, \"ch\", 100, 50, 0, 0)\n"
                               "ud(0)\n";

std::string MakeGame(const std::string& work)
{
    const std::filesystem::path game = MakeGameFiles(work);
    WriteGameScript(game, std::string("::START\n"
                          "var %count\n"
                          "var $who\n"
                          "que(\"box\", 5)\n"
                          "enque(\"box\", 6)\n") +
                          kScene +
                          "btn(2)\n"
                          "gg(1)\n"
                          "gg(0, SIZE, 380, 12)\n"
                          "gg(0, POS, 450, 68)\n"
                          "gg(0, COLOR, 0xFFD36A)\n"
                          "gg(0, MAX, 100)\n"
                          "gg(0, PER, 40)\n"
                          "ggon(0, 0)\n"
                          "$who=\"花子\"\n"
                          // The page ends here, so that the ud(0) below does not
                          // cut into a page on show.
                          "最初のページです。\\f\n"
                          "btnset(0, \"yes\", 900, 150, \"はい\", 12, 4)\n"
                          "btnset(1, \"no\", 900, 200, \"いいえ\", 12, 4)\n"
                          "rbtn(7)\n"
                          "ud(0)\n"
                          "bgmon(\"town\", 0)\n"
                          "^gsb(START.SUB)\n"
                          "戻ってきました。\n"
                          "btnenable(0)\n"
                          "取り消しの後です。\n"
                          ":IDLE\n"
                          "wait(1000)\n"
                          "^jp(IDLE)\n"
                          "::SUB\n"
                          "^wh(%count<2)\n"
                          "%count+=1\n"
                          "gg(0, PER, 70)\n"
                          "ggon(0, 0)\n"
                          "ループの中の行です。\n"
                          "^endw\n"
                          "どちらにしますか\n"
                          "/はい/いいえ//\n"
                          "%count+=10\n"
                          "選んだ後の行です。\n"
                          "^ret\n"
                          "::END\n");
    return game.string();
}

// The scene with the continuous effects and music played once, set up
// after the first page; a later line stops the effects.
std::string MakeEffectsGame(const std::string& work)
{
    const std::filesystem::path game = MakeGameFiles(work);
    WriteGameScript(game, std::string("::START\n") + kScene +
                              "最初のページです。\n"
                              "bgmon(\"town\", 1)\n"
                              "filter(1, \"ov\", 4, 2)\n"
                              "raster(2)\n"
                              "fall(3)\n"
                              "効果の中の行です。\n"
                              "raster(0)\n"
                              "fall(0)\n"
                              "filter(0)\n"
                              "wait(1000)\n"
                              "効果の後の行です。\n"
                              ":IDLE\n"
                              "wait(1000)\n"
                              "^jp(IDLE)\n"
                              "::END\n");
    return game.string();
}

// The lines of the runner's output that print the state, without what a
// load does not keep: the clock, the backlog's history, the slot list, and
// how far into its file a sound plays (the music starts again).
std::vector<std::string> StateLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"state\"", 0) != 0 && line.rfind("{\"vars\"", 0) != 0)
            continue;
        line = std::regex_replace(line, std::regex("\"clock\":[0-9]+,"), "");
        line = std::regex_replace(line, std::regex("\"backlog\":\\{[^}]*\\},?"), "");
        line = std::regex_replace(line, std::regex(",?\"slots\":\\{[^}]*\\}"), "");
        line = std::regex_replace(line, std::regex(",\"position_ms\":[0-9]+"), "");
        lines.push_back(line);
    }
    return lines;
}

std::string ReadAll(const std::string& path)
{
    // Opened as binary so that the bytes of a picture arrive unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints what the comparison needs with the pointer away from the buttons.
constexpr const char* kLook = "move 640 100\nrun 300\nprint state\nprint vars\nshot SHOT\n";

std::string Look(const std::string& shot)
{
    // The match is case-sensitive, so only the capital SHOT is replaced and the command word
    // before it stays.
    return std::regex_replace(kLook, std::regex("SHOT"), shot);
}

void ExpectSameShot(const std::string& work, const std::string& saved, const std::string& loaded)
{
    EXPECT_TRUE(ReadAll(work + "/" + loaded) == ReadAll(work + "/" + saved))
        << work << ": " << saved << " and " << loaded << " differ";
}

// The loaded run's state, variables and screenshot equal the saved run's;
// both outputs are kept in `work` for a look after a failure.
void ExpectLoadedAsSaved(const std::string& work, const RunResult& saved, const RunResult& loaded)
{
    std::ofstream(work + "/saved.txt") << saved.output;
    std::ofstream(work + "/loaded.txt") << loaded.output;
    const std::vector<std::string> before = StateLines(saved.output);
    const std::vector<std::string> after = StateLines(loaded.output);
    ASSERT_EQ(before.size(), 2u) << saved.output;
    ASSERT_GE(after.size(), 2u) << loaded.output;
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    ExpectSameShot(work, "saved.png", "loaded.png");
}


TEST(SlotRoundTrip, PromptInsideACallAndALoopComesBackInAFreshRun)
{
    const std::string work = TestWorkDir("slot-round-trip-loop");
    const std::string game = MakeGame(work);
    const std::string saves = "--save-dir " + work + "/saves";

    const RunResult saved = RunScenario(game,
                                        "until wait=PND_FPROMPT within 3000\n"
                                        "click 640 300\n"
                                        "until page=ループの中の行です。 within 3000\n"
                                        "until wait=PND_PPROMPT within 3000\n" +
                                            Look("saved.png") +
                                            "click 1110 520\n"
                                            "run 100\n"
                                            "expect msgbox_count=0\n",
                                        work, saves);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(std::filesystem::file_size(work + "/saves/file101c.dat"), 705600u);

    const RunResult loaded = RunScenario(game,
                                         "until wait=PND_FPROMPT within 3000\n"
                                         "expect button:0=3\n"
                                         "expect channel:0=\n"
                                         "answer OK\n"
                                         "click 1190 520\n"
                                         "until msgbox=ロードします within 3000\n"
                                         "run 100\n"
                                         "until wait=PND_PPROMPT within 3000\n" +
                                             Look("loaded.png") +
                                             "click 640 300\n"
                                             "run 500\n"
                                             "expect var:count=2\n"
                                             "expect page=ループの中の行です。\n",
                                         work, saves);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    ExpectLoadedAsSaved(work, saved, loaded);
}

TEST(SlotRoundTrip, AnOpenChoiceComesBackAndCanBeTakenAndTheCallReturns)
{
    const std::string work = TestWorkDir("slot-round-trip-choice");
    const std::string game = MakeGame(work);
    const std::string saves = "--save-dir " + work + "/saves";

    const RunResult saved = RunScenario(game,
                                        "until wait=PND_FPROMPT within 3000\n"
                                        "click 640 300\nuntil page=ループ within 3000\nrun 200\n"
                                        "click 640 300\nrun 400\n"
                                        "click 640 300\nuntil page=どちら within 3000\nrun 200\n"
                                        "click 640 300\n"
                                        "until wait=PND_SLCT within 3000\n" +
                                            Look("saved.png") +
                                            "click 1110 520\n"
                                            "run 100\n",
                                        work, saves);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;

    const RunResult loaded = RunScenario(game,
                                         "until wait=PND_FPROMPT within 3000\n"
                                         "click 1190 520\n"
                                         "until wait=PND_SLCT within 3000\n" +
                                             Look("loaded.png") +
                                             "key Down\nrun 50\nkey Enter\n"
                                             "until page=選んだ後 within 3000\n"
                                             "expect var:reg=0\n"
                                             "expect var:count=12\n"
                                             "until wait=PND_PPROMPT within 3000\n"
                                             "click 640 300\n"
                                             "until page=戻ってきました。 within 3000\n"
                                             "until wait=PND_PPROMPT within 3000\n"
                                             "click 640 300\n"
                                             "until wait=PND_BUTTON within 3000\n"
                                             "rclick 640 300\n"
                                             "until page=取り消しの後 within 3000\n"
                                             "expect var:reg=7\n",
                                         work, saves);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    ExpectLoadedAsSaved(work, saved, loaded);
}

// A load starts the particles falling afresh, lets the wave grow again and
// fades the filter in again (they hold still while the load's cross-fade
// runs): the loaded run looks as long after the fade as the saved run
// looked after the effects began, and the screens match.
// Once the script has stopped the effects, the screens match again.
TEST(SlotRoundTrip, TheEffectsAndTheMusicPlayedOnceComeBackAndEndAsTheyWouldHave)
{
    const std::string work = TestWorkDir("slot-round-trip-effects");
    const std::string game = MakeEffectsGame(work);
    const std::string saves = "--save-dir " + work + "/saves";
    const std::string after = "until page=効果の後 within 8000\n"
                              "until wait=PND_PPROMPT within 3000\n"
                              "run 300\n";

    const RunResult saved = RunScenario(game,
                                        "until wait=PND_PPROMPT within 3000\n"
                                        "click 640 300\n"
                                        "until page=効果の中 within 3000\n"
                                        "until wait=PND_PPROMPT within 3000\n"
                                        "run 1000\n" +
                                            Look("saved.png") +
                                            "click 1110 520\n"
                                            "run 100\n"
                                            "click 640 300\n" +
                                            after + "shot after-saved.png\n",
                                        work, saves);
    ASSERT_EQ(saved.exitCode, 0) << saved.output;

    const RunResult loaded = RunScenario(game,
                                         "until wait=PND_PPROMPT within 3000\n"
                                         "expect filter=0\n"
                                         "expect channel:0=\n"
                                         "click 1190 520\n"
                                         "until msgbox=ロードします within 3000\n"
                                         "until wait=PND_PPROMPT within 3000\n"
                                         "run 1000\n" +
                                             Look("loaded.png") +
                                             "click 640 300\n" +
                                             after + "shot after-loaded.png\n",
                                         work, saves);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    ExpectLoadedAsSaved(work, saved, loaded);
    EXPECT_NE(StateLines(saved.output)[0].find("\"raster\":2,\"fall\":1,\"filter\":1"), std::string::npos)
        << saved.output;
    ExpectSameShot(work, "after-saved.png", "after-loaded.png");
}

} // namespace
} // namespace zav::test
