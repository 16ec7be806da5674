/*
 * Decides whether the line ends after a character has been placed, by looking at the text that
 * follows. WrapsAfter reads the next character with CharCodeAt and sorts it with the three
 * classifiers, which rely on code ranges and on whether the code is odd or even. No state is kept,
 * so the caller supplies the column count, which must already include the placed character.
 */
#include "scene/windows/LineBreak.h"

namespace zav::scene {

namespace {

bool IsNewLineEscape(std::string_view text)
{
    return text.size() >= 2 && text[0] == '\\' && (text[1] == 'n' || text[1] == 'N');
}

bool Odd(uint16_t code)
{
    return (code & 1) != 0;
}

} // namespace

uint16_t CharCodeAt(std::string_view text)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0u; };
    return static_cast<uint16_t>(byte(0) << 8 | byte(1));
}

bool IsHanging(uint16_t c)
{
    return (c >= 0x8101 && c <= 0x814F) || (!Odd(c) && c >= 0x8150 && c <= 0x817B);
}

bool IsNoStart(uint16_t c)
{
    switch (c) {
    case 0x8158: // 々
    case 0x815B: // ー
    case 0x8163: // …
    case 0x82E5: // ょ
    case 0x82EC: // ゎ
    case 0x82C1: // っ
    case 0x838E: // ヮ
    case 0x8395: // ヵ
    case 0x8396: // ヶ
    case 0x8362: // ッ
        return true;
    default:
        break;
    }
    // Small and full-size kana alternate in the code table, so parity picks out the small ones: ぁ
    // is 0x829F, あ 0x82A0. The switch above holds those that these ranges do not cover.
    if (Odd(c))
        return (c >= 0x829F && c <= 0x82A8)     // ぁぃぅぇぉ
               || (c >= 0x82E1 && c <= 0x82E3)  // ゃゅ
               || (c >= 0x8383 && c <= 0x8387); // ャュョ
    return c >= 0x8340 && c <= 0x8348;          // ァィゥェォ
}

bool IsOpening(uint16_t c)
{
    return Odd(c) && c >= 0x8165 && c <= 0x817B;
}

bool WrapsAfter(int column, int charsPerLine, std::string_view next)
{
    const uint16_t n = CharCodeAt(next);
    // With 20 characters per line, an opening bracket that would be the 20th wraps early, at
    // column 19.
    if (column < charsPerLine)
        return column == charsPerLine - 1 && IsOpening(n);

    const bool atMargin = column == charsPerLine;
    if (IsNewLineEscape(next))
        return false; // the escape starts the new line itself
    if ((n >> 8) == 0)
        return false; // end of the text
    if ((n >> 8) == '@' && atMargin)
        return false;
    if (IsHanging(n) && atMargin)
        return false;
    // At column 20, ょ followed by う is pulled back. Followed by 。 it wraps instead: pulled back it
    // would make the column 21, where 。 may no longer hang and would start the next line alone.
    if (IsNoStart(n)) {
        const std::string_view after = next.size() > 2 ? next.substr(2) : std::string_view{};
        if (IsNewLineEscape(after) || (atMargin && !IsHanging(CharCodeAt(after))))
            return false; // pulled back onto this line
    }
    return true;
}

} // namespace zav::scene
