// A loose script saved as UTF-8 with the UTF-8 mark plays exactly as its
// Shift-JIS twin; what Shift-JIS cannot hold is reported by line and column.
#include "tests/support/RunnerHarness.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "# 名前と本文\n"
                                "::START\n"
                                "mode(1)\n"
                                "var $who\n"
                                "$who = \"小春\"\n"
                                "wnd(1)\n"
                                "wnd(0, SIZE, 1280, 220)\n"
                                "wnd(0, POS, 0, 500)\n"
                                "wnd(0, TXT, 20, 20, 24, 24, 6, 50)\n"
                                "[\\swho]「岬の灯台まで、あと少し。」\n"
                                "\n"
                                ":IDLE\n"
                                "wait(1000)\n"
                                "^jp(IDLE)\n"
                                "::END\n";

// Waits for the prompt after the text, then records state, backlog and picture, so that a
// difference in any of them shows up when two runs are compared.
constexpr const char* kScenario = "until wait=PND_FPROMPT within 5000\n"
                                  "print state\n"
                                  "print backlog\n"
                                  "shot frame.png\n";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Expects bare \n line ends: a \r already there is kept, and \r\n would become \r\r\n.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

void WriteUtf8Script(const fs::path& game, const std::string& utf8)
{
    fs::create_directories(game / "txt");
    // The mark has to be the very first bytes of the file, ahead of the script text.
    std::ofstream(game / "txt" / "START.TXT", std::ios::binary) << cp932::kUtf8Mark << WithCrLf(utf8);
}

TEST(Utf8Source, AMarkedUtf8ScriptPlaysLikeItsShiftJisTwin)
{
    const std::string work = TestWorkDir("utf8-twin");
    const fs::path sjisGame = fs::path(work) / "sjis";
    const fs::path utf8Game = fs::path(work) / "utf8";
    WriteGameScript(sjisGame, kScript);
    WriteUtf8Script(utf8Game, kScript);
    // One folder per run, since both scenarios save a frame.png.
    fs::create_directories(fs::path(work) / "a");
    fs::create_directories(fs::path(work) / "b");
    const RunResult sjis = RunScenario(sjisGame.string(), kScenario, work + "/a");
    const RunResult utf8 = RunScenario(utf8Game.string(), kScenario, work + "/b");
    ASSERT_EQ(sjis.exitCode, 0) << sjis.output;
    ASSERT_EQ(utf8.exitCode, 0) << utf8.output;
    EXPECT_NE(sjis.output.find("岬の灯台まで"), std::string::npos) << sjis.output;
    // Without this check two runs that both stopped at the same error box would also pass as
    // equal.
    EXPECT_EQ(sjis.output.find("msgbox"), std::string::npos) << sjis.output;
    EXPECT_EQ(utf8.output, sjis.output);
    const std::string shot = ReadAll(fs::path(work) / "a" / "frame.png");
    // ReadAll gives an empty string for a missing file, so two missing pictures would otherwise
    // compare as equal.
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(ReadAll(fs::path(work) / "b" / "frame.png"), shot);
}

TEST(Utf8Source, ACharacterShiftJisLacksIsReportedByLineAndColumnAndPlayGoesOn)
{
    const std::string work = TestWorkDir("utf8-unconvertible");
    const fs::path game = fs::path(work) / "game";
    std::string script = kScript;
    // Line 10, column 13: the emoji after 「岬の灯台 (the name label counts too).
    script.replace(script.find("まで"), 0, "\xF0\x9F\x98\x80");
    WriteUtf8Script(game, script);
    // One message box names the place, then play reaches the prompt with a single ？ in place of
    // the emoji. The page value is only part of the line, so it matches by containment.
    const RunResult result = RunScenario(game.string(),
                                         "until wait=PND_FPROMPT within 5000\n"
                                         "expect msgbox_count=1\n"
                                         "expect \"msgbox=10 行 13 文字目: 「\xF0\x9F\x98\x80」\"\n"
                                         "expect page=灯台？まで\n",
                                         work);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
} // namespace zav::test
