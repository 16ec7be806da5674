/*
 * Checks the Japanese line-breaking rules with two tables of cases. The first asks WrapsAfter
 * whether the line must break, given the cells already filled, the length of the line and the text
 * that follows. The second feeds single characters to the three classifiers by their CP932 code.
 * The tables are written in UTF-8 and converted just before each call, since the rules work on
 * CP932 bytes.
 */
#include "scene/windows/LineBreak.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

struct WrapCase {
    const char* name;
    int column;
    const char* next; // UTF-8, converted to CP932
    bool wraps;
};

TEST(LineBreak, WrapDecisionFollowsTheJapaneseRules)
{
    // Column L means that all ten cells are filled, L + 1 that one character already stands past
    // the margin, and L - 1 that one cell is free. The bracket rows follow from this: at 9 an
    // opening 「 would take the last cell and be cut off from its text, so it wraps, while at 8 a
    // cell remains after it.
    constexpr int L = 10;
    // Where a row holds two characters, the second can decide: ッ at column 10 stays on the line
    // before あ, but before 。 it wraps.
    const WrapCase cases[] = {
        {"line not full", 5, "あ", false},
        {"full line wraps before an ordinary character", L, "あ", true},
        {"end of text never wraps", L, "", false},
        {"new-line escape wraps by itself", L, "\\nあ", false},
        {"upper-case new-line escape", L, "\\Nあ", false},
        {"other escape wraps", L, "\\Pあ", true},
        {"at-sign escape at the margin stays", L, "@1", false},
        {"at-sign escape past the margin wraps", L + 1, "@1", true},
        {"。 hangs at the margin", L, "。あ", false},
        {"、 hangs at the margin", L, "、", false},
        {"」 hangs at the margin", L, "」", false},
        {"a second hanging character wraps", L + 1, "。", true},
        {"ッ pulled back at the margin", L, "ッあ", false},
        {"ー pulled back at the margin", L, "ーあ", false},
        {"ゃ pulled back at the margin", L, "ゃあ", false},
        {"ァ pulled back at the margin", L, "ァ", false},
        {"ッ followed by closing punctuation wraps", L, "ッ。", true},
        {"ー followed by 」 wraps", L, "ー」", true},
        {"no-start before a new line stays past the margin", L + 1, "ッ\\n", false},
        {"no-start past the margin wraps", L + 1, "ッあ", true},
        {"large kana is not pulled back", L, "ツあ", true},
        {"ぃ (odd) is no-start, い (even) is not", L, "いあ", true},
        {"「 as the last character moves down", L - 1, "「あ", true},
        {"「 earlier on the line stays", L - 2, "「あ", false},
        {"」 before the last cell stays", L - 1, "」", false},
        {"opening bracket at the margin wraps as usual", L, "「", true},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapsAfter(c.column, L, cp932::FromUtf8(c.next)), c.wraps);
    }
}

TEST(LineBreak, CharacterClassesMatchTheirCodeRanges)
{
    struct ClassCase {
        const char* text;
        bool hanging, noStart, opening;
    };
    // The flags are independent, so a character may have two, as 々 does. The kana rows guard the
    // borders of the code ranges: in CP932 ぁ is 0x829F and あ 0x82A0, while ァ is 0x8340 and ア
    // 0x8341, so no single odd-or-even rule fits both ranges.
    const ClassCase cases[] = {
        {"、", true, false, false}, {"。", true, false, false}, {"！", true, false, false},
        {"）", true, false, false}, {"』", true, false, false}, {"】", true, false, false},
        {"（", false, false, true}, {"「", false, false, true}, {"『", false, false, true},
        {"【", false, false, true}, {"々", true, true, false}, {"ー", false, true, false}, {"…", false, true, false},
        {"ぁ", false, true, false}, {"ぉ", false, true, false}, {"ゅ", false, true, false},
        {"ょ", false, true, false}, {"ゎ", false, true, false}, {"っ", false, true, false},
        {"ォ", false, true, false}, {"ョ", false, true, false}, {"ヮ", false, true, false},
        {"ヵ", false, true, false}, {"ヶ", false, true, false}, {"あ", false, false, false},
        {"ア", false, false, false}, {"漢", false, false, false},
        // The small kana of each range and the large ones beside them.
        {"ぃ", false, true, false}, {"ぇ", false, true, false}, {"か", false, false, false},
        {"ゃ", false, true, false}, {"や", false, false, false}, {"ゆ", false, false, false},
        {"ャ", false, true, false}, {"ヤ", false, false, false}, {"ュ", false, true, false},
        {"ユ", false, false, false}, {"ヨ", false, false, false}, {"ァ", false, true, false},
        {"ェ", false, true, false}, {"オ", false, false, false}, {"カ", false, false, false},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.text);
        const uint16_t code = CharCodeAt(cp932::FromUtf8(c.text));
        EXPECT_EQ(IsHanging(code), c.hanging);
        EXPECT_EQ(IsNoStart(code), c.noStart);
        EXPECT_EQ(IsOpening(code), c.opening);
    }
}

} // namespace
} // namespace zav::scene
