// The logical-line reader: every line kind, paragraphs, escapes and the
// messages for malformed text.
#include "tests/script/ScriptSourceFakes.h"
#include "script/LogicalLine.h"

#include <gtest/gtest.h>

using namespace zav;
using namespace zav::test;
using script::LineKind;

namespace {

// Calls Next until it returns false and turns each line back into UTF-8, so that rows and failure
// output stay readable. The play mode is an argument of each Next call and stays the same here for
// the whole text. Messages go to the caller's sink.
std::vector<std::string> ReadAll(const std::string& text, int32_t playMode, RecordingSink& sink)
{
    const std::vector<uint8_t> bytes = BytesOf(text);
    script::LogicalLineReader reader(bytes, sink);
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line, playMode))
        lines.push_back(cp932::ToUtf8(line));
    // A false result from Next has to mean that all input was used up, not that the reader gave up
    // on a bad line.
    EXPECT_TRUE(reader.AtEnd());
    return lines;
}

const std::string kDebug = "デバッグ";
const std::string kNameInvalid = "名前表示指定が不正です。";
// Differs from kBadChar by the missing full stop alone. They are captions of two different
// messages, so they must not be merged.
const std::string kBadEscape = "表示文字列が不正です";
const std::string kBadChar = "表示文字列が不正です。";

} // namespace

