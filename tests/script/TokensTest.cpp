/*
 * Checks the readers that take one operator, number, name or string from the front of a line. Each
 * moves the LineCursor past what it used, so the tests compare the position or the remaining text
 * as well as the value. A name or string over its limit is cut in the result but consumed whole,
 * with one box reported. A number stops at its limit instead and leaves the other digits on the
 * line.
 */
#include "script/Tokens.h"

#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace zav::script {
namespace {

TEST(Tokens, OperatorsAreReadGreedilyAndLookedUpInTableOrder)
{
    struct Case {
        const char* text;
        int op;
        // Can be nonzero without an operator: !x takes the ! and gives kOpNone, while a leaves the
        // cursor where it was.
        size_t consumed;
    };
    const Case cases[] = {
        {"+=1", kOpAddAssign, 2}, {"`=", kOpPowAssign, 2}, {"`2", kOpPow, 1},     {"~=", kOpNotAssign, 2},
        {"==", kOpEqual, 2},      {"=5", kOpAssign, 1},    {"!=", kOpNotEqual, 2}, {"<", kOpLess, 1},
        {"|=", kOpOrAssign, 2},   {"!x", kOpNone, 1},      {"a", kOpNone, 0},      {"", kOpNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineCursor cursor(c.text);
        EXPECT_EQ(ReadOperator(cursor), c.op);
        EXPECT_EQ(cursor.Position(), c.consumed);
    }
    // Every operator reads back as its own table index.
    for (int op = 0; op <= kOpAssign; ++op) {
        SCOPED_TRACE(op);
        // A longer operator cut short, such as `= read as `, would give another index and leave
        // the cursor before the end.
        const std::string text(OperatorText(op));
        LineCursor cursor(text);
        EXPECT_EQ(ReadOperator(cursor), op);
        EXPECT_TRUE(cursor.AtEnd());
    }
}

TEST(Tokens, NumbersConvertInTheirBaseWithWrapAround)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Values wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1. Reading stops at the first
    // character that does not fit, so 12ab gives 12, and a minus without digits gives 0.
    const Case cases[] = {
        {"0x1F", 31},         {"0XfF", 255},          {"~0", -1},          {"-12", -12},
        {"0xFFFFFFFF", -1},   {"4294967297", 1},      {"-", 0},            {"12ab", 12},
        {"~0x10", ~0x10},     {"-2147483648", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineCursor cursor(c.text);
        EXPECT_EQ(ReadNumberValue(cursor), c.value);
    }
    // A token holds 32 characters at most.
    const std::string digits(40, '1');
    LineCursor longNumber(digits);
    EXPECT_EQ(ReadNumber(longNumber).size, 32u);
    EXPECT_EQ(longNumber.Remaining(), 8u);
}

TEST(Tokens, NamesLongerThanASymbolHoldsAreCutOnACharacterBoundary)
{
    test::ScriptFixture f;
    // 241 ASCII bytes and a two-byte character: 243 bytes, cut before the pair.
    const std::string line = std::string(241, 'n') + "\x82\xa0" + "=1";
    LineCursor cursor(line);
    const std::string_view name = ReadName(cursor, f.messages);
    EXPECT_EQ(name, std::string(241, 'n'));
    EXPECT_EQ(cursor.Rest(), "=1"); // the whole name is consumed
    ASSERT_EQ(f.sink.boxes.size(), 1u);
    EXPECT_EQ(f.sink.boxes[0].caption, "トークン取得エラー");

    LineCursor japanese("\x96\xbc\x91\x4f_1+");
    EXPECT_EQ(ReadName(japanese, f.messages), "\x96\xbc\x91\x4f_1");
}

TEST(Tokens, StringsHonourEscapesTwoByteCharactersAndTheirLimit)
{
    test::ScriptFixture f;
    // The trail byte 0x5C of a two-byte character is no escape.
    LineCursor cursor("a\\\"b\x83\x5c\"rest");
    // The cursor starts behind the opening quote. The closing one is consumed but not returned,
    // and an escaped quote gives a plain one.
    EXPECT_EQ(ReadString(cursor, f.messages), "a\"b\x83\x5c");
    EXPECT_EQ(cursor.Rest(), "rest");

    const std::string longText = std::string(300, 'x') + "\"after";
    LineCursor longCursor(longText);
    // Of the 300 bytes 255 are kept; the other 45 and the closing quote are skipped, so reading
    // can go on behind the string.
    EXPECT_EQ(ReadString(longCursor, f.messages).size(), 255u);
    EXPECT_EQ(longCursor.Rest(), "after");
    ASSERT_EQ(f.sink.boxes.size(), 1u);
    EXPECT_EQ(f.sink.boxes[0].caption, "文字列取得エラー");

    // Without a closing quote, the rest of the line is the string.
    LineCursor unterminated("abc");
    EXPECT_EQ(ReadString(unterminated, f.messages), "abc");
    EXPECT_TRUE(unterminated.AtEnd());
}

} // namespace
} // namespace zav::script
