// Sprites in the running engine: a game folder with generated pictures is
// played through zav-run and the presented frame is read back.
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zav::test {
namespace {

// Plays a script through the real runner and reads pixels at two moments, before and after a chon
// whose picture does not exist.
TEST(SpriteScenario, CentredSpriteShowsAfterUdAndAMissingPictureKeepsTheOldOne)
{
    const std::string work = TestWorkDir("sprite-scenario");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    // 201 pixels wide, anchored at its middle: CENTER puts its left edge at
    // 640 - 100 = 540.
    WriteGameFile(game / "GRP" / "c201.bmp", SolidBitmap(201, 50, 0x00FF00));
    WriteGameFile(game / "GRP" / "back.bmp", SolidBitmap(1280, 720, 0x000080));
    // ch sets the anchor of all sprites before chon uses it. The closing loop keeps the script
    // alive, so the frame can still be read after the last ud.
    WriteGameScript(game, "::START\n"
                      "spr(4)\n"
                      "ch(-1, PNT, 1)\n"
                      "bgon(\"back\", 0, 0)\n"
                      "chon(1, \"c201\", CENTER, 100, 0, 0)\n"
                      "ud(0)\n"
                      "wait(200)\n"
                      "chon(1, \"missing\", CENTER, 100, 0, 0)\n"
                      "ud(0)\n"
                      ":IDLE\n"
                      "wait(1000)\n"
                      "^jp(IDLE)\n"
                      "::END\n");
    // The first run stops at 150, within the script's wait of 200; 300 more leads past the failing
    // chon and the second ud. The sprite covers columns 540 to 740 and ends at row 100 + 50 - 1 =
    // 149, so 539 and 741 must show the background.
    const auto result = RunScenario(game.string(),
                                    "run 150\n"
                                    "pixel 540 100\npixel 539 100\npixel 740 149\npixel 741 149\n"
                                    "run 300\n"
                                    "pixel 540 100\n"
                                    "expect sprite:1=c201.bmp\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string green = R"("rgb":"#00FF00")";
    const std::string back = R"("rgb":"#000080")";
    EXPECT_NE(result.output.find(R"({"pixel":[540,100],)" + green), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"({"pixel":[539,100],)" + back), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"({"pixel":[740,149],)" + green), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"({"pixel":[741,149],)" + back), std::string::npos) << result.output;
    // The failed load told the player and left the first picture showing.
    EXPECT_NE(result.output.find("\"msgbox\""), std::string::npos) << result.output;
    // The same pixel is printed twice, and a plain find would be satisfied by the first reading.
    // Comparing the last green record with the last record of any colour proves that the second
    // reading is green too.
    EXPECT_EQ(result.output.rfind(R"({"pixel":[540,100],)" + green), result.output.rfind(R"({"pixel":[540,100],)"));
}

TEST(SpriteScenario, FillShowsItsColour)
{
    const std::string work = TestWorkDir("sprite-fill");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    // No background or sprite is shown, so nothing can cover the fill colour.
    WriteGameScript(game, "::START\n"
                      "spr(2)\n"
                      "fill(255, 0, 0)\n"
                      "ud(0)\n"
                      ":IDLE\n"
                      "wait(1000)\n"
                      "^jp(IDLE)\n"
                      "::END\n");
    // The expect line checks the engine's reported state and the pixel line the presented frame,
    // so a colour that is stored but never drawn fails.
    const auto result = RunScenario(game.string(), "run 200\nexpect fill=#FF0000\npixel 10 10\n", work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(R"({"pixel":[10,10],"rgb":"#FF0000"})"), std::string::npos) << result.output;
}

} // namespace
} // namespace zav::test
