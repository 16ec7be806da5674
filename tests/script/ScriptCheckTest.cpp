#include "script/ScriptCheck.h"

#include "../ScriptSourceFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zav::script {
namespace {

using zav::test::Sjis;

constexpr const char* kStart = "::START\n"
                               "var %a,$s\n"
                               "^jp(MISSING)\n"
                               "^jsb(SUB)\n"
                               "^go(OTHER.ENTRY)\n"
                               "^go(OTHER.NOPE)\n"
                               "^gsb(NOFILE)\n"
                               "^go(A+B)\n"
                               "^if(%a==1)\n"
                               "^endw\n"
                               "^brk\n"
                               "frob(1)\n"
                               "twice\n"
                               "%b=%a%2\n"
                               "$s=$t\n"
                               "あ\\sname\n"
                               "^zap\n"
                               ":SUB\n"
                               "^ret\n"
                               "::END\n";
constexpr const char* kOther = "^macro(\"twice\")\n%a+=1\n^wh(1==1)\n^endm\n::ENTRY\n^ret\n::END\n";
constexpr const char* kClean = "::START\nvar %i\n^wh(%i<3)\n%i+=1\n^endw\n^if(%i==3)\nはい\n^else\nいいえ\n^endi\n"
                               "^go(.START)\n::END\n";

struct Expected {
    int32_t line;
    std::string message;
};

TEST(ScriptCheck, FindsEachKindOfProblem)
{
    zav::test::MemoryScriptFiles files;
    files.loose["txt\\START.TXT"] = Sjis(kStart);
    files.loose["txt\\OTHER.TXT"] = Sjis(kOther);
    ScriptChecker checker(files, {"START", "OTHER"});
    checker.Check("START");
    checker.Check("OTHER");
    const std::vector<Expected> expected = {
        {3, "^jp target MISSING is not a local label of this section"},
        {6, "^go target label NOPE does not exist in OTHER"},
        {7, "^gsb target file NOFILE does not exist"},
        {8, "malformed ^go target"},
        {10, "^endw without ^wh"},
        {11, "^brk outside ^wh"},
        {12, "unknown command or macro frob"},
        {14, "%b is not declared by any var or def"},
        {15, "$t is not declared by any var or def"},
        {16, "$name is not declared by any var or def"},
        {17, "unknown keyword ^zap"},
        {9, "^if is never closed by ^endi"},
        {0, "macro twice: ^wh is never closed by ^endw"},
    };
    const auto& findings = checker.Findings();
    ASSERT_EQ(findings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].message);
        EXPECT_EQ(findings[i].line, expected[i].line);
        EXPECT_EQ(findings[i].message, expected[i].message);
        EXPECT_EQ(findings[i].file, i + 1 < expected.size() ? "txt/START.TXT" : "txt/OTHER.TXT");
    }
}

TEST(ScriptCheck, ACleanScriptPasses)
{
    zav::test::MemoryScriptFiles files;
    files.loose["txt\\CLEAN.TXT"] = Sjis(kClean);
    ScriptChecker checker(files, {"CLEAN"});
    checker.Check("CLEAN");
    EXPECT_TRUE(checker.Findings().empty());
    checker.Check("GONE");
    ASSERT_EQ(checker.Findings().size(), 1u);
    EXPECT_EQ(checker.Findings()[0].file, "GONE");
}

// The tool on a game folder: exit 1 with "file:line: message" lines, exit 0
// for a clean script.
TEST(ScriptCheck, TheToolReportsAndExits)
{
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(ZAV_BINARY_DIR) / "zav-scr";
    if (!fs::exists(tool))
        GTEST_SKIP() << "zav-scr is not built";
    const fs::path game = fs::path(::testing::TempDir()) / ("zav-scr-check-" + std::to_string(::getpid()));
    fs::create_directories(game / "txt");
    for (const auto& [name, text] : {std::pair{"START", kStart}, {"OTHER", kOther}, {"CLEAN", kClean}})
        std::ofstream(game / "txt" / (std::string(name) + ".TXT"), std::ios::binary) << Sjis(text);

    auto run = [&](const std::string& args, std::string& output) {
        const std::string command = "'" + tool.string() + "' check '" + game.string() + "' " + args + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), got);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    EXPECT_EQ(run("", output), 1);
    EXPECT_NE(output.find("txt/START.TXT:3: ^jp target MISSING is not a local label of this section\n"),
              std::string::npos);
    EXPECT_NE(output.find("txt/OTHER.TXT:0: macro twice: ^wh is never closed by ^endw\n"), std::string::npos);
    output.clear();
    EXPECT_EQ(run("CLEAN", output), 0);
    EXPECT_EQ(output, "");
    fs::remove_all(game);
}

} // namespace
} // namespace zav::script
