/*
 * Runs single script statements and conditions through the expression functions and compares what
 * they leave behind with fixed values. Besides the variable or truth value, most tests also take
 * the recorded message boxes, so a missing or extra message fails just as a wrong number does.
 * Variables have to be in the fixture before a statement uses them, because an unknown name reads
 * as 0 or as empty text and adds a message of its own.
 */
#include "script/Expression.h"

#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace zav::script {
namespace {

using test::Box;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

const Box kZeroDivision{"ゼロ除算エラー", "式の記述に誤りがあります。正しい値は返りません。"};

// The statement is a std::string because the nesting case builds its text at run time from 300
// parentheses. An empty box list is a claim as well: the statement must run without a message.
struct AssignmentCase {
    const char* name;
    std::string statement;
    int32_t expected;
    std::vector<Box> boxes;
};

TEST(Expression, IntegerAssignments)
{
    // Operators of one level run left to right, and the operands are picked so that another
    // grouping gives another number: 1+2&4 is 3&4 = 0, where 1+(2&4) would be 1; 5-1|2 is 4|2 = 6,
    // where 5-(1|2) would be 2. In -10`21 the minus belongs to the base, since negating a
    // saturated 10`21 would end at -2147483647, one above kMin. A zero divisor yields 1 for / and
    // 0 for %, and the rest still counts, so 7/0+4 is 1+4 = 5.
    const std::vector<AssignmentCase> cases = {
        {"multiplication before addition", "%x=1+2*3", 7, {}},
        {"left to right", "%x=10-2-3", 5, {}},
        {"and shares the level of addition", "%x=1+2&4", 0, {}},
        {"or shares it too: (5 - 1) | 2", "%x=5-1|2", 6, {}},
        {"and xor: (5 - 1) ^ 7", "%x=5-1^7", 3, {}},
        {"power binds like multiplication: 1 + 2`3", "%x=1+2`3", 9, {}},
        {"power and multiplication left to right: (2 * 3)`2", "%x=2*3`2", 36, {}},
        {"parentheses", "%x=(1+2)*3", 9, {}},
        {"division truncates toward zero", "%x=-7/2", -3, {}},
        {"remainder takes the dividend's sign", "%x=-7%3", -1, {}},
        {"division by zero gives 1", "%x=7/0", 1, {kZeroDivision}},
        {"remainder by zero gives 0", "%x=7%0", 0, {kZeroDivision}},
        {"evaluation goes on after a zero division", "%x=7/0+4", 5, {kZeroDivision}},
        {"most negative by -1 wraps", "%x=-2147483648/-1", kMin, {}},
        {"its remainder is 0", "%x=-2147483648%-1", 0, {}},
        {"addition wraps", "%x=2147483647+1", kMin, {}},
        {"power", "%x=2`10", 1024, {}},
        {"negative exponent truncates", "%x=2`-1", 0, {}},
        {"exponent 0", "%x=5`0", 1, {}},
        {"huge power saturates", "%x=10`20", kMax, {}},
        {"huge negative power saturates", "%x=-10`21", kMin, {}},
        {"zero to a negative power saturates", "%x=0`-1", kMax, {}},
        {"hexadecimal", "%x=0x1F", 31, {}},
        {"decimal stops at a hex digit", "%x=12AB", 12, {}},
        {"complement", "%x=~0", -1, {}},
        {"variables and reals", "%x=%a*%b+!r", 8, {}},
        {"a string variable is no factor", "%x=$s", 0, {}},
        {"missing variable reads 0", "%x=%nope+1", 1, {{"デバッグ", "変数 nope が宣言されていません。"}}},
        {"missing closing parenthesis", "%x=(1+2", 3, {{"文法エラー", "閉じカッコが見つかりません。"}}},
        {"runaway nesting", "%x=" + std::string(300, '(') + "1", 0, {{"文法エラー", "カッコの入れ子が深すぎます。"}}},
        {"+=", "%x+=%a", 11, {}},
        {"-=", "%x-=10", -1, {}},
        {"*=", "%x*=-2", -18, {}},
        {"/=", "%x/=2", 4, {}},
        {"%=", "%x%=4", 1, {}},
        {"/= by zero follows the expression rule", "%x/=0", 1, {kZeroDivision}},
        {"%= by zero", "%x%=0", 0, {kZeroDivision}},
        {"power-assign", "%x`=2", 81, {}},
        {"&=", "%x&=3", 1, {}},
        {"|=", "%x|=6", 15, {}},
        {"^=", "%x^=1", 8, {}},
        {"~= complements the value", "%x~=5", -6, {}},
        {"a plain operator does nothing", "%x+5", 9, {}},
        {"a comparison is refused", "%x==5", 9, {{"ZAV", "不正なオペレータ【==】が指定されています。"}}},
        {"so is <=", "%x<=5", 9, {{"ZAV", "不正なオペレータ【<=】が指定されています。"}}},
    };
    for (const AssignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps x, the boxes and the record of names already reported from
        // reaching the next case.
        test::ScriptFixture f;
        // The cases that expect 9 rely on this start value: it shows that a refused or plain
        // operator left x alone.
        f.variables.AddInt("x", 9);
        f.variables.AddInt("a", 2);
        f.variables.AddInt("b", 3);
        // With these values %a*%b+!r is 2*3+2.5, and the integer target ends at 8 because the
        // fraction is dropped.
        f.variables.AddReal("r", 2.5f);
        f.variables.AddText("s", "abc");
        // Compound forms take the old 9 as their left operand, as in 9/2 = 4 and 9|6 = 15. The
        // form ~= differs: it stores the complement of the right side, ~5 = -6, where ~9 would be
        // -10.
        ExecuteIntegerAssignment(c.statement, f.ctx);
        EXPECT_EQ(f.variables.Find("x")->Int(), c.expected);
        EXPECT_EQ(f.TakeBoxes(), c.boxes);
    }
}

TEST(Expression, MissingVariableIsReportedOncePerName)
{
    test::ScriptFixture f;
    f.variables.AddInt("x", 0);
    for (int i = 0; i < 3; ++i)
        ExecuteIntegerAssignment("%x=%nope+%gone", f.ctx);
    // Three runs with two unknown names make six reads but leave two boxes, so the record of
    // reported names has to outlive a single statement.
    EXPECT_EQ(f.TakeBoxes().size(), 2u);
}

TEST(Expression, AssignmentTargetsTheFrameVariableFirst)
{
    test::ScriptFixture f;
    f.variables.AddInt("x", 1);
    SymbolList frame;
    frame.AddInt("x", 5);
    f.ctx.SetFrameVariables(&frame);
    ExecuteIntegerAssignment("%x+=%x", f.ctx); // the expression reads the system's x
    // The target supplies the left operand, so the sum is 5+1 = 6. A right side that read the
    // frame's x would give 10.
    EXPECT_EQ(frame.Find("x")->Int(), 6);
    EXPECT_EQ(f.variables.Find("x")->Int(), 1);
}

struct ConditionCase {
    const char* name;
    const char* condition;
    bool expected;
    std::vector<Box> boxes;
};

TEST(Expression, Conditions)
{
    const Box stringOperator{"デバッグ", "文字列の関係演算に使えない演算子が使用されています。"};
    const Box numberOperator{"デバッグ", "数値の関係演算に使えない演算子が使用されています。"};
    // Integers and reals are compared without cutting the real down: 2 < 2.5 holds. A literal ends
    // at the decimal point, so !r==2.5 compares 2.5 with 2 and is false. The byte 0x82 is 130 and
    // lies above "z" (122); compared as signed char it would be negative and the order would turn
    // round. A refused operator makes the condition false and adds a box.
    const std::vector<ConditionCase> cases = {
        {"integer equal", "%i==2", true, {}},
        {"integer not equal", "%i!=2", false, {}},
        {"integer below real", "%i<!r", true, {}},
        {"real above integer", "!r>=2", true, {}},
        {"numbers have no decimal point", "!r==2.5", false, {}},
        {"hexadecimal and negative literals", "0x10>-1", true, {}},
        {"reg compares by its own kind", "%reg<1", true, {}},
        {"string equal", "$s==\"abc\"", true, {}},
        {"string order", "$s<$t", true, {}},
        {"a proper prefix is smaller", "\"ab\"<$s", true, {}},
        {"bytes compare unsigned", "\"\x82\xa0\">\"z\"", true, {}},
        {"string <= is refused", "$s<=\"abc\"", false, {stringOperator}},
        {"arithmetic operator in a numeric comparison", "%i+2", false, {numberOperator}},
        {"no operator at all", "%i", false, {numberOperator}},
        {"missing variable reads 0", "%nope==0", true, {{"デバッグ", "変数 nope が宣言されていません。"}}},
        {"missing string reads empty", "$none==\"\"", true, {{"デバッグ", "変数 none が宣言されていません。"}}},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptFixture f;
        // The first variable is the one scripts call reg. It has no fixed kind, so it is made an
        // integer here for the case that compares it with 1.
        f.variables.First()->SetInt(0);
        f.variables.AddInt("i", 2);
        f.variables.AddReal("r", 2.5f);
        f.variables.AddText("s", "abc");
        f.variables.AddText("t", "abd");
        LineCursor cursor(c.condition);
        EXPECT_EQ(EvaluateCondition(cursor, f.ctx), c.expected);
        EXPECT_EQ(f.TakeBoxes(), c.boxes);
    }
}

TEST(Expression, StringAssignments)
{
    test::ScriptFixture f;
    f.variables.AddText("s", "ab");
    f.variables.AddText("t", "cd");
    // The hyphen comes from the quoted text; the named constant adds its value as the decimal
    // digits 65521.
    ExecuteStringAssignment("$s=$t+\"-\"+CENTER", f.ctx);
    EXPECT_EQ(f.variables.Find("s")->Text(), "cd-65521");
    ExecuteStringAssignment("$s+=\"!\"", f.ctx);
    EXPECT_EQ(f.variables.Find("s")->Text(), "cd-65521!");
    ExecuteStringAssignment("$s-=\"x\"", f.ctx); // other operators change nothing
    EXPECT_EQ(f.variables.Find("s")->Text(), "cd-65521!");
    ExecuteStringAssignment("$reg=\"q\\\"uote\"", f.ctx); // reg becomes a string
    EXPECT_EQ(f.variables.First()->Text(), "q\"uote");
    EXPECT_TRUE(f.TakeBoxes().empty());

    ExecuteStringAssignment("$s=NOPE", f.ctx);
    // An unknown constant does not cancel the assignment: it counts as empty text, so the old
    // value of s is lost.
    EXPECT_EQ(f.variables.Find("s")->Text(), "");
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{{"デバッグ", "名前付き定数 NOPE は定義されていません。"}}));

    // Appending stops at the 64 KiB work buffer, on a character boundary.
    f.variables.Find("s")->SetText(std::string(kStringValueMax - 1, 'a'));
    // One byte is still free, but the character needs two. Copying what fits would leave a lone
    // lead byte at the end, so the length must stay as it was.
    ExecuteStringAssignment("$s+=\"\x82\xa0\"", f.ctx);
    EXPECT_EQ(f.variables.Find("s")->Text().size(), kStringValueMax - 1);
}

} // namespace
} // namespace zav::script
