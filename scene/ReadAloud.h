// Read-aloud: each text line of the story is spoken as it begins, its
// speaker's name first, while the player's setting is on; a line whose
// voice plays is not, and neither is text skipped past. The player moving
// on cuts what is being spoken.
#pragma once

#include "platform/Speech.h"
#include "scene/AdvanceSettings.h"

#include <string>
#include <string_view>

namespace zav::scene {

// What is spoken of a text line as the backlog keeps it (CP932, with its
// escapes and an optional leading "[name]"): the name, an ideographic comma
// and the text, without the escapes; UTF-8. Empty when nothing is to be
// said.
std::string SpokenText(std::string_view rawLine);

class ReadAloud {
public:
    // Without a speech nothing is ever spoken.
    ReadAloud(platform::ISpeech* speech, const AdvanceSettings& settings) : m_speech(speech), m_settings(settings) {}

    // A text line has begun; `voiced` when its voice plays, `skipping`
    // while the text is skipped.
    void Line(std::string_view rawLine, bool voiced, bool skipping);
    // The player moved on (or read-aloud was turned off): what was given to
    // the speech since the last cut stops.
    void Cut();

private:
    platform::ISpeech* m_speech;
    const AdvanceSettings& m_settings;
    bool m_speaking = false;
};

} // namespace zav::scene
