/*
 * Runs a short script for one frame, then asks the reporter for the interpreter's state in three
 * forms: JSON members, a text answer to a named condition, and a JSON listing of variables.
 */
#include "tests/script/InterpreterFixture.h"

#include "engine/ScriptStateReporter.h"

namespace zav::script::test {
namespace {

using Reporter = InterpreterFixture;

TEST_F(Reporter, StateConditionsAndListings)
{
    AddScript("START", "::START\nvar %n,$名前\n%n=7\n$名前=\"太郎\"\nque(\"q\",1)\nあ\n::END\n");
    globals.Variables().AddInt("Mode01", 1);
    interpreter.Start();
    Frame();
    zav::ScriptStateReporter reporter(interpreter, globals);

    JsonWriter state;
    // WriteState adds members only, so the caller opens and closes the object; WriteListing below
    // brings its own braces.
    state.BeginObject();
    reporter.WriteState(state);
    state.EndObject();
    EXPECT_EQ(state.Text(), R"({"file":"START","label":"START","block_label":"","line":6,"reg":{"kind":"$","value":""}})");

    EXPECT_EQ(reporter.ConditionValue("line"), "6");
    EXPECT_EQ(reporter.ConditionValue("var:n"), "7");
    EXPECT_EQ(reporter.ConditionValue("var:名前"), "太郎");
    EXPECT_EQ(reporter.ConditionValue("var:none"), "");
    // An undeclared variable answers with an empty string, while a condition the reporter has no
    // answer for gives nullopt.
    EXPECT_EQ(reporter.ConditionValue("wait"), std::nullopt);

    JsonWriter var;
    EXPECT_TRUE(reporter.WriteListing("var", "q", var));
    EXPECT_EQ(var.Text(), R"({"var":{"name":"q","kind":"*","value":null}})");
    JsonWriter list;
    EXPECT_TRUE(reporter.WriteListing("globals", "", list));
    EXPECT_EQ(list.Text(), R"({"globals":[{"name":"Mode01","kind":"%","value":1}]})");
    JsonWriter other;
    EXPECT_FALSE(reporter.WriteListing("backlog", "", other));
}

} // namespace
} // namespace zav::script::test
