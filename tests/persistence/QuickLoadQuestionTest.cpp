// Quick load asks on the confirmation screen when the game has its
// pictures: "no" leaves the game as it is, "yes" brings the quick save back.
#include "tests/support/RunnerHarness.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

TEST(QuickLoadQuestion, TheConfirmationScreenAsksAndOnlyYesLoads)
{
    const std::string work = TestWorkDir("quick-load-question");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    WriteGameFile(game / "GRP" / std::string(screens::ConfirmPartsName(screens::ConfirmKind::QuickLoad)),
                  screens::test::PartsPicture());
    WriteQuickSaveGame(game, "一ページ目です。\n\n二ページ目です。\n");
    const std::string saves = "--save-dir " + work + "/saves";
    // The window's quick buttons (60x30 cells) are clicked at (1110, 520) and
    // (1190, 520); the confirmation screen's yes and no here.
    const std::string yes = "click 576 410\n";
    const std::string no = "click 748 410\n";
    const RunResult run = RunScenario(game.string(),
                                      "until wait=PND_FPROMPT within 3000\n"
                                      "click 1110 520\nrun 100\n"
                                      "click 640 300\n"
                                      "until page=二ページ目 within 3000\n"
                                      "click 1190 520\n"
                                      "until screen=confirm within 3000\n"
                                      "run 200\n" +
                                          no +
                                          "until screen=none within 3000\n"
                                          "run 200\n"
                                          "expect page=二ページ目\n"
                                          "click 1190 520\n"
                                          "until screen=confirm within 3000\n"
                                          "run 200\n" +
                                          yes +
                                          "until screen=none within 3000\n"
                                          "run 800\n"
                                          "expect page=一ページ目\n"
                                          "expect msgbox_count=0\n",
                                      work, saves);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
} // namespace zav::test
