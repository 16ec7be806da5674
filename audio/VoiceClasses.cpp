/*
 * Looks up a voice's class by scanning one fixed table for a matching name prefix, and works out
 * the level of a class from two attenuations.
 */
#include "audio/VoiceClasses.h"

#include <algorithm>
#include <array>

namespace zav::audio {

namespace {

// The first table is checked first; its "ga" is listed twice, so its
// second row is never the one that matches.
constexpr std::array<VoiceClassRow, 16> kRows{{
    {"ga", 7, 1, 36},  {"ga", 8, 1, 36},  {"ha", 9, 1, 36},  {"hb", 10, 1, 36},
    {"hc", 11, 1, 36}, {"hd", 12, 1, 36}, {"he", 13, 1, 36}, {"hf", 14, 1, 36},
    {"hg", 15, 1, 36}, {"aa", 0, 2, 38},  {"vaa", 1, 2, 38}, {"da", 2, 2, 40},
    {"db", 3, 2, 40},  {"dc", 4, 2, 40},  {"dd", 5, 2, 40},  {"ma", 6, 2, 40},
}};

} // namespace

std::span<const VoiceClassRow> VoiceClassRows()
{
    return kRows;
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix)
{
    // Keeps text[i] below inside the text.
    if (text.size() < lowerPrefix.size())
        return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i])
            return false;
    }
    return true;
}

std::optional<VoiceClass> FindVoiceClass(std::string_view voiceName)
{
    // Prefixes match at the start of the name only, so "vaa01" passes over "aa" and finds "vaa".
    for (const VoiceClassRow& row : kRows) {
        if (StartsWithNoCase(voiceName, row.prefix))
            return VoiceClass{row.index, row.groupBit};
    }
    return std::nullopt;
}

int VoiceClassLevel(int voiceAttenuation, int classAttenuation)
{
    const int a = std::clamp(voiceAttenuation, 0, 100);
    const int extra = std::clamp(classAttenuation, 0, 100);
    // With 40 and 50 this gives 40 + 60 * 50 / 100 = 70. The clamps keep the result within 0 to
    // 100, and the division rounds down.
    return a + (100 - a) * extra / 100;
}

} // namespace zav::audio
