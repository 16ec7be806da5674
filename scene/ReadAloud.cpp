/*
 * Turns a stored CP932 text line into plain UTF-8 for the speech, and remembers that something was
 * spoken until the next Cut.
 */
#include "scene/ReadAloud.h"

#include "base/Cp932.h"
#include "script/TextEscape.h"

#include <algorithm>

namespace zav::scene {

std::string SpokenText(std::string_view rawLine)
{
    std::string spoken;
    size_t i = 0;
    if (!rawLine.empty() && rawLine[0] == '[') {
        const size_t close = rawLine.find(']');
        // Without a closing bracket the rest of the line is the name and no text follows. With
        // "[A]Hi", close is 2, the name is "A" and reading goes on at index 3.
        const std::string_view name = rawLine.substr(1, close == std::string_view::npos ? std::string_view::npos
                                                                                          : close - 1);
        spoken.append(name);
        // The ideographic comma: a pause between the speaker and the words.
        if (!name.empty())
            spoken += "\x81\x41";
        i = close == std::string_view::npos ? rawLine.size() : close + 1;
    }
    while (i < rawLine.size()) {
        const char c = rawLine[i];
        if (script::IsEscapeChar(c) && !cp932::IsLeadByte(c)) {
            // At least one byte is passed, so an escape of length 0 cannot stall the loop.
            i += std::max<size_t>(script::ReadTextEscape(rawLine.substr(i)).length, 1);
            continue;
        }
        // Stepping by whole characters keeps a second byte that equals an ASCII character from
        // being tested as an escape.
        const size_t length = cp932::CharLength(rawLine, i);
        spoken.append(rawLine.substr(i, length));
        i += length;
    }
    if (spoken.empty())
        return {};
    return cp932::ToUtf8(spoken);
}

void ReadAloud::Line(std::string_view rawLine, bool voiced, bool skipping)
{
    if (!m_speech || !m_settings.readAloud || voiced || skipping)
        return;
    const std::string spoken = SpokenText(rawLine);
    if (spoken.empty())
        return;
    m_speech->Speak(spoken);
    m_speaking = true;
}

void ReadAloud::Cut()
{
    // The flag is set only after a Speak, so m_speech is not null below.
    if (!m_speaking)
        return;
    m_speech->Stop();
    m_speaking = false;
}

} // namespace zav::scene
