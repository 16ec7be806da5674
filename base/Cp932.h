// Shift-JIS (code page 932) helpers. Game data stays CP932 inside the engine;
// these convert at the edges (file system, message boxes, the runner's JSON)
// and keep cuts on character boundaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav::cp932 {

// Lead bytes of a two-byte character: 0x81-0x9F and 0xE0-0xEF.
constexpr bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
constexpr bool IsLeadByte(char c) { return IsLeadByte(static_cast<uint8_t>(c)); }

// Length in bytes of the character starting at `pos` (1 or 2; 1 for a lead
// byte that ends the text).
inline size_t CharLength(std::string_view text, size_t pos)
{
    return (IsLeadByte(text[pos]) && pos + 1 < text.size()) ? 2 : 1;
}

// The longest prefix of `text` of at most `maxBytes` bytes that does not split
// a two-byte character.
std::string_view CutAtBoundary(std::string_view text, size_t maxBytes);

// Conversions through iconv "CP932". Bytes that cannot be converted become
// "?" (to UTF-8) or are dropped after a "?" (to CP932); the result is always
// usable.
std::string ToUtf8(std::string_view cp932Text);
std::string FromUtf8(std::string_view utf8Text);

// Strict conversion: false when any byte sequence is invalid.
bool TryFromUtf8(std::string_view utf8Text, std::string& out);

// The byte-order mark that opens a UTF-8 source an author saved as UTF-8.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
bool StartsWithUtf8Mark(std::span<const uint8_t> text);

// A character of a UTF-8 source that CP932 cannot hold (or a byte that is
// not UTF-8): where it stands, line and column from 1, counted in
// characters, and the character itself (UTF-8; empty for a stray byte).
struct Unconvertible {
    int32_t line = 0;
    int32_t column = 0;
    std::string character;
};

// A UTF-8 source (without its mark) as CP932 text. Each character CP932
// lacks becomes the full-width "？" and is listed in `missing`, so the text
// stays usable and the author learns where to look.
std::string FromUtf8Source(std::string_view utf8Text, std::vector<Unconvertible>& missing);

// Unicode code point of one CP932 character code (a single byte, or lead
// byte << 8 | trail byte); 0 when the code has no mapping.
char32_t CodeToUnicode(uint16_t code);

// Whether bytes meant as CP932 text are UTF-8 text with Japanese in it:
// every byte sequence valid UTF-8 and at least one three-byte character,
// which CP932 text practically never forms.
bool LooksLikeUtf8(std::span<const uint8_t> text);

} // namespace zav::cp932
