/*
 * Feeds small scripts to ScriptChecker and compares what it reports: message, file, line and
 * column. The tests in memory store CP932 text in MemoryScriptFiles, call Check for each script
 * and read Findings, a list that grows with each call; the test of ways through the game also
 * calls Finish after the last Check. Other tests write a game folder and run the zav-scr binary
 * through a shell, judging exit status and standard output. The last two build a script from the
 * command and keyword tables, so a row that the checker and the interpreter treat differently
 * shows up as a failure.
 */
#include "script/ScriptCheck.h"

#include "tests/script/ScriptSourceFakes.h"
#include "tests/script/ScriptTestSupport.h"
#include "platform/GameFiles.h"
#include "script/KeywordSpec.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
// Must stay free of warnings as well as errors, because the tool test expects empty output for it.
// Here mode(1) sets the play mode, %i is declared before its use, both blocks are closed, and the
// last ^go(.START) keeps the story from running into ::END.
constexpr const char* kClean = "::START\nmode(1)\nvar %i\n^wh(%i<3)\n%i+=1\n^endw\n^if(%i==3)\nはい\n^else\nいいえ\n^endi\n"
                               "^go(.START)\n::END\n";

// Holds no file name: the test works that out from the position of the row.
struct Expected {
    int32_t line;
    int32_t column;
    std::string message;
};

TEST(ScriptCheck, FindsEachKindOfProblemAtItsLineAndColumn)
{
    zav::test::MemoryScriptFiles files;
    // Scripts are stored under the backslash path that the loader asks for, while a finding shows
    // the same path with a forward slash.
    files.loose["txt\\START.TXT"] = Sjis(kStart);
    files.loose["txt\\OTHER.TXT"] = Sjis(kOther);
    // Both names are given at the start, so the jump to OTHER.ENTRY and the use of the macro twice
    // pass in START although OTHER is checked after it.
    ScriptChecker checker(files, {"START", "OTHER"});
    checker.Check("START");
    checker.Check("OTHER");
    const std::vector<Expected> expected = {
        {3, 5, "^jp target MISSING is not a local label of this section; no file of the game defines it"},
        {6, 5, "^go target label NOPE does not exist in OTHER; no file of the game defines it"},
        {7, 6, "^gsb target file NOFILE does not exist"},
        {8, 1, "malformed ^go target"},
        {10, 1, "^endw without ^wh"},
        {11, 1, "^brk outside ^wh"},
        {12, 1, "unknown command or macro frob (docs/script-reference.md lists them)"},
        {14, 1, "%b is not declared by any var or def"},
        {15, 4, "$t is not declared by any var or def"},
        {16, 1, "$name is not declared by any var or def"},
        {17, 1, "unknown keyword ^zap"},
        {9, 1, "^if is never closed by ^endi"},
        // The macro's lines keep the places they have in OTHER's file.
        {3, 1, "macro twice: ^wh is never closed by ^endw"},
    };
    const auto& findings = checker.Findings();
    // Stops the test on a wrong count, since the loop below indexes findings by the size of the
    // expected list.
    ASSERT_EQ(findings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].message);
        EXPECT_EQ(findings[i].line, expected[i].line);
        EXPECT_EQ(findings[i].column, expected[i].column);
        EXPECT_EQ(findings[i].message, expected[i].message);
        // Only the last of the 13 rows belongs to OTHER: indexes 0 to 11 give START.TXT and index
        // 12 gives OTHER.TXT. A further finding in OTHER would need this rule changed.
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
    // GONE is in neither the name list nor the stored files. With no path to show, the finding
    // carries the bare script name as its file, and it is the first entry because the clean script
    // added none.
    checker.Check("GONE");
    ASSERT_EQ(checker.Findings().size(), 1u);
    EXPECT_EQ(checker.Findings()[0].file, "GONE");
}

