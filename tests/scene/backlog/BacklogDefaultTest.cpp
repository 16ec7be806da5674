// The backlog of a game that never configures it with wbl: played through
// zav-run and the screenshot read back, its lines must lie across the
// screen on the message font's grid, not stacked into one column.
#include "tests/support/GoldenImage.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace zav::test {
namespace {

// The backlog draws its entries in cyan.
bool IsEntryInk(uint32_t pixel)
{
    const int blue = pixel & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int red = (pixel >> 16) & 0xFF;
    return blue > 160 && green > 160 && red < 100;
}

TEST(BacklogDefault, WithoutWblTheLinesAreReadableAcrossTheScreen)
{
    const std::string work = TestWorkDir("backlog-default");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    WriteGameScript(game, "::START\n"
                          "mode(1)\n"
                          "wnd(1)\n"
                          "wnd(0, SIZE, 1280, 200)\n"
                          "wnd(0, POS, 0, 520)\n"
                          "wnd(0, TXT, 40, 30, 24, 24, 3, 48)\n"
                          "あいうえおかきくけこさしすせそたちつてとなにぬねの\n"
                          "はひふへほまみむめもやゆよらりるれろわをん\n"
                          "\n"
                          "二頁目の行\n"
                          "\n"
                          ":IDLE\n"
                          "wait(1000)\n"
                          "^jp(IDLE)\n"
                          "::END\n");
    const auto result = RunScenario(game.string(),
                                    "until wait=PND_FPROMPT within 3000\n"
                                    "click 100 100\n"
                                    "until page=二頁目 within 3000\n"
                                    "until wait=PND_FPROMPT within 3000\n"
                                    "wheel 1\n"
                                    "run 50\n"
                                    "expect wait=PND_BACKLOG\n"
                                    "shot backlog.png\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    CBuffer shot;
    ASSERT_TRUE(testing::ReadPng(work + "/backlog.png", shot));
    int left = shot.Width();
    int right = -1;
    std::set<int> inkRows;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (!IsEntryInk(shot.At(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            inkRows.insert(y);
        }
    }
    ASSERT_FALSE(inkRows.empty()) << "no backlog text drawn";
    // 25 glyphs of 24 pixels from the page's left margin of 30.
    EXPECT_LT(left, 40);
    EXPECT_GT(right, 30 + 24 * 24);
    // Two entries on separate lines: the ink falls into bands at least one
    // glyph height apart.
    int bands = 1;
    for (auto it = std::next(inkRows.begin()); it != inkRows.end(); ++it)
        bands += *it - *std::prev(it) > 4 ? 1 : 0;
    EXPECT_GE(bands, 2);
    EXPECT_GE(*inkRows.rbegin() - *inkRows.begin(), 24 + 20);
}

} // namespace
} // namespace zav::test
