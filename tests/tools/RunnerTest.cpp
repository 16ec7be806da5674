/*
 * Runs short scenarios through RunScenario and checks the exit code, both output streams and the
 * picture files left in the work folder. In these tests 0 means that the scenario ran to its end
 * with its checks met, 1 that a check failed or time ran out, and 2 that the command line, the
 * scenario or the save folder was refused. TestWorkDir supplies the folder for a run, and pictures
 * named in a scenario are read back from there. Some tests write or lock something first, and that
 * has to be in place before RunScenario is called.
 */
#include "tests/support/GoldenImage.h"
#include "tests/support/RunnerHarness.h"

#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace zav::test {
namespace {

const std::string kGame = std::string(ZAV_TEST_DATA_DIR) + "/scenarios/runner/game";

// A file that cannot be opened gives an empty string and no error, so a caller comparing two files
// must also check that one is not empty.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Runner, ExitCodesNameTheFailingLine)
{
    // A failed check is reported on standard output; a scenario error on
    // standard error, with its line, before anything runs.
    struct Row {
        const char* name;
        const char* scenario;
        int exitCode;
        const char* output; // contained in standard output; "" means none at all
        const char* error;  // contained in standard error; "" means none at all
    };
    const Row rows[] = {
        {"all checks met", "run 5\nexpect wait=PND_TIMER\n", 0, "", ""},
        {"failing until", "run 5\n\nuntil wait=PND_PPROMPT within 20\n", 1,
         R"({"fail":{"line":3,"command":"until wait=PND_PPROMPT within 20","why":"not met within 20 ms: )", ""},
        {"failing expect", "expect textmode!=Normal\n", 1, R"({"fail":{"line":1,"command":"expect textmode!=Normal")",
         ""},
        {"time runs out", "run 100000\n", 1, R"("why":"time ran out after 50 ms")", ""},
        {"malformed", "run 5\nfrobnicate\n", 2, "", "scenario.scn:2: unknown command 'frobnicate'"},
        {"unknown key", "key Hyper\n", 2, "", "scenario.scn:1: unknown key 'Hyper'"},
        {"bad condition", "expect colour=red\n", 2, "", "scenario.scn:1: unknown condition key 'colour'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = RunScenario(kGame, row.scenario, TestWorkDir("runner-exit"), "--max-ms 50");
        EXPECT_EQ(result.exitCode, row.exitCode);
        // The empty string needs its own branch: find("") succeeds on every text, so a plain
        // search would accept unwanted output.
        if (*row.output)
            EXPECT_NE(result.output.find(row.output), std::string::npos) << result.output;
        else
            EXPECT_EQ(result.output, "");
        if (*row.error)
            EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
        else
            EXPECT_EQ(result.error, "");
    }
}

TEST(Runner, ASaveFolderInUseIsRefusedWithTheReasonOnStandardError)
{
    const std::string work = TestWorkDir("runner-saves-in-use");
    const std::string saves = work + "/save";
    std::filesystem::create_directories(saves);
    // Must stay in scope until the run is over, since it stands for the other engine holding the
    // folder.
    platform::InstanceLock other;
    // Fatal on purpose: without the lock the run would simply start, and the checks below would
    // say nothing about refusal.
    ASSERT_EQ(other.Acquire(platform::InstanceLock::PathFor(saves)).outcome, platform::LockOutcome::Taken);
    const auto result =
        RunScenario(kGame, "run 5\n", work, "--max-ms 50 --save-dir '" + saves + "'");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "");
    // The lock is taken by this test process, so the process number in the message has to be our
    // own.
    EXPECT_EQ(result.error, "zav-run: the save folder " + saves + " is in use by another engine (process " +
                                std::to_string(::getpid()) + ")\n");
}

TEST(Runner, AScriptLoopingWithoutAWaitIsBoundedInRealTime)
{
    // Every engine millisecond of this loop costs real time: the run ends
    // on the real clock long before the engine's budget.
    const std::string work = TestWorkDir("runner-busy-loop");
    WriteGameScript(std::filesystem::path(work) / "game", "::START\n^wh(1==1)\n^endw\n::END\n");
    // The scenario and the engine budget both ask for 100000000 ms, which leaves the one real
    // second as the limit that is reached first.
    const auto result = RunScenario(work + "/game", "run 100000000\n", work, "--max-ms 100000000 --max-real-s 1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(R"("why":"real time ran out after 1 s")"), std::string::npos) << result.output;
}

TEST(Runner, UsageErrorsPrintTheUsage)
{
    // No scenario, an unknown option, a bad number: nothing runs.
    for (const char* options : {"--frobnicate", "--max-ms ten", "--seed"}) {
        SCOPED_TRACE(options);
        const auto result = RunScenario(kGame, "run 5\n", TestWorkDir("runner-usage"), options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.output, "");
        // Only the start of the usage text is compared, so options listed after --save-dir can
        // change freely.
        EXPECT_NE(result.error.find("usage: zav-run [--save-dir DIR]"), std::string::npos) << result.error;
    }
}

TEST(Runner, AnEmptyPageValueAsksForAnEmptyPage)
{
    const std::string title = std::string(ZAV_TEST_DATA_DIR) + "/scenarios/title/game";
    // At the start no page is shown yet, so the empty value matches.
    const auto empty = RunScenario(title, "expect page=\nexpect msgbox_count=0\n", TestWorkDir("runner-page"));
    EXPECT_EQ(empty.exitCode, 0) << empty.output;
    const auto shown = RunScenario(title, "until page=一ページ目\nexpect page=\n", TestWorkDir("runner-page"));
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_NE(shown.output.find(R"({"fail":{"line":2,"command":"expect page=")"), std::string::npos) << shown.output;
}

TEST(Runner, QuitAsksForConfirmationAndCancelKeepsRunning)
{
    // The Cancel answer serves one question only; the second quit has none prepared and gets OK.
    // The run between them shows that the engine still accepts time after the cancelled quit.
    const auto result = RunScenario(kGame, "answer Cancel\nquit\nrun 10\nexpect exited=false\nquit\nexpect exited=true\n",
                                    TestWorkDir("runner-quit"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "{\"msgbox\":{\"caption\":\"確認\",\"text\":\"終了してもよろしいですか？\",\"answer\":\"Cancel\"}}\n"
              "{\"msgbox\":{\"caption\":\"確認\",\"text\":\"終了してもよろしいですか？\",\"answer\":\"OK\"}}\n");
}

TEST(Runner, PixelShotAndLayerShowThePresentedFrame)
{
    // The title test game's text box: 0x102040 at the window opacity of
    // 70 % over black, each channel rounded down: 0x0B, 0x16, 0x2C.
    const std::string title = std::string(ZAV_TEST_DATA_DIR) + "/scenarios/title/game";
    const std::string dir = TestWorkDir("runner-pixel");
    const auto result = RunScenario(title,
                                    "until wait=PND_FPROMPT\npixel 5 5\npixel 1270 715\nshot frame.png\n"
                                    "layer DisplayLayer display.png\nprint var reg\n",
                                    dir);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    // Blue is the channel that proves rounding down: 64 * 0.7 = 44.8 gives 0x2C, where rounding to
    // nearest would give 0x2D. Red (11.2) and green (22.4) come out the same either way.
    EXPECT_EQ(result.output, "{\"pixel\":[5,5],\"rgb\":\"#000000\"}\n"
                             "{\"pixel\":[1270,715],\"rgb\":\"#0B162C\"}\n"
                             "{\"var\":{\"name\":\"reg\",\"kind\":\"$\",\"value\":\"\"}}\n");
    for (const char* file : {"/frame.png", "/display.png"}) {
        SCOPED_TRACE(file);
        CBuffer picture;
        ASSERT_TRUE(testing::ReadPng(dir + file, picture));
        ASSERT_EQ(picture.Width(), 1280);
        ASSERT_EQ(picture.Height(), 720);
        // At returns alpha in the top byte, so the opaque #0B162C printed above reads back as
        // 0xFF0B162C.
        EXPECT_EQ(picture.At(5, 5), 0xFF000000u);
        EXPECT_EQ(picture.At(1270, 715), 0xFF0B162Cu);
    }
}

TEST(Runner, SameScenarioGivesIdenticalOutputAndScreenshots)
{
    const std::string scenario = "run 40\nclick 100 100\nprint state\npixel 5 5\nshot frame.png\nrun 7\nprint state\n";
    // Both runs write frame.png, so they need separate folders or the second would overwrite the
    // first.
    const std::string first = TestWorkDir("runner-det-1");
    const std::string second = TestWorkDir("runner-det-2");
    const auto a = RunScenario(kGame, scenario, first);
    const auto b = RunScenario(kGame, scenario, second);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
    // Makes sure that the compared output really holds the engine's clock; two empty outputs would
    // be equal as well.
    EXPECT_NE(a.output.find("\"clock\":"), std::string::npos);
    const std::string shotA = ReadAll(first + "/frame.png");
    EXPECT_FALSE(shotA.empty());
    EXPECT_EQ(shotA, ReadAll(second + "/frame.png"));
}

} // namespace
} // namespace zav::test
