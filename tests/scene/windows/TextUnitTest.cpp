/*
 * Covers the small parts under the typing code: splitting CP932 text into units, storing the page,
 * counting quotation depth and timing. The same text is read in two ways, by ReadTypedUnit for
 * typing and by ReadDrawnUnit for drawing, and the cases show where the two agree and where they
 * part.
 */
#include "scene/windows/PageText.h"
#include "scene/windows/TextUnit.h"
#include "scene/windows/TypingPace.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace zav::scene {
namespace {

struct UnitCase {
    const char* name;
    const char* text; // UTF-8
    UnitKind typed;
    // Prompts and the inline break act only in typing; drawing gets Skip for them, so it does not
    // stop there.
    UnitKind drawn;
    // Bytes taken from the text. An unknown escape takes 1, just the escape character, so in \xあ
    // the x is read next as a character of its own; a known escape takes 2.
    size_t length;
};

TEST(TextUnit, EscapesAreReadByTypingAndDrawingAlike)
{
    const UnitCase cases[] = {
        {"end", "", UnitKind::End, UnitKind::End, 0},
        {"double-byte character", "あい", UnitKind::Character, UnitKind::Character, 2},
        {"single-byte character", "A", UnitKind::Character, UnitKind::Character, 1},
        {"line break bytes draw nothing", "\r\n", UnitKind::Skip, UnitKind::Skip, 1},
        {"page prompt", "\\fあ", UnitKind::PagePrompt, UnitKind::Skip, 2},
        {"page prompt, upper case", "\\F", UnitKind::PagePrompt, UnitKind::Skip, 2},
        {"new line", "\\n", UnitKind::NewLine, UnitKind::NewLine, 2},
        {"new line with the at sign", "@N", UnitKind::NewLine, UnitKind::NewLine, 2},
        {"line prompt", "\\p", UnitKind::LinePrompt, UnitKind::Skip, 2},
        {"inline break is lower case only", "\\i", UnitKind::InlineBreak, UnitKind::Skip, 2},
        {"upper-case I drops the escape when typing", "\\I", UnitKind::Skip, UnitKind::Skip, 1},
        {"picture glyph", "\\3", UnitKind::PictureGlyph, UnitKind::PictureGlyph, 2},
        {"picture glyph with the at sign", "@1", UnitKind::PictureGlyph, UnitKind::PictureGlyph, 2},
        {"unknown letter drops the escape character", "\\xあ", UnitKind::Skip, UnitKind::Skip, 1},
        {"escape before a double-byte character", "\\あ", UnitKind::Skip, UnitKind::Skip, 1},
        {"lone escape character at the end", "\\", UnitKind::Skip, UnitKind::Skip, 1},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = cp932::FromUtf8(c.text);
        const TextUnit typed = ReadTypedUnit(text);
        const TextUnit drawn = ReadDrawnUnit(text);
        EXPECT_EQ(typed.kind, c.typed);
        EXPECT_EQ(drawn.kind, c.drawn);
        EXPECT_EQ(typed.length, c.length);
    }
}

TEST(TextUnit, VoiceNameEndsAtTheFirstNonNameCharacter)
{
    struct VoiceCase {
        const char* text;
        const char* typedName;
        const char* drawnName;
    };
    // Typing and drawing end the name by different rules: typing takes [ and line-break bytes into
    // it, drawing stops at them. Both stop after sixteen bytes, so XYZ is left over in the long
    // row. \Cv001 is 2 + 4 = 6 bytes long, and a bare \C is still a voice unit, with an empty
    // name.
    const VoiceCase cases[] = {
        {"\\Cv001「あ", "v001", "v001"},
        {"\\cv001\\n", "v001", "v001"},
        {"\\Cv001@1", "v001", "v001"},
        {"\\Cv00[1", "v00[1", "v00"},
        {"\\Cab\r\ncd", "ab\r\ncd", "ab"},
        {"\\C0123456789abcdefXYZ", "0123456789abcdef", "0123456789abcdef"},
        {"\\C", "", ""},
    };
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = cp932::FromUtf8(c.text);
        const TextUnit typed = ReadTypedUnit(text);
        ASSERT_EQ(typed.kind, UnitKind::Voice);
        EXPECT_EQ(typed.voice, c.typedName);
        EXPECT_EQ(typed.length, 2 + typed.voice.size());
        EXPECT_EQ(ReadDrawnUnit(text).voice, c.drawnName);
    }
}

TEST(PageText, AppendStopsAtCapacityOnACharacterBoundary)
{
    PageText page;
    page.Append(std::string(PageText::kCapacity - 1, 'a'));
    // One byte is free and あ needs two, so nothing is added. The same free byte then takes the b
    // of "bc", and the c is dropped.
    page.Append(cp932::FromUtf8("あい"));
    EXPECT_EQ(page.Size(), PageText::kCapacity - 1); // "あ" would split
    page.Append("bc");
    EXPECT_EQ(page.Size(), PageText::kCapacity);
    EXPECT_EQ(page.View().back(), 'b');
    page.Clear();
    EXPECT_TRUE(page.Empty());
}

TEST(PageText, ClosingTheOutermostQuotationForgetsTheSpeaker)
{
    struct QuoteCase {
        const char* name;
        const char* typed;
        int depth;
        bool nameKept;
    };
    // The name goes when a closing bracket leaves the depth at 0 or below: nested quotations count
    // 1, 2, 1, 0 and forget it at the last step, while a stray 」 gives -1 and forgets it too.
    const QuoteCase cases[] = {
        {"open only", "「こんにちは", 1, true},
        {"closed at depth 1", "「こんにちは」", 0, false},
        {"inner quotation closed", "「彼は『はい』と", 1, true},
        {"nested quotations closed", "「彼は『はい』と」", 0, false},
        {"parentheses count too", "（ふむ）", 0, false},
        {"stray closing bracket", "」", -1, false},
        {"no brackets", "地の文", 0, true},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        int depth = 0;
        std::string name = "taro";
        const std::string text = cp932::FromUtf8(c.typed);
        // Walks whole characters and joins the two bytes with the lead byte high: 「, bytes 81 75,
        // becomes 0x8175. The texts in the table are double-byte throughout, so text[i + 1] is the
        // trail byte.
        for (size_t i = 0; i < text.size(); i += cp932::CharLength(text, i))
            TrackQuotes(static_cast<uint16_t>(static_cast<uint8_t>(text[i]) << 8 | static_cast<uint8_t>(text[i + 1])),
                        depth, name);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(!name.empty(), c.nameKept);
    }
}

TEST(TypingPace, EachSpeedWaitsItsInterval)
{
    struct PaceCase {
        int speed;
        uint64_t lastNotDue;
        uint64_t firstDue;
    };
    // The two times of a row lie on either side of the limit: at speed 0, 89 milliseconds are too
    // few and 90 are enough.
    for (const PaceCase c : {PaceCase{0, 89, 90}, PaceCase{1, 44, 45}, PaceCase{2, 15, 16}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FALSE(UnitDue(c.speed, c.lastNotDue));
        EXPECT_TRUE(UnitDue(c.speed, c.firstDue));
    }
}

} // namespace
} // namespace zav::scene
