/*
 * Checks how the bracketed argument list of a script command becomes typed slots, and where the
 * cursor stands afterwards. Parse reads a line into the fixture's one ArgumentBuffers object and
 * keeps the text left over, so repeated calls also show that old slots are cleared. Faults appear
 * as message boxes, which the tests take from the script fixture.
 */
#include "script/ArgumentBuffers.h"

#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace zav::script {
namespace {

using test::Box;

class ArgumentList : public ::testing::Test {
protected:
    ArgumentList()
    {
        f.variables.AddInt("i", 7);
        f.variables.AddReal("r", 1.5f);
        f.variables.AddText("s", "text");
        f.variables.AddContainer("q");
    }
    void Parse(std::string_view line)
    {
        LineCursor cursor(line);
        ParseArgumentList(cursor, f.ctx, args);
        rest = std::string(cursor.Rest());
    }

    test::ScriptFixture f;
    ArgumentBuffers args;
    std::string rest;
};

TEST_F(ArgumentList, LiteralsNumbersConstantsAndVariables)
{
    // The comma within the quotes does not split the first argument. Signs apply from the right:
    // ~5 is -6, so -~5 gives 6.
    Parse("(\"a,b\",'single\",-5,-0x10,-~5,~0,CENTER,ALL,%i,!r,$s)tail");
    ASSERT_EQ(args.Count(), 10u);
    EXPECT_EQ(args.Text(0), "a,b");
    EXPECT_EQ(args.Text(1), "single"); // a single quote opens, a double quote closes
    EXPECT_EQ(args.Int(2), -5);
    EXPECT_EQ(args.Int(3), -16);
    EXPECT_EQ(args.Int(4), 6);
    EXPECT_EQ(args.Int(5), -1);
    EXPECT_EQ(args.Int(6), 65521);
    EXPECT_EQ(args.Int(7), -1);
    EXPECT_EQ(args.Type(8), '%');
    EXPECT_EQ(args.Int(8), 7);
    EXPECT_EQ(args.Type(9), '!');
    EXPECT_FLOAT_EQ(args.Real(9), 1.5f);
    // Ten arguments were stored (the eleventh dropped): the too-many message
    // and the rest of the line is skipped.
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{{"デバッグ", "パラメータが多すぎます。以降のパラメータは捨てられます。"}}));
    EXPECT_EQ(rest, "");
}

TEST_F(ArgumentList, ExactlyTenArgumentsStillShowTheTooManyMessage)
{
    Parse("(1,2,3,4,5,6,7,8,9,10)");
    EXPECT_EQ(args.Count(), 10u);
    EXPECT_EQ(args.Int(9), 10);
    EXPECT_EQ(f.TakeBoxes().size(), 1u);
    // The message depends on filling the tenth slot, not on an eleventh argument, so nine is the
    // largest count that stays silent.
    Parse("(1,2,3,4,5,6,7,8,9)");
    EXPECT_EQ(args.Count(), 9u);
    EXPECT_TRUE(f.TakeBoxes().empty());
}

TEST_F(ArgumentList, VariablesComeFromTheSystemListAndKeepTheirOwnKind)
{
    SymbolList frame;
    frame.AddInt("local", 1);
    f.ctx.SetFrameVariables(&frame);
    // A faulty variable still takes its slot and parsing goes on, so the 5 lands in slot 3. An
    // undeclared name and a container give different messages.
    Parse("(%local,%s,$q,5)");
    ASSERT_EQ(args.Count(), 4u);
    EXPECT_EQ(args.Type(0), '%');
    EXPECT_FALSE(args.HasValue(0));
    EXPECT_EQ(args.MissingName(0), "local");
    EXPECT_EQ(args.Type(1), '%'); // typed by the prefix, valued by the variable
    EXPECT_EQ(args.Text(1), "text");
    EXPECT_EQ(args.Type(2), '$');
    EXPECT_FALSE(args.HasValue(2));
    EXPECT_EQ(args.Int(3), 5);
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{{"デバッグ", "引数リスト中の変数%localは宣言されていません。"},
                                               {"デバッグ", "引数リスト中の変数$qの型が不正です。"}}));
}

TEST_F(ArgumentList, AMissingConstantEndsTheList)
{
    // Unlike a faulty variable, an unknown constant stops the parsing: the 3 is not stored and
    // even the text after the bracket is skipped.
    Parse("(1,NOPE,3)more");
    EXPECT_EQ(args.Count(), 1u);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{{"デバッグ", "名前付き定数 NOPE は定義されていません。"}}));
}

TEST_F(ArgumentList, WithoutParenthesesEverySlotIsEmpty)
{
    // Fills two slots first, so that the next line has something to clear.
    Parse("(1,2)");
    Parse("rest");
    EXPECT_EQ(args.Count(), 0u);
    Parse("()");
    EXPECT_EQ(args.Count(), 0u);
    EXPECT_TRUE(f.TakeBoxes().empty());
}

TEST_F(ArgumentList, LongStringsAreCutOnACharacterBoundary)
{
    // The value is 254 + 2 = 256 bytes long and ends in a two-byte character. That character is
    // dropped whole, so no lone \x82 is left at the end.
    f.variables.AddText("long", std::string(254, 'a') + "\x82\xa0");
    Parse("(%long)");
    EXPECT_EQ(args.Text(0), std::string(254, 'a'));
}

} // namespace
} // namespace zav::script
