/*
 * Classifies the bytes at the start of a text as one unit with a length, so that a caller walks
 * the text by reading a unit, acting on it and advancing by its length. Typing and whole-text
 * drawing share one reader; a flag decides whether prompts count or draw nothing, and where a
 * voice name ends.
 */
#include "scene/windows/TextUnit.h"

#include "base/Cp932.h"
#include "script/TextEscape.h"

#include <algorithm>

namespace zav::scene {

namespace {

TextUnit Unit(UnitKind kind, size_t length)
{
    TextUnit unit;
    unit.kind = kind;
    unit.length = length;
    return unit;
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

using script::IsEscapeChar;

// The voice name after "\C": drawing splits it as every escape argument is
// split; typing reads on over "[" and line breaks, up to a lead byte, an
// escape character or the end.
size_t VoiceNameLength(std::string_view text, bool drawing)
{
    size_t n = 0;
    if (drawing) {
        n = script::ReadTextEscape(text).argument.size();
    } else {
        // The first two bytes are the escape itself, so 2 + n is the byte under test, and its
        // bound is checked before it is read.
        while (n < kMaxVoiceName && 2 + n < text.size() && !cp932::IsLeadByte(text[2 + n]) &&
               !IsEscapeChar(text[2 + n]))
            ++n;
    }
    // Caps the drawing branch too; name bytes past the limit are left for the next read.
    return std::min(n, kMaxVoiceName);
}

TextUnit CharacterUnit(std::string_view text)
{
    const auto byte = static_cast<uint8_t>(text[0]);
    // Without the unsigned cast a lead byte such as 0x82 would be negative where char is signed,
    // and be skipped as a control byte.
    if (byte < 0x20 || byte == 0x7F)
        return Unit(UnitKind::Skip, 1);
    return Unit(UnitKind::Character, cp932::CharLength(text, 0));
}

TextUnit VoiceUnit(std::string_view text, bool drawing)
{
    const std::string_view name = text.substr(2);
    const size_t length = VoiceNameLength(text, drawing);
    TextUnit unit = Unit(UnitKind::Voice, 2 + length);
    // The view points into `text`, so the unit must not outlive it.
    unit.voice = name.substr(0, length);
    return unit;
}

TextUnit ReadUnit(std::string_view text, bool drawing)
{
    // End has length 0: a caller that advanced instead of stopping would loop forever.
    if (text.empty() || text[0] == '\0')
        return Unit(UnitKind::End, 0);
    if (!IsEscapeChar(text[0]))
        return CharacterUnit(text);
    if (text.size() < 2)
        return Unit(UnitKind::Skip, 1);
    const char letter = text[1];
    if (letter >= '0' && letter <= '9') {
        TextUnit unit = Unit(UnitKind::PictureGlyph, 2);
        unit.digit = letter;
        return unit;
    }
    switch (Upper(letter)) {
    case 'C': return VoiceUnit(text, drawing);
    case 'F': return Unit(drawing ? UnitKind::Skip : UnitKind::PagePrompt, 2);
    case 'N': return Unit(UnitKind::NewLine, 2);
    case 'P': return Unit(drawing ? UnitKind::Skip : UnitKind::LinePrompt, 2);
    case 'I':
        if (drawing)
            return Unit(UnitKind::Skip, 2);
        if (letter == 'i')
            return Unit(UnitKind::InlineBreak, 2);
        break;
    default:
        break;
    }
    return Unit(UnitKind::Skip, 1);
}

} // namespace

TextUnit ReadTypedUnit(std::string_view text)
{
    return ReadUnit(text, false);
}

TextUnit ReadDrawnUnit(std::string_view text)
{
    return ReadUnit(text, true);
}

} // namespace zav::scene
