#include "script/CommandTable.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    for (int number = 0; number < kCommandCount - 1; ++number) {
        const std::string name(table.Name(number));
        ArgumentBuffers args;
        LineCursor rest;
        table.Run(number, f.ctx, rest, args);
        const bool quiet = f.TakeBoxes().empty();
        if (name == "dummy") {
            EXPECT_TRUE(quiet) << "number " << number;
            ++dummies;
        } else if (quiet) {
            silent.insert(name);
        }
    }
    EXPECT_EQ(silent, noOps);
    EXPECT_GT(dummies, 0);
    EXPECT_EQ(table.Name(kCommandCount - 1), "");
}

} // namespace
} // namespace zav::script