TEST(ScriptSourceLine, ReadsEveryKindOfLine)
{
    struct Row {
        const char* name;
        std::string input; // UTF-8, converted to CP932
        int32_t playMode;
        std::vector<std::string> lines;
        // Compared whole and in order, so an empty list requires that the reader says nothing.
        std::vector<Box> messages;
    };
    // The first row joins あいう and えお with a backslash and an n as two characters; the blank line
    // ends the paragraph and becomes an empty line of its own. The same input in play mode 2 gives
    // four lines. In the row about 0x5D, the second byte of ゾ in CP932 equals the ASCII closing
    // bracket, so a reader going byte by byte would end the label inside that character.
    const std::vector<Row> rows = {
        {"paragraph joined with \\n", "あいう\r\nえお\r\n\r\nか\r\n", 0, {"あいう\\nえお", "", "か"}, {}},
        {"play mode 2 keeps lines apart", "あいう\r\nえお\r\n\r\nか\r\n", 2, {"あいう", "えお", "", "か"}, {}},
        {"play mode 2 joins after a name label", "[太郎]\r\nあ\r\nい\r\n", 2, {"[太郎]あ\\nい"}, {}},
        {"statement ends the paragraph", "あ\r\nwait(1)\r\n", 0, {"あ", "wait(1)"}, {}},
        {"[ and \\ end the paragraph, @ continues it", "あ\r\n[太郎]い\r\nう\r\n\\nえ\r\n@nお\r\n", 0,
         {"あ", "[太郎]い\\nう", "\\nえ\\n@nお"}, {}},
        {"comments", "# note\r\nwait(1) # trailing\r\nあ #コメント\r\n   # indented\r\n", 0, {"wait(1)", "あ"}, {}},
        {"statement loses every space and tab", " \t$a = \"x y\" +\t1\r\n% n = 2\r\n", 0,
         {"$a=\"xy\"+1", "%n=2"}, {}},
        {"labels and keywords are statements", "::START\r\n:loop\r\n^jp(loop)\r\n!x\r\n", 0,
         {"::START", ":loop", "^jp(loop)", "!x"}, {}},
        {"selection across physical lines", "/はい/\r\n  いいえ # 注\r\n//  残り\r\nあ\r\n", 0,
         {"/はい/いいえ//", "あ"}, {}},
        {"selection drops single bytes", "/abcはい/x1いいえ//\r\n", 0, {"/はい/いいえ//"}, {}},
        {"selection stops before the next section", "/はい\r\n::END\r\n", 0, {"/はい", "::END"},
         {{kDebug, "選択肢が「//」で閉じられないまま次のラベルに達しました。"}}},
        {"name label alone continues without a break", "[太郎]  # 話者\r\nこんにちは\r\n", 0, {"[太郎]こんにちは"},
         {}},
        {"name label with text", "[太郎] 「やあ」\r\n", 0, {"[太郎]「やあ」"}, {}},
        {"name label not closed on its line", "[太\r\n郎]あ\r\n", 0, {"[太郎]あ"}, {{kDebug, kNameInvalid}}},
        {"name label never closed stops at the section", "[太郎\r\nあ\r\n::END\r\n", 0, {"[太郎あ", "::END"},
         {{kDebug, kNameInvalid}}},
        {"name label followed by a single byte", "[太郎]x\r\n", 0, {"[太郎]x"},
         {{kDebug, kNameInvalid}, {kBadChar, "[太郎]x"}}},
        {"name label keeps a trail byte 0x5D", "[ゾロ]あ\r\n", 0, {"[ゾロ]あ"}, {}},
        {"every escape kind", "あ\\c255,0,0い\\sname\\nう\\i\\P\\f\\1@h\\T\\v@Nえ\r\n", 0,
         {"あ\\c255,0,0い\\sname\\nう\\i\\P\\f\\1@h\\T\\v@Nえ"}, {}},
        {"escape arguments stop at [", "\\Scol[太郎]あ\r\n", 0, {"\\Scol[太郎]あ"}, {}},
        {"unknown escape ends the line", "あ\\qい\r\nう\r\n", 0, {"あ", "う"}, {{kBadEscape, "あ"}}},
        {"escape at the line end", "あ\\\r\nい\r\n", 0, {"あ", "い"}, {{kBadEscape, "あ"}}},
        {"single byte in text ends the line", "あxい\r\nう\r\n", 0, {"あx", "う"}, {{kBadChar, "あx"}}},
        {"other first characters drop the line", "*junk\r\n)x\r\nwait\r\n", 0, {"", "", "wait"}, {}},
        {"LF and CR line ends", "a\nb\rc\r\n", 0, {"a", "b", "c"}, {}},
        {"blank last line without a line end", "a\r\n   ", 0, {"a", ""}, {}},
        {"trailing comment gives no line", "a\r\n# end", 0, {"a"}, {}},
        {"empty text", "", 0, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSink sink;
        EXPECT_EQ(ReadAll(Sjis(row.input), row.playMode, sink), row.lines);
        EXPECT_EQ(sink.boxes, row.messages);
    }
}

// A line that is too long is shortened to at most kLogicalLineMax bytes without splitting a
// two-byte character, and what was cut off must not come back as the next line.
TEST(ScriptSourceLine, LongLinesAreCutOnCharacterBoundaries)
{
    struct Row {
        const char* name;
        std::string input;
        size_t expectedSize;
    };
    const std::string kanji = Sjis("あ");
    std::string longText;
    for (int i = 0; i < 40000; ++i)
        longText += kanji;
    std::string longSelection = "/";
    for (int i = 0; i < 40000; ++i)
        longSelection += kanji + "/";
    // Text of two-byte characters has an even size, and stopping one below the limit shows that
    // the limit is odd. The name label starts with a single-byte bracket, so one byte plus whole
    // characters fills the limit exactly.
    const std::vector<Row> rows = {
        {"statement", std::string(70000, 'a') + "\r\n", script::kLogicalLineMax},
        {"text of two-byte characters", longText + "\r\n", script::kLogicalLineMax - 1},
        {"paragraph of many lines", [&] {
             // No physical line is long here. Each gives two bytes of text and two for the joining
             // break, so 30000 of them come to about 120000 bytes.
             std::string s;
             for (int i = 0; i < 30000; ++i)
                 s += kanji + "\r\n";
             return s;
         }(), script::kLogicalLineMax - 1},
        {"name label", "[" + longText + "]" + kanji + "\r\n", script::kLogicalLineMax},
        {"escape argument", "\\c" + std::string(70000, '1') + "\r\n", script::kLogicalLineMax},
        {"selection", longSelection + "//\r\n", script::kLogicalLineMax},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSink sink;
        // The extra statement marks where the next line must begin; it also ends the paragraph in
        // the text rows.
        const std::vector<uint8_t> bytes = BytesOf(row.input + "wait\r\n");
        script::LogicalLineReader reader(bytes, sink);
        std::string line;
        // Stops the row if nothing was read, before the size of the line is judged.
        ASSERT_TRUE(reader.Next(line, 0));
        EXPECT_EQ(line.size(), row.expectedSize);
        ASSERT_TRUE(reader.Next(line, 0));
        EXPECT_EQ(line, "wait"); // the rest of the long line was consumed, not left behind
    }
}

TEST(ScriptSourceLine, KindFollowsTheFirstByte)
{
    struct Row {
        std::string line;
        LineKind kind;
    };
    // The second byte counts only after a colon: two colons make a global label, while one colon,
    // even with nothing after it, makes a local one. A digit or an underscore at the start counts
    // as a command, and an empty line has a kind of its own.
    const std::vector<Row> rows = {
        {"", LineKind::Empty},
        {Sjis("あ"), LineKind::Text},
        {"\\n", LineKind::Text},
        {"[a]", LineKind::Text},
        {"@c1", LineKind::Text},
        {"$a=1", LineKind::StringAssignment},
        {"%a=1", LineKind::IntegerAssignment},
        {"/a//", LineKind::Selection},
        {"::END", LineKind::GlobalLabel},
        {":loop", LineKind::LocalLabel},
        {":", LineKind::LocalLabel},
        {"^ret", LineKind::Keyword},
        {"wait(1)", LineKind::Command},
        {"_x", LineKind::Command},
        {"9", LineKind::Command},
        {"!r", LineKind::Ignored},
        {"*", LineKind::Ignored},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(script::KindOfLine(row.line), row.kind);
    }
}
