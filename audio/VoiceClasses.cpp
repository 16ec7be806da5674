/*
 * Classifies a voice by walking a fixed prefix table and works out the level its class plays at.
 */
#include "audio/VoiceClasses.h"

#include <algorithm>
#include <array>

namespace zav::audio {

namespace {

struct PrefixRow {
    std::string_view prefix;
    int index;
    int groupBit;
};

// The first table is checked first; its "ga" is listed twice, so its
// second row is never the one that matches.
constexpr std::array<PrefixRow, 16> kRows{{
    {"ga", 7, 1},  {"ga", 8, 1},  {"ha", 9, 1},  {"hb", 10, 1}, {"hc", 11, 1}, {"hd", 12, 1},
    {"he", 13, 1}, {"hf", 14, 1}, {"hg", 15, 1}, {"aa", 0, 2},  {"vaa", 1, 2}, {"da", 2, 2},
    {"db", 3, 2},  {"dc", 4, 2},  {"dd", 5, 2},  {"ma", 6, 2},
}};

} // namespace

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        // Only the text's letters are lowered, so an upper-case letter in the prefix would never
        // match.
        if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i])
            return false;
    }
    return true;
}

std::optional<VoiceClass> FindVoiceClass(std::string_view voiceName)
{
    // The first hit wins: "HA01" passes over both "ga" rows and gives index 9, group bit 1.
    for (const PrefixRow& row : kRows) {
        if (StartsWithNoCase(voiceName, row.prefix))
            return VoiceClass{row.index, row.groupBit};
    }
    return std::nullopt;
}

int VoiceClassLevel(int voiceAttenuation, int classAttenuation)
{
    // Clamping both inputs keeps the result within 0 to 100. For 20 and 50 it is 20 + 80 x 50 /
    // 100 = 60.
    const int a = std::clamp(voiceAttenuation, 0, 100);
    const int extra = std::clamp(classAttenuation, 0, 100);
    return a + (100 - a) * extra / 100;
}

} // namespace zav::audio
