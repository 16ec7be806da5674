// The three files across runs of the engine: what one run stores, the next
// run reads back, and the runner prints the live settings and the stored
// globals.
#include "persistence/SystemDataFormat.h"
#include "tests/support/RunnerHarness.h"
#include "tests/persistence/SaveFolderFixture.h"

namespace zav::test {
namespace {

// Binary mode keeps the script's line ends as given. The stream is a temporary, closed at the end
// of its statement, so the script is complete before the runner starts.
void WriteGame(const std::string& folder, const std::string& start)
{
    std::filesystem::create_directories(folder + "/txt");
    std::ofstream(folder + "/txt/START.TXT", std::ios::binary) << start;
}

TEST(PersistenceRunner, GlobalsAndSettingsOutliveTheRun)
{
    const std::string work = TestWorkDir("persistence-runs");
    // Both games are given this one folder. The second script sets no globals, so those it prints
    // can only come from the first run's files.
    const std::string saves = work + "/saves";
    WriteGame(work + "/store", "::START\r\nglobal(%cg01,1)\r\nglobal($who,\"abc\")\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n");
    WriteGame(work + "/read", "::START\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n");

    const RunResult first = RunScenario(work + "/store", "run 100\n", work, "--save-dir " + saves);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The size on disk is the settings image plus the check record that follows it.
    EXPECT_EQ(std::filesystem::file_size(saves + "/system.dat"),
              persistence::kSystemDataSize + persistence::kFileCheckSize);
    EXPECT_TRUE(std::filesystem::exists(saves + "/readal.dat"));

    // A player's setting changed on disk between the runs.
    persistence::SystemSettings settings = persistence::SettingsDefaults();
    // Values to look for in the second run's output.
    settings.text.textSpeed = 1;
    settings.bgmAttenuation = 20;
    const std::vector<uint8_t> image = persistence::EncodeSystemData(settings);
    // Replaces the first run's file with the bare image, without a check record, which loads as a
    // file written before the record did.
    std::ofstream(saves + "/system.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));

    const RunResult second =
        RunScenario(work + "/read", "run 100\nprint globals\nprint state\n", work, "--save-dir " + saves);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Matched from the opening bracket to the closing one, so an extra, missing or reordered
    // global fails. The kinds are the signs used in the script: % for the integer, $ for the text.
    EXPECT_NE(second.output.find("{\"globals\":[{\"name\":\"cg01\",\"kind\":\"%\",\"value\":1},"
                                 "{\"name\":\"who\",\"kind\":\"$\",\"value\":\"abc\"}]}"),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("\"settings\":{\"DisplayMode\":0,\"BgmEnabled\":1,"), std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("\"BgmAttenuation\":20,"), std::string::npos);
    EXPECT_NE(second.output.find("\"TextSpeed\":1,"), std::string::npos);
    // The text speed is looked for under a second key too, so both places in the output must show
    // the loaded value.
    EXPECT_NE(second.output.find("\"text_speed\":1,"), std::string::npos);
    // Settings not changed above come back as well, with the font name readable as text in the
    // output.
    EXPECT_NE(second.output.find("\"FontFace\":\"ＭＳ ゴシック\",\"LineSpacing\":20,"), std::string::npos);
}

} // namespace
} // namespace zav::test
