// A quick save whose thumbnail cannot be written: the player is told, the
// quick slot keeps the save it had, and the save folder holds no staging or
// set-aside file afterwards.
#include "persistence/SaveSlots.h"
#include "tests/support/RunnerHarness.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zav::test {
namespace {

// A file that cannot be opened gives an empty vector and no error, so the caller has to check that
// its reference copy is not empty.
std::vector<uint8_t> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(QuickSaveFailure, AFolderWhereTheThumbnailGoesKeepsTheOldQuickSaveAndSaysSo)
{
    const std::string work = TestWorkDir("quick-save-failure");
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    const std::filesystem::path saves = std::filesystem::path(work) / "saves";
    // Quick load asks its question when the game has this picture. The second run waits for that
    // screen and clicks yes on it, so without the picture its script would stall.
    WriteGameFile(game / "GRP" / std::string(screens::ConfirmPartsName(screens::ConfirmKind::QuickLoad)),
                  screens::test::PartsPicture());
    WriteQuickSaveGame(game, "一ページ目です。\n\n二ページ目です。\n");
    const std::string options = "--save-dir " + saves.string();
    // The window's quick buttons (60x30 cells) at (1110, 520) and (1190,
    // 520); the confirmation screen's yes at (576, 410).
    const RunResult first = RunScenario(game.string(),
                                        "until wait=PND_FPROMPT within 3000\n"
                                        "click 1110 520\nrun 100\n"
                                        "expect msgbox_count=0\n",
                                        work, options);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::filesystem::path save = saves / persistence::SlotFileName(persistence::kQuickSlot);
    const std::filesystem::path thumbnail = saves / persistence::ThumbnailFileName(persistence::kQuickSlot);
    // The bytes of the first page's save are the reference for the rest of the test.
    const std::vector<uint8_t> firstPage = Bytes(save);
    ASSERT_FALSE(firstPage.empty());
    ASSERT_TRUE(std::filesystem::remove(thumbnail));
    // A plain file cannot be renamed over a folder, and the file put inside keeps the folder from
    // being removed as an empty one. The thumbnail therefore fails while nothing stands in the way
    // of the save file itself.
    std::filesystem::create_directory(thumbnail);
    std::ofstream(thumbnail / "kept") << "a file of the player's";

    // A new game starts over the same save folder and tries its quick save from the second page.
    // Loading then has to lead back to the first page, which tells the old save from the new one.
    // The box count is still 1 at the end, so the load added no message.
    const RunResult second = RunScenario(game.string(),
                                         "until wait=PND_FPROMPT within 3000\n"
                                         "click 640 300\n"
                                         "until page=二ページ目 within 3000\n"
                                         "until wait=PND_PPROMPT within 3000\n"
                                         "click 1110 520\nrun 100\n"
                                         "expect msgbox=セーブに失敗しました。\n"
                                         "expect msgbox_count=1\n"
                                         // The quick slot still loads the first page.
                                         "click 1190 520\n"
                                         "until screen=confirm within 3000\n"
                                         "run 200\n"
                                         "click 576 410\n"
                                         "until screen=none within 3000\n"
                                         "run 800\n"
                                         "expect page=一ページ目\n"
                                         "expect msgbox_count=1\n",
                                         work, options);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    // A new save beside the old thumbnail entry would be a half-replaced slot, so the save has to
    // be byte for byte that of the first run.
    EXPECT_EQ(Bytes(save), firstPage);
    EXPECT_TRUE(std::filesystem::is_directory(thumbnail));
    // A leftover .new would be a staged file and a leftover .old one set aside; either would mean
    // that the failed save was not fully undone.
    for (const auto& entry : std::filesystem::directory_iterator(saves)) {
        const std::string extension = entry.path().extension().string();
        EXPECT_TRUE(extension != ".new" && extension != ".old") << entry.path();
    }
}

} // namespace
} // namespace zav::test
