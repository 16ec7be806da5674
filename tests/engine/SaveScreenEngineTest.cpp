// The save and load screen in the running engine, played through zav-run:
// Z opens it at a prompt, a row and yes save the game with the comment typed
// into the panel's box (CP932 at offset 80 of the slot file) and its
// thumbnail; X opens the load screen, whose row and yes restore the game as
// it was saved, fading in from the load screen's picture.
#include "base/Cp932.h"
#include "graphics/PngFile.h"
#include "platform/Files.h"
#include "tests/support/RunnerHarness.h"
#include "tests/screens/SaveScreenFixture.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Red behind the first page (where the game is saved), blue behind the
// second (where it is loaded); `between` runs between the two pages.
std::string MakeGame(const std::string& work, const std::string& between = "")
{
    const fs::path game = fs::path(work) / "game";
    WriteGameFile(game / "GRP" / "red.bmp", SolidBitmap(1280, 720, 0xFF0000));
    WriteGameFile(game / "GRP" / "blue.bmp", SolidBitmap(1280, 720, 0x0000FF));
    for (const char* prefix : {"save", "load"}) {
        WriteGameFile(game / "GRP" / (std::string(prefix) + "_bk.bmp"), SolidBitmap(1280, 720, 0x102030));
        WriteGameFile(game / "GRP" / (std::string(prefix) + "_cp.abm"), screens::test::SavePartsPicture());
        WriteGameFile(game / "GRP" / (std::string(prefix) + "_yn.abm"), screens::test::PartsPicture());
    }
    WriteGameScript(game, "::START\n"
                          "saveenable\n"
                          "loadenable\n"
                          "mode(1)\n"
                          "spr(2)\n"
                          "memo(\"赤い部屋\")\n"
                          "wnd(1)\n"
                          "wnd(0, SIZE, 1280, 220)\n"
                          "wnd(0, POS, 0, 500)\n"
                          "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                          "bgon(\"red\", 0, 0)\n"
                          "ud(0)\n"
                          "赤い部屋です。\n" +
                              between +
                          "bgon(\"blue\", 0, 0)\n"
                          "ud(0)\n"
                          "青い部屋です。\n"
                          ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    return game.string();
}

// The colours the runner printed for its "pixel" commands, as 0xRRGGBB.
std::vector<uint32_t> Pixels(const std::string& output)
{
    std::vector<uint32_t> pixels;
    const std::regex colour("\"rgb\":\"#([0-9A-F]{6})\"");
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (text.rfind("{\"pixel\"", 0) == 0 && std::regex_search(text, m, colour))
            pixels.push_back(static_cast<uint32_t>(std::stoul(m[1], nullptr, 16)));
    }
    return pixels;
}

// Pixels of `area` in the shot much brighter than the row beneath: text.
int TextPixels(const std::string& pngPath, const Rect& area)
{
    const auto bytes = platform::ReadFile(pngPath);
    if (!bytes)
        return -1;
    std::string error;
    const std::optional<CBuffer> shot = DecodePng(*bytes, error);
    if (!shot)
        return -1;
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += (shot->At(x, y) & 0xFF) > 0x80 ? 1 : 0;
    return count;
}

// Row 0 of the first page and the panel's yes.
constexpr const char* kRow0 = "944 124";
constexpr const char* kYes = "576 410";
// Where row 0's comment is drawn.
constexpr Rect kRow0Comment{664 + 110, 96 + 28, 664 + 560, 96 + 56};

TEST(SaveScreenEngine, AJapaneseCommentIsSavedAndTheLoadRestoresTheGameAsSaved)
{
    if (!HasJapaneseFont())
        GTEST_FAIL() << kJapaneseFontMissing;
    const std::string work = TestWorkDir("save-screen-engine");
    const std::string game = MakeGame(work);
    const std::string saves = work + "/saves";
    const RunResult run = RunScenario(game,
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "pixel 640 100\n"
                                      "key Z\n"
                                      "until screen=save within 2000\n"
                                      "run 100\n"
                                      "shot " + work + "/empty.png\n"
                                      "click " + std::string(kRow0) + "\n"
                                      "run 100\n"
                                      "type \"灯台の夜\"\n"
                                      "run 50\n"
                                      // Enter leaves the box, Enter again says yes.
                                      "key Enter\n"
                                      "run 50\n"
                                      "key Enter\n"
                                      "run 200\n"
                                      "expect screen=save\n"
                                      "expect msgbox_count=0\n"
                                      "key Space\n"
                                      "until screen=none within 2000\n"
                                      "pixel 640 100\n"
                                      // On to the blue page, then load the save.
                                      "click 640 300\n"
                                      "until page=青い部屋です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "key X\n"
                                      "until screen=load within 2000\n"
                                      "run 100\n"
                                      "shot " + work + "/load.png\n"
                                      "click " + std::string(kRow0) + "\n"
                                      "run 100\n"
                                      "click " + std::string(kYes) + "\n"
                                      "until screen=none within 2000\n"
                                      // The fade starts from the load screen's own picture.
                                      "pixel 640 20\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "expect page=赤い部屋です。\n"
                                      "pixel 640 100\n",
                                      work, "--save-dir " + saves);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;
    const std::vector<uint32_t> pixels = Pixels(run.output);
    ASSERT_EQ(pixels.size(), 4u) << run.output;
    EXPECT_EQ(pixels[0], 0xFF0000u) << "the red page before saving";
    EXPECT_EQ(pixels[1], 0xFF0000u) << "the game's picture is back after the save screen";
    EXPECT_EQ(pixels[2], 0x102030u) << "the load fades in from the load screen";
    EXPECT_EQ(pixels[3], 0xFF0000u) << "the saved page is restored";

    const auto file = platform::ReadFile(saves + "/" + persistence::SlotFileName(0));
    ASSERT_TRUE(file);
    const std::string comment = cp932::FromUtf8("灯台の夜");
    ASSERT_GE(file->size(), 112u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()) + 80, comment.size()), comment);
    EXPECT_EQ((*file)[80 + comment.size()], 0);
    const auto thumbnail = platform::ReadFile(saves + "/" + persistence::ThumbnailFileName(0));
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), persistence::kThumbnailBytes);
    // The thumbnail is the red game picture, not the save screen.
    EXPECT_EQ((*thumbnail)[2], 0xFF);
    EXPECT_EQ((*thumbnail)[0], 0x00);
    // Shown again when the load screen opens: row 0 carries its comment.
    EXPECT_EQ(TextPixels(work + "/empty.png", kRow0Comment), 0);
    EXPECT_GT(TextPixels(work + "/load.png", kRow0Comment), 40);
}

