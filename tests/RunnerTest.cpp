/*
 * Runs short scenario texts through RunScenario against the game folder of the test data and
 * checks the exit code and the text that comes back. The tests cover exit codes 0, 1 and 2, the
 * confirmation boxes that quit raises, and whether two runs of one scenario agree. The screenshots
 * of the last test are read back from the work directories its runs were given.
 */
#include "RunnerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zav::test {
namespace {

const std::string kGame = std::string(ZAV_TEST_DATA_DIR) + "/scenarios/runner/game";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Runner, ExitCodesNameTheFailingLine)
{
    struct Row {
        const char* name;
        const char* scenario;
        int exitCode;
        const char* output;
    };
    const Row rows[] = {
        {"all checks met", "run 5\nexpect wait=PND_TIMER\n", 0, ""},
        {"failing until", "run 5\n\nuntil wait=PND_PPROMPT within 20\n", 1,
         R"({"fail":{"line":3,"command":"until wait=PND_PPROMPT within 20","why":"not met within 20 ms: )"},
        {"failing expect", "expect textmode!=Normal\n", 1, R"({"fail":{"line":1,"command":"expect textmode!=Normal")"},
        {"time runs out", "run 100000\n", 1, R"("why":"time ran out after 50 ms")"},
        {"malformed", "run 5\nfrobnicate\n", 2, ""},
        {"unknown key", "key Hyper\n", 2, ""},
        {"bad condition", "expect colour=red\n", 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The 50 ms limit stops "run 100000". The failing until ends before it, at 5 + 20 = 25 ms.
        const auto result = RunScenario(kGame, row.scenario, TestWorkDir("runner-exit"), "--max-ms 50");
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_NE(result.output.find(row.output), std::string::npos) << result.output;
    }
}

TEST(Runner, QuitAsksForConfirmationAndCancelKeepsRunning)
{
    // The scripted Cancel is used up by the first quit; the second has no scripted answer and its
    // box reports OK.
    const auto result = RunScenario(kGame, "answer Cancel\nquit\nrun 10\nexpect exited=false\nquit\nexpect exited=true\n",
                                    TestWorkDir("runner-quit"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "{\"msgbox\":{\"caption\":\"確認\",\"text\":\"終了してもよろしいですか？\",\"answer\":\"Cancel\"}}\n"
              "{\"msgbox\":{\"caption\":\"確認\",\"text\":\"終了してもよろしいですか？\",\"answer\":\"OK\"}}\n");
}

TEST(Runner, SameScenarioGivesIdenticalOutputAndScreenshots)
{
    const std::string scenario = "run 40\nclick 100 100\nprint state\npixel 5 5\nshot frame.png\nrun 7\nprint state\n";
    const std::string first = TestWorkDir("runner-det-1");
    const std::string second = TestWorkDir("runner-det-2");
    const auto a = RunScenario(kGame, scenario, first);
    const auto b = RunScenario(kGame, scenario, second);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
    EXPECT_NE(a.output.find("\"clock\":"), std::string::npos);
    const std::string shotA = ReadAll(first + "/frame.png");
    // ReadAll gives an empty string for a file it cannot open, so two missing screenshots would
    // compare equal without this check.
    EXPECT_FALSE(shotA.empty());
    EXPECT_EQ(shotA, ReadAll(second + "/frame.png"));
}

} // namespace
} // namespace zav::test
