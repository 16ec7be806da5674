// The Japanese line-breaking rules of the message text. Story text is laid
// out in two-byte cells; after each character the layout asks whether the
// next one still belongs on this line: closing punctuation may hang past the
// margin, small kana and prolonged-sound marks are pulled back onto the full
// line rather than start the next one, and an opening bracket is never left
// as the last character of a line.
#pragma once

#include <cstdint>
#include <string_view>

namespace zav::scene {

// The character at the start of `text` as a 16-bit code, first byte high;
// a missing byte counts as 0.
uint16_t CharCodeAt(std::string_view text);

// Closing punctuation that may stand past the margin (、。）」』】 ...).
bool IsHanging(uint16_t code);
// Characters that may not start a line (small kana, ー, 々, …).
bool IsNoStart(uint16_t code);
// Opening brackets (「『（【 ...).
bool IsOpening(uint16_t code);

// Whether the text wraps to the next line after a character was placed:
// `column` is the number of characters now on the line, `charsPerLine` the
// line length and `next` the text that follows the character placed.
bool WrapsAfter(int column, int charsPerLine, std::string_view next);

} // namespace zav::scene
