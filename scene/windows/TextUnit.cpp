/*
 * Classifies the bytes at the start of a text as one unit and reports how many it covers, keeping
 * no state between calls. Callers advance by that length and ask again, stopping at End, whose
 * length is 0. Typing and drawing share one reader, and a flag turns the prompts and the inline
 * break into skipped bytes when drawing.
 */
#include "scene/windows/TextUnit.h"

#include "base/Cp932.h"

namespace zav::scene {

namespace {

bool IsEscapeChar(char c)
{
    return c == '\\' || c == '@';
}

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

// The voice name after "\C": single-byte characters up to a lead byte, an
// escape character or the end (and, when drawing, "[" or a line break).
size_t VoiceNameLength(std::string_view name, bool drawing)
{
    // Stops at kMaxVoiceName, so of a 20-character name the last four are read as ordinary text.
    size_t n = 0;
    while (n < name.size() && n < kMaxVoiceName) {
        const char c = name[n];
        if (cp932::IsLeadByte(c) || IsEscapeChar(c))
            break;
        if (drawing && (c == '[' || c == '\r' || c == '\n'))
            break;
        ++n;
    }
    return n;
}

TextUnit CharacterUnit(std::string_view text)
{
    // Unsigned, because lead bytes would be negative in a signed char and pass for control bytes.
    const auto byte = static_cast<uint8_t>(text[0]);
    if (byte < 0x20 || byte == 0x7F)
        return Unit(UnitKind::Skip, 1);
    return Unit(UnitKind::Character, cp932::CharLength(text, 0));
}

TextUnit VoiceUnit(std::string_view text, bool drawing)
{
    const std::string_view name = text.substr(2);
    const size_t length = VoiceNameLength(name, drawing);
    // Covers the escape and the name: "\Cab01" gives 2 + 4 = 6. The voice is a view into `text`
    // and lives no longer than it.
    TextUnit unit = Unit(UnitKind::Voice, 2 + length);
    unit.voice = name.substr(0, length);
    return unit;
}

TextUnit ReadUnit(std::string_view text, bool drawing)
{
    // A zero byte ends the text even when the view goes on.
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
    // Drops only the escape character, and the next call starts at the letter. Two backslashes and
    // an "N" thus give a skip and then a new line.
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
