// The voice classes: a voice's file name prefix names the character who
// speaks it. The second table's seven classes are entries 0-6 of the
// per-class settings, the first table's nine classes entries 7-15.
#pragma once

#include <optional>
#include <string_view>

namespace zav::audio {

struct VoiceClass {
    int index = 0;    // entry of the per-class settings
    int groupBit = 0; // the bit of VoiceGroups that lets the class play
};

// The class of a voice file name, matched case-insensitively over each
// prefix's length (first table first, rows in order); nullopt when no
// prefix matches (such a voice is never filtered).
std::optional<VoiceClass> FindVoiceClass(std::string_view voiceName);

// `text` starts with `lowerPrefix` (lower-case ASCII), ASCII letters of
// `text` compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix);

// The voice level of a class: the class's extra attenuation takes its share
// of what is left above the voice setting, a + (100 - a) x extra / 100.
int VoiceClassLevel(int voiceAttenuation, int classAttenuation);

} // namespace zav::audio
