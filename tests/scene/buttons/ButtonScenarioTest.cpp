// Screen buttons and a gauge in the running engine: a game folder with a
// generated three-cell button picture is played through zav-run, with the
// pointer, clicks, the cancel input and the cursor keys of a player.
#include "tests/support/RunnerHarness.h"

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zav::test {
namespace {

// 100 x 120: the normal cell red, the hover cell green, the pressed cell blue.
std::vector<uint8_t> ThreeCellButton()
{
    CBuffer image;
    // EXPECT stands here because a GoogleTest ASSERT leaves with a bare return, which does not
    // compile in a function that returns a vector.
    EXPECT_EQ(image.CreateBuffer(100, 120), 0);
    const uint32_t cells[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    // Integer division picks the cell: rows 0 to 39 give 0 (red), 40 to 79 give 1 (green) and 80
    // to 119 give 2 (blue). A taller picture would index past the three colours.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 100; ++x)
            image.Set(x, y, cells[y / 40]);
    return WriteBitmap24(image);
}

// A plain substring search that ignores position and repeats. Expected JSON must therefore match
// the runner's spelling and key order exactly, and one look must be told from another by its text
// alone.
bool Has(const std::string& output, const std::string& text)
{
    return output.find(text) != std::string::npos;
}

TEST(ButtonScenario, APlayerPointsPressesCancelsAndUsesTheKeys)
{
    const std::string work = TestWorkDir("button-scenario");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    // The picture has to be in GRP before the run starts, since the script names it as "b3" in
    // both btnset lines.
    WriteGameFile(game / "GRP" / "b3.bmp", ThreeCellButton());
    // The three variables start at -9, a value that none of the waits yields (0, 5 and 1), so a
    // result cannot be mistaken for the start value. rbtn(5) follows the first wait, which leaves
    // that wait without a cancel value. btnoff(-1) then hides both buttons before the fourth
    // btnenable, which must report that nothing can be pressed and go on. The IDLE loop keeps the
    // engine running for the last checks.
    WriteGameScript(game, "::START\n"
                      "var %first\n"
                      "var %second\n"
                      "var %third\n"
                      "%first=-9\n"
                      "%second=-9\n"
                      "%third=-9\n"
                      "mode(1)\n"
                      "spr(2)\n"
                      "fill(32, 64, 96)\n"
                      "btn(2)\n"
                      "btnset(0, \"b3\", 100, 100, \"OK\", 10, 5)\n"
                      "btnset(1, \"b3\", 300, 100)\n"
                      "gg(1)\n"
                      "gg(0, SIZE, 100, 10)\n"
                      "gg(0, POS, 10, 10)\n"
                      "gg(0, COLOR, 16711680)\n"
                      "gg(0, MAX, 200)\n"
                      "gg(0, PER, 50)\n"
                      "ggon(0)\n"
                      "ud(0)\n"
                      "btnenable(0)\n"
                      "%first=%reg\n"
                      "rbtn(5)\n"
                      "btnenable(0)\n"
                      "%second=%reg\n"
                      "btnenable(0)\n"
                      "%third=%reg\n"
                      "btnoff(-1)\n"
                      "btnenable(0)\n"
                      ":IDLE\n"
                      "wait(1000)\n"
                      "^jp(IDLE)\n"
                      "::END\n");
    // The state and the resting pixels are printed before the pointer moves. Each look at button 0
    // uses its own point, 150,120 then 151,121 then 152,122, because the output is searched as
    // text and a repeated point would not show which look gave which colour. Before the Down key
    // the pointer is put back on button 0, so that the key has a button to move on from.
    const auto result = RunScenario(game.string(),
                                    "until wait=PND_BUTTON within 3000\n"
                                    "print state\n"
                                    "pixel 150 120\n"
                                    "pixel 9 12\npixel 10 12\npixel 59 12\npixel 60 12\n"
                                    "move 150 120\nrun 50\n"
                                    "expect button:0=1\n"
                                    "pixel 151 121\n"
                                    // A cancel without rbtn does nothing.
                                    "rclick 600 600\nrun 50\n"
                                    "expect wait=PND_BUTTON\n"
                                    "move 150 120\nrun 50\n"
                                    "press left\nrun 50\n"
                                    "expect button:0=2\n"
                                    "pixel 152 122\n"
                                    "release left\n"
                                    "until var:first=0 within 1000\n"
                                    "print var reg\n"
                                    "until wait=PND_BUTTON within 1000\n"
                                    "rclick 600 600\n"
                                    "until var:second=5 within 1000\n"
                                    "until wait=PND_BUTTON within 1000\n"
                                    "move 150 120\nrun 50\n"
                                    "key Down\nrun 400\n"
                                    "expect button:1=1\n"
                                    "expect pointer=150,120\n"
                                    "key Enter\n"
                                    "until var:third=1 within 1000\n"
                                    "until msgbox=押せるボタンがない within 1000\n"
                                    "expect wait!=PND_BUTTON\n",
                                    work);
    // The checks below search for lines the scenario printed, so a failed run ends the test here
    // with its output.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string& out = result.output;
    EXPECT_TRUE(Has(out, R"("buttons":[{"index":0,"name":"b3.bmp","x":100,"y":100,"state":0,"caption":"OK","shown":true})"))
        << out;
    // The gauge reports the value and not the percentage: 50 percent of a maximum of 200 is stored
    // as 100.
    EXPECT_TRUE(Has(out, R"("gauges":[{"index":0,"x":10,"y":10,"width":100,"height":10,"max":200,"value":100,)"
                         R"("direction":0,"shown":true}])"))
        << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[150,120],"rgb":"#FF0000"})")) << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[151,121],"rgb":"#00FF00"})")) << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[152,122],"rgb":"#0000FF"})")) << out;
    // Half the value fills 50 of the 100 columns, x 10 to 59. The pixels just outside, 9 and 60,
    // keep the fill colour 32, 64, 96, which is 204060 in hex.
    EXPECT_TRUE(Has(out, R"({"pixel":[9,12],"rgb":"#204060"})")) << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[10,12],"rgb":"#FF0000"})")) << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[59,12],"rgb":"#FF0000"})")) << out;
    EXPECT_TRUE(Has(out, R"({"pixel":[60,12],"rgb":"#204060"})")) << out;
    // Releasing over button 0 leaves its index in reg, the same value the script copied to its
    // first variable.
    EXPECT_TRUE(Has(out, R"({"var":{"name":"reg","kind":"%","value":0}})")) << out;
}

} // namespace
} // namespace zav::test
