/*
 * Checks the table that links command numbers, names, flags and handlers. Handlers are registered
 * by name and run by number, and StartupFaults lists refused registrations and commands with work
 * to do that have no handler. The tests build a fresh table, so nothing registered in one reaches
 * another, and tell from message boxes or a captured variable what a command did.
 */
#include "script/CommandTable.h"
#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace zav::script {
namespace {

TEST(CommandTable, ExactlyTheListedCommandsDoNothingByDesign)
{
    // Before any subsystem registers, a command with work to do says it is
    // not there yet; only these run silently. A real command added to the
    // no-op list would run silently too, and fail here.
    const std::set<std::string> noOps = {
        "nop",    "pick",   "insp",  "delp",    "swap",  "menu",  "snap",  "set",   "layer",
        "msg",    "call",   "ret",   "save",    "load",  "anm",   "ss",    "bgm",   "env",
        "se",     "print",  "slct",  "ofs",     "scroll", "move", "udwait", "ssset", "ssreset",
        "sson",   "ssoff",  "anmon", "anmoff",  "anmenable", "anmdisable",
    };
    CommandTable table;
    test::ScriptFixture f;
    std::set<std::string> silent;
    int dummies = 0;
    // Stops before the last number, whose empty name marks the end and is checked separately
    // below.
    for (int number = 0; number < kCommandCount - 1; ++number) {
        const std::string name(table.Name(number));
        ArgumentBuffers args;
        LineCursor rest;
        table.Run(number, f.ctx, rest, args);
        // Taking the boxes also empties them, so a message counts only against the command that
        // has just run.
        const bool quiet = f.TakeBoxes().empty();
        // The name dummy is kept out of the set and counted instead, since it is not one of the
        // listed no-ops.
        if (name == "dummy") {
            EXPECT_TRUE(quiet) << "number " << number;
            ++dummies;
        } else if (quiet) {
            silent.insert(name);
        }
    }
    // Equality works both ways: a listed command that shows a message fails here just like an
    // unlisted one that stays silent.
    EXPECT_EQ(silent, noOps);
    EXPECT_GT(dummies, 0);
    EXPECT_EQ(table.Name(kCommandCount - 1), "");
}

TEST(CommandTable, ARegistrationUnderAWrongNameIsRefusedWithAMessage)
{
    struct Row {
        const char* name;
        const char* registered;
        const char* fault;
    };
    // Names are matched with case. The first three rows count as unknown names, while nop is known
    // but may not have a handler, hence its different message.
    const Row rows[] = {
        {"misspelt", "wndonn", "コマンド wndonn の処理を登録できません（その名前のコマンドはありません）。"},
        {"another case", "WndOn", "コマンド WndOn の処理を登録できません（その名前のコマンドはありません）。"},
        {"a dummy number", "dummy", "コマンド dummy の処理を登録できません（その名前のコマンドはありません）。"},
        {"a named no-op", "nop", "コマンド nop は何もしないコマンドです。処理は登録できません。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandTable table;
        bool ran = false;
        table.Register(row.registered, [&ran](ScriptContext&, LineCursor&, ArgumentBuffers&) { ran = true; });
        const std::vector<std::string> faults = table.StartupFaults();
        ASSERT_FALSE(faults.empty());
        // Commands without a handler are reported as well, so the list holds more than this one
        // fault and the order matters.
        EXPECT_EQ(faults.front(), row.fault) << "a refused registration comes first";
        // Nothing was installed under a neighbouring command either.
        test::ScriptFixture f;
        // Runs every number, the nameless last one included, because a refused handler could
        // otherwise sit unnoticed under another command.
        for (int number = 0; number < kCommandCount; ++number) {
            ArgumentBuffers args;
            LineCursor rest;
            table.Run(number, f.ctx, rest, args);
        }
        EXPECT_FALSE(ran);
    }
}

TEST(CommandTable, StartUpNeedsAHandlerForEveryCommandWithWorkToDo)
{
    CommandTable table;
    const std::vector<std::string> unhandled = table.StartupFaults();
    EXPECT_NE(std::find(unhandled.begin(), unhandled.end(), "コマンド wndon の処理が登録されていません。"),
              unhandled.end());
    int calls = 0;
    const auto count = [&calls](ScriptContext&, LineCursor&, ArgumentBuffers&) { ++calls; };
    for (const CommandSpec& spec : CommandSpecs()) {
        const std::string line = "コマンド " + std::string(spec.name) + " の処理が登録されていません。";
        const bool named = std::find(unhandled.begin(), unhandled.end(), line) != unhandled.end();
        // A row must be reported exactly when it is not marked as a no-op. Registering for the
        // reported ones alone then has to empty the list, as checked after the loop.
        EXPECT_EQ(named, !spec.Has(kCommandNoOp)) << spec.name;
        if (named)
            table.Register(spec.name, count);
    }
    EXPECT_TRUE(table.StartupFaults().empty());

    // A later handler replaces an earlier one.
    bool replaced = false;
    table.Register("wndon", [&replaced](ScriptContext&, LineCursor&, ArgumentBuffers&) { replaced = true; });
    test::ScriptFixture f;
    ArgumentBuffers args;
    LineCursor rest;
    table.Run(table.Find("wndon"), f.ctx, rest, args);
    EXPECT_TRUE(replaced);
    // The earlier handler for wndon must not run alongside the new one.
    EXPECT_EQ(calls, 0);
    // The name wnd is the beginning of wndon, yet it finds its own command, whose counting handler
    // was not replaced.
    table.Run(table.Find("wnd"), f.ctx, rest, args);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(table.StartupFaults().empty());
}

TEST(CommandTable, TheNamesAndMarksComeFromTheRows)
{
    CommandTable table;
    for (const CommandSpec& spec : CommandSpecs()) {
        SCOPED_TRACE(spec.name);
        // Going from name to number and back must give the same row, so no two rows may share a
        // name.
        EXPECT_EQ(table.Find(spec.name), spec.number);
        EXPECT_EQ(table.Name(spec.number), spec.name);
        EXPECT_EQ(table.Flags(spec.number), spec.flags);
    }
    const int dummy = table.Find("dummy");
    ASSERT_GE(dummy, 0);
    EXPECT_EQ(table.Flags(dummy), 0);
    EXPECT_EQ(table.Find(""), -1) << "number 255 ends the name search";
}

} // namespace
} // namespace zav::script
