// The voice classes: a voice's file name prefix names the character who
// speaks it. The second table's seven classes are entries 0-6 of the
// per-class settings, the first table's nine classes entries 7-15.
//
// Every row also names the voice group the configuration screen moves its
// class with: group 36 holds every class of the first table, group 38 the
// second table's "aa" and "vaa", group 40 its "da" ... "dd" and "ma".
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zav::audio {

struct VoiceClass {
    int index = 0;    // entry of the per-class settings
    int groupBit = 0; // the bit of VoiceGroups that lets the class play
};

// One row of the prefix tables, first table first.
struct VoiceClassRow {
    std::string_view prefix; // lower-case ASCII
    int index = 0;
    int groupBit = 0;
    int group = 0; // 36, 38 or 40
};

// The voice groups, in the order the configuration screen shows them.
inline constexpr std::array<int, 3> kVoiceGroups{36, 38, 40};

std::span<const VoiceClassRow> VoiceClassRows();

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
