// The units of story text: characters and the escapes embedded in it. An
// escape is a backslash or an at sign followed by one letter or digit; the
// typing of a text line and the drawing of a whole text (page redraws,
// choices, the backlog) read them slightly differently.
#pragma once

#include <cstddef>
#include <string_view>

namespace zav::scene {

enum class UnitKind {
    End,          // the text is over
    Character,    // a printable character (two bytes, or one)
    PictureGlyph, // an escape with a digit, drawn as one picture glyph
    Voice,        // \C and a voice name
    PagePrompt,   // \F
    NewLine,      // \N
    LinePrompt,   // \P
    InlineBreak,  // \i
    Skip,         // bytes that draw nothing (a dropped escape character, a control byte)
};

struct TextUnit {
    UnitKind kind = UnitKind::End;
    size_t length = 0;      // bytes the unit covers
    std::string_view voice; // the voice name of a Voice unit
    char digit = 0;         // the digit of a PictureGlyph unit
};

// Longest voice name after \C, in single-byte characters.
inline constexpr size_t kMaxVoiceName = 16;

// The unit at the start of `text` as typing reads it: \C, \F, \N and \P in
// either case, \i only in lower case; any other escape drops its escape
// character and the letter is typed.
TextUnit ReadTypedUnit(std::string_view text);

// The unit as a whole-text drawing reads it: \N is a new line; \C and its
// name (which also ends before "[" and a line break), \F, \I and \P in
// either case draw nothing; a digit is a picture glyph; any other escape
// drops its escape character.
TextUnit ReadDrawnUnit(std::string_view text);

} // namespace zav::scene