TEST(SaveScreenEngine, ASaveOnTheScreenOfAFloatLoadsAndTheStoryGoesOnAfterIt)
{
    const std::string work = TestWorkDir("save-screen-float");
    const std::string game = MakeGame(work, "float(1)\n");
    const RunResult run = RunScenario(game,
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "click 640 300\n"
                                      "until screen=save within 3000\n"
                                      "expect wait=PND_BUSY\n"
                                      "run 100\n"
                                      "click " + std::string(kRow0) + "\n"
                                      "run 100\n"
                                      "key Enter\n"
                                      "run 50\n"
                                      "key Enter\n"
                                      "run 200\n"
                                      "key Space\n"
                                      "until page=青い部屋です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "key X\n"
                                      "until screen=load within 2000\n"
                                      "run 100\n"
                                      "click " + std::string(kRow0) + "\n"
                                      "run 100\n"
                                      "click " + std::string(kYes) + "\n"
                                      "until screen=none within 2000\n"
                                      // The script goes on from the float, not held by it.
                                      "until page=青い部屋です。 within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "pixel 640 100\n",
                                      work, "--save-dir " + work + "/saves");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.error;
    const std::vector<uint32_t> pixels = Pixels(run.output);
    ASSERT_EQ(pixels.size(), 1u) << run.output;
    EXPECT_EQ(pixels[0], 0x0000FFu);
}

TEST(SaveScreenEngine, TypeWithoutAnEditBoxFails)
{
    const std::string work = TestWorkDir("save-screen-type");
    const std::string game = MakeGame(work);
    const RunResult run = RunScenario(game, "until wait=PND_PPROMPT within 3000\ntype \"x\"\n", work,
                                      "--save-dir " + work + "/saves");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE((run.output + run.error).find("no edit box is active"), std::string::npos);
}

} // namespace
} // namespace zav::test
