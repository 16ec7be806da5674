// The speaker of the line on show is saved with the slot (the name label
// itself is already empty at the prompt, the quoted speech having closed)
// and comes back with the page after a load: the backlog's entry of the
// restored page carries the name.
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace zav::test {
namespace {

std::string MakeGame(const std::string& work)
{
    const std::filesystem::path game = std::filesystem::path(work) / "game";
    WriteQuickSaveGame(game, "[太郎]「こんにちは」\n[花子]「さようなら」\n");
    return game.string();
}

// The lines of the runner's output that list the backlog.
std::vector<std::string> BacklogListings(const std::string& output)
{
    std::vector<std::string> listings;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"backlog\":", 0) == 0)
            listings.push_back(line);
    }
    return listings;
}

TEST(SpeakerAfterLoad, TheRestoredPageKeepsItsSpeakerInTheBacklog)
{
    const std::string work = TestWorkDir("speaker-after-load");
    const std::string game = MakeGame(work);
    const RunResult run = RunScenario(game,
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "expect name_label=\n"
                                      "click 1110 520\n"
                                      "run 100\n"
                                      "expect msgbox_count=0\n"
                                      "click 640 300\n"
                                      "until page=さようなら within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "click 1190 520\n"
                                      "until msgbox=ロードします within 3000\n"
                                      "until wait=PND_PPROMPT within 3000\n"
                                      "expect page=こんにちは\n"
                                      "print backlog\n",
                                      work, "--save-dir " + work + "/saves");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> listings = BacklogListings(run.output);
    ASSERT_EQ(listings.size(), 1u) << run.output;
    // One entry: the page of the save, with its speaker.
    EXPECT_NE(listings[0].find("\"text\":\"[太郎]「こんにちは」"), std::string::npos) << listings[0];
    EXPECT_EQ(listings[0].find("花子"), std::string::npos) << listings[0];
    EXPECT_EQ(listings[0].find("},{"), std::string::npos) << listings[0];
}

} // namespace
} // namespace zav::test