// A text line's variables are the names the line expands at run time: "\s"
// takes everything up to the next full-width character, escape or label, and
// inside a name label only a backslash with any letter names one.
TEST(ScriptCheck, TextVariablesAreTheNamesTheLineExpands)
{
    struct Row {
        const char* name;
        std::string line;
        // Compared with the messages of all findings, so an empty list means the line must cause
        // no finding of any kind.
        std::vector<std::string> undeclared;
    };
    const std::vector<Row> rows = {
        {"a plain name", Sjis("あ\\sname"), {"$name is not declared by any var or def"}},
        {"the argument runs past identifier characters", Sjis("あ\\sname-1い"),
         {"$name-1 is not declared by any var or def"}},
        {"a declared name", Sjis("あ\\sseen"), {}},
        {"an at sign in a label is text", Sjis("[@sname]あ"), {}},
        {"a backslash with any letter in a label", Sjis("[\\xwho]あ"), {"$who is not declared by any var or def"}},
        {"after the label escapes count again", Sjis("[名]あ@sthen"), {"$then is not declared by any var or def"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zav::test::MemoryScriptFiles files;
        files.loose["txt\\MAIN.TXT"] = "::START\nvar $seen\n" + row.line + "\n::END\n";
        ScriptChecker checker(files, {"MAIN"});
        checker.Check("MAIN");
        std::vector<std::string> messages;
        for (const CheckFinding& finding : checker.Findings())
            messages.push_back(finding.message);
        EXPECT_EQ(messages, row.undeclared);
    }
}

// The checks that look at the ways through the game: each row a game that
// triggers one and its twin that does not.
TEST(ScriptCheck, FlowChecksEachWithAGameThatTriggersItAndOneThatDoesNot)
{
    struct Row {
        const char* name;
        std::map<std::string, std::string> scripts; // base name -> text (UTF-8)
        std::vector<std::string> expected;          // "FILE:LINE: message"
    };
    const std::string head = "::START\nmode(1)\n";
    const std::vector<Row> rows = {
        {"text runs into ::END", {{"START", head + "はい\n\n::END\n"}},
         {"txt/START.TXT:3: the story can run past the last line of the script after this line: end it with ^jp, "
          "^go, ^ret, backtitle or exit"}},
        {"an ^if whose other way runs out",
         {{"START", head + "^if(%reg==1)\n^go(.START)\n^endi\n::END\n"}},
         {"txt/START.TXT:5: the story can run past the last line of the script after this line: end it with ^jp, "
          "^go, ^ret, backtitle or exit"}},
        {"ended by exit, ^ret, backtitle or a jump",
         {{"START", head + "はい\nexit\n::END\n"},
          {"LIB", "::A\n^ret\n::B\nbacktitle\n::C\n^go(START)\n::D\n:LOOP\n^jp(LOOP)\n::END\n"}},
         {}},
        {"a label no file defines", {{"START", head + "^go(LIB.NOWHERE)\n::END\n"}, {"LIB", "::START\n^ret\n::END\n"}},
         {"txt/START.TXT:3: ^go target label NOWHERE does not exist in LIB; no file of the game defines it"}},
        {"a label of another file", {{"START", head + "^jp(ENTRY)\n::END\n"}, {"LIB", "::ENTRY\n^ret\n::END\n"}},
         {"txt/START.TXT:3: ^jp target ENTRY is not a local label of this section (it is a label of LIB)"}},
        {"a variable declared only after the call that uses it",
         {{"START", head + "^gsb(LIB.USE)\n^gsb(LIB.INIT)\n^ret\n::END\n"},
          {"LIB", "::INIT\nvar %a\n^ret\n::USE\n%a = 1\nあ\\sb\n^ret\n::START\nvar $b\n^ret\n::END\n"}},
         {"txt/LIB.TXT:5: %a is used before any var or def declares it: no way from ::START of START to here "
          "passes one",
          "txt/LIB.TXT:6: $b is used before any var or def declares it: no way from ::START of START to here "
          "passes one"}},
        {"a local jump in a section only run into",
         {{"START", head + "::STORY\n:AGAIN\nはい\n\n^jp(AGAIN)\n::END\n"}},
         {"txt/START.TXT:7: ^jp target AGAIN is a local label of ::STORY, which the story only runs into from the "
          "line before: a jump looks in the section last jumped to, so go into this one with ^go(.STORY)"}},
        {"a local jump in a section jumped to",
         {{"START", head + "^go(.STORY)\n::STORY\n:AGAIN\nはい\n\n^jp(AGAIN)\n::END\n"}}, {}},
        {"declared on the way, in another file, in a loop or by a macro",
         {{"START", head + "^gsb(LIB.INIT)\n^gsb(LIB.USE)\ninit2\n%c = 1\n^ret\n::END\n"},
          {"LIB", "^macro(\"init2\")\nvar %c\n^endm\n::INIT\nvar %a\n^ret\n::USE\n%a = 1\n"
                  "^wh(%a < 3)\n^if(%a == 2)\n%b = 1\n^endi\nvar %b\n%a += 1\n^endw\n^ret\n::END\n"}},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zav::test::MemoryScriptFiles files;
        std::vector<std::string> names;
        // The map gives the names in sorted order, so LIB is checked before START however the row
        // lists them.
        for (const auto& [name, text] : row.scripts) {
            files.loose["txt\\" + name + ".TXT"] = Sjis(text);
            names.push_back(name);
        }
        ScriptChecker checker(files, names);
        for (const std::string& name : names)
            checker.Check(name);
        // Has to come after all the Check calls, since a way through the game crosses files:
        // whether a variable in LIB is declared in time depends on the calls in START.
        checker.Finish();
        // Each finding becomes one string without its column, which keeps the rows short; other
        // tests cover columns.
        std::vector<std::string> found;
        for (const CheckFinding& finding : checker.Findings())
            found.push_back(finding.file + ":" + std::to_string(finding.line) + ": " + finding.message);
        EXPECT_EQ(found, row.expected);
    }
}

namespace fs = std::filesystem;

// Runs `zav-scr check ARGS`; the exit status, standard output in `output`.
int RunCheckTool(const std::string& args, std::string& output)
{
    // The arguments reach the shell as they are, so callers put paths in single quotes. Standard
    // error is dropped, which leaves only what the tool prints as its result.
    const std::string command = "'" ZAV_BINARY_DIR "/zav-scr' check " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    size_t got = 0;
    // Appends to what the caller passed in, so a string used for a second run still holds the
    // first run's output unless it is cleared.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // The exit code has a meaning only after a normal exit. Any other end gives -1, which matches
    // neither of the statuses the tests expect, 0 and 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Deletes what an earlier run left and creates the folder again, empty. Each test passes a name of
// its own, because a shared name would let one test delete the files of another running beside it.
fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(ZAV_BINARY_DIR) / "test-work" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The tool on a game folder: one faulty script per row, each found at its
// line and column of the file, exit 1; a clean game passes silently.
TEST(ScriptCheck, TheToolPlacesEachFaultInTheAuthorsFile)
{
    struct Row {
        const char* what;
        std::string script; // the bytes of txt/START.TXT
        std::string expected;
    };
    const std::string head = "::START\r\nmode(1)\r\nspr(2)\r\nwnd(1)\r\n";
    // Places are counted in the file as written: MIDDLE is at column 18 with the two leading
    // spaces and the spaces after commas included. Columns count characters, not bytes, so the
    // half-width sign after three full-width characters is at 4, and the byte order mark takes no
    // column. The unclosed choice is placed at 8, just past its seven characters.
    const std::vector<Row> rows = {
        {"a constant that does not exist", Sjis(head + "  chon(1, \"pic\", MIDDLE, 0, 0, 0)\r\n::END\r\n"),
         "txt/START.TXT:5:18: error: named constant MIDDLE does not exist"},
        {"an unknown command", Sjis(head + "# a comment first\r\n\r\nfrob(1)\r\n::END\r\n"),
         "txt/START.TXT:7:1: error: unknown command or macro frob"},
        {"a missing picture", Sjis(head + "bgon(\"nothere\", 0, 0)\r\n::END\r\n"),
         "txt/START.TXT:5:6: error: the picture \"nothere\" is not in the game"},
        {"a missing movie", Sjis(head + "movie(\"op\", 0, 0)\r\n::END\r\n"),
         "txt/START.TXT:5:7: error: the movie \"op\" is not in the game"},
        {"a missing AVI movie", Sjis(head + "avi(\"ed\")\r\n::END\r\n"),
         "txt/START.TXT:5:5: error: the movie \"ed\" is not in the game"},
        {"a half-width character in text", Sjis(head + "あいう!\r\n::END\r\n"),
         "txt/START.TXT:5:4: error: [表示文字列が不正です。] あいう!: a text line holds only full-width"},
        {"a choice never closed", Sjis(head + "/はい/いいえ\r\n::NEXT\r\n::END\r\n"),
         "txt/START.TXT:5:8: error: [デバッグ] 選択肢が「//」で閉じられないまま次のラベルに達しました。"},
        {"a block never closed", Sjis(head + "var %a\r\n^if(%a==1)\r\nはい\r\n::END\r\n"),
         "txt/START.TXT:6:1: error: ^if is never closed by ^endi"},
        {"a UTF-8 file", head + "こんにちは\r\n::END\r\n",
         "txt/START.TXT:1:1: error: the file is UTF-8, but the engine reads Shift-JIS"},
        {"a UTF-8 file with the mark and a character CP932 lacks",
         "\xEF\xBB\xBF" + head + "こんにちは\r\nあい\xF0\x9F\x98\x80う\r\n::END\r\n",
         "txt/START.TXT:6:3: error: the character \"\xF0\x9F\x98\x80\" has no Shift-JIS (CP932) form"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path game = FreshFolder("zav-scr-check");
        fs::create_directories(game / "txt");
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the tool starts.
        std::ofstream(game / "txt" / "START.TXT", std::ios::binary) << row.script;
        std::string output;
        EXPECT_EQ(RunCheckTool("'" + game.string() + "'", output), 1);
        // Looks for a part of the output, since a row may give only the start of the message and
        // the tool may print other findings too.
        EXPECT_NE(output.find(game.string() + "/" + row.expected), std::string::npos) << output;
    }
}

// The checker reads scripts as the loader does: a script archive that is
// there but cannot be read is damaged, not missing.
TEST(ScriptCheck, ADamagedScriptArchiveIsDamagedNotMissing)
{
    const fs::path game = FreshFolder("zav-scr-check-archive");
    // The folder has no loose script, so the search for START gets as far as this archive, whose
    // content cannot be parsed.
    std::ofstream(game / "SCR.AOS", std::ios::binary) << "not an archive";
    platform::GameFiles files;
    files.Open(game.string());
    GameScriptFiles scripts(files);
    ScriptChecker checker(scripts, {"START"});
    checker.Check("START");
    ASSERT_EQ(checker.Findings().size(), 1u);
    // The finding is placed by archive and entry name, as there is no text file to point to.
    EXPECT_EQ(checker.Findings()[0].file, "SCR.AOS/START.SCR");
    EXPECT_EQ(checker.Findings()[0].message, "the compressed script is damaged");
    fs::remove_all(game);
}

TEST(ScriptCheck, TheToolWarnsWithoutFailing)
{
    const fs::path game = FreshFolder("zav-scr-check-warn");
    fs::create_directories(game / "txt");
    std::ofstream(game / "txt" / "START.TXT", std::ios::binary)
        << Sjis("::START\r\nsave(1)\r\nbout(500)\r\n::END\r\n");
    std::string output;
    EXPECT_EQ(RunCheckTool("'" + game.string() + "'", output), 0);
    for (const std::string expected : {"START.TXT:1:1: warning: no script sets the play mode",
                                       "START.TXT:2:1: warning: save does nothing in this engine"})
        EXPECT_NE(output.find(expected), std::string::npos) << output;

    // A clean game: nothing printed. The check also takes one source file
    // with the scripts beside it.
    std::ofstream(game / "txt" / "START.TXT", std::ios::binary) << Sjis(kClean);
    // Removes the warnings of the first run. The later runs go without it because each is expected
    // to print nothing.
    output.clear();
    EXPECT_EQ(RunCheckTool("'" + game.string() + "'", output), 0);
    EXPECT_EQ(output, "");
    // A UTF-8 source with the mark is read as the engine reads it.
    std::ofstream(game / "txt" / "START.TXT", std::ios::binary) << "\xEF\xBB\xBF" << kClean;
    // The byte order mark makes the difference: the same encoding without it is an error in the
    // test of faulty scripts.
    EXPECT_EQ(RunCheckTool("'" + game.string() + "'", output), 0);
    EXPECT_EQ(output, "");
    EXPECT_EQ(RunCheckTool("'" + (game / "txt" / "START.TXT").string() + "'", output), 0);
    EXPECT_EQ(output, "");
}

// The check and the interpreter read one table: the check says "does
// nothing" of exactly the commands a table without handlers runs without a
// word (the others say they are not there).
TEST(ScriptCheck, WarnsOfExactlyTheCommandsTheInterpreterRunsAsNoOps)
{
    // Puts each command name of the table on a line of its own, without arguments.
    std::string text = "::START\nmode(1)\n";
    for (const CommandSpec& spec : CommandSpecs())
        text += std::string(spec.name) + "\n";
    text += "::END\n";
    zav::test::MemoryScriptFiles files;
    files.loose["txt\\START.TXT"] = Sjis(text);
    ScriptChecker checker(files, {"START"});
    checker.Check("START");
    // The name is the message up to its first space, so "save does nothing in this engine" gives
    // save. Other findings are passed over.
    std::set<std::string> doNothing;
    for (const CheckFinding& finding : checker.Findings())
        if (finding.message.ends_with(" does nothing in this engine"))
            doNothing.insert(finding.message.substr(0, finding.message.find(' ')));

    // No handlers are registered, so a command either runs silently, as a no-op, or reports itself
    // in a message box.
    CommandTable table;
    test::ScriptFixture f;
    std::set<std::string> silent;
    for (const CommandSpec& spec : CommandSpecs()) {
        ArgumentBuffers args;
        LineCursor rest;
        table.Run(spec.number, f.ctx, rest, args);
        if (f.TakeBoxes().empty())
            silent.insert(std::string(spec.name));
    }
    EXPECT_EQ(doNothing, silent);
    // Two empty sets would be equal as well, and the comparison above would then prove nothing.
    EXPECT_FALSE(silent.empty());
}

// Every keyword the interpreter dispatches is one the check knows.
TEST(ScriptCheck, KnowsExactlyTheKeywordsOfTheTable)
{
    std::string text = "::START\nmode(1)\n";
    for (const KeywordSpec& spec : KeywordSpecs())
        text += "^" + std::string(spec.name) + "\n";
    // Two names that are not in the table, to show that unknown keywords are still reported.
    text += "^zap\n^endif\n::END\n";
    zav::test::MemoryScriptFiles files;
    files.loose["txt\\START.TXT"] = Sjis(text);
    ScriptChecker checker(files, {"START"});
    checker.Check("START");
    // Keywords without their arguments or partners can cause other findings, so only the messages
    // about unknown ones are kept, in line order.
    std::vector<std::string> unknown;
    for (const CheckFinding& finding : checker.Findings())
        if (finding.message.starts_with("unknown keyword"))
            unknown.push_back(finding.message);
    EXPECT_EQ(unknown, (std::vector<std::string>{"unknown keyword ^zap", "unknown keyword ^endif"}));
}

} // namespace
} // namespace zav::script
