/*
 * Holds the tables that tie each integer setting to its place in the system data file, and the
 * rules for default and permitted values. Encoding and decoding walk the tables through their get
 * and set functions; decoding stores the raw words first and has ClampSettings bring them into
 * range afterwards.
 */
#include "persistence/SystemSettings.h"

#include "audio/VoiceClasses.h"

#include <algorithm>

namespace zav::persistence {

namespace {

// The file stores every switch as a word where 1 means on.
void Assign(bool& field, int32_t v)
{
    // Any other word, such as 2 or -1, reads as off and is written back as 0.
    field = v == 1;
}
void Assign(int& field, int32_t v)
{
    // Stored unchecked: a level of 150 stays 150 until ClampSettings makes it 100.
    field = v;
}

// A row of the field table for a member `path` of SystemSettings.
#define ZAV_SETTINGS_FIELD(name, path)                                                                           \
    SettingsField                                                                                                \
    {                                                                                                            \
        name, [](const SystemSettings& s) { return static_cast<int32_t>(s.path); },                              \
            [](SystemSettings& s, int32_t v) { Assign(s.path, v); }                                              \
    }

// Row order is the file layout, one 4-byte word per row, so these eleven put the font name at byte
// 44. Moving or inserting a row would make existing files read into the wrong settings; the names
// are not stored in the file.
const SettingsField kBeforeFont[] = {
    ZAV_SETTINGS_FIELD("DisplayMode", displayMode),
    ZAV_SETTINGS_FIELD("BgmEnabled", bgmEnabled),
    ZAV_SETTINGS_FIELD("VoiceEnabled", voiceEnabled),
    ZAV_SETTINGS_FIELD("SoundEffectsEnabled", soundEffectsEnabled),
    ZAV_SETTINGS_FIELD("EffectsSkipped", text.instantEffects),
    ZAV_SETTINGS_FIELD("BgmAttenuation", bgmAttenuation),
    ZAV_SETTINGS_FIELD("VoiceAttenuation", voiceAttenuation),
    ZAV_SETTINGS_FIELD("SoundEffectAttenuation", soundEffectAttenuation),
    ZAV_SETTINGS_FIELD("TextSpeed", text.textSpeed),
    ZAV_SETTINGS_FIELD("AntiAliasedText", antiAliasedText),
    ZAV_SETTINGS_FIELD("SkipReadOnly", text.skipReadOnly),
};

// These rows follow the padded font name: LineSpacing lies at byte 52 after a 7-byte name and at
// byte 76 after a 31-byte one.
const SettingsField kAfterFont[] = {
    ZAV_SETTINGS_FIELD("LineSpacing", text.lineSpacing),
    ZAV_SETTINGS_FIELD("SoundFade", soundFade),
    ZAV_SETTINGS_FIELD("VoiceDucking", voiceDucking),
    ZAV_SETTINGS_FIELD("VoiceStopOnAdvance", advance.stopVoiceOnAdvance),
    ZAV_SETTINGS_FIELD("VoiceGroups", voiceGroups),
    ZAV_SETTINGS_FIELD("AutoMode", advance.autoMode),
    ZAV_SETTINGS_FIELD("AutoCharMs", text.autoCharMs),
    ZAV_SETTINGS_FIELD("AutoBaseSeconds", text.autoBaseSeconds),
    ZAV_SETTINGS_FIELD("AutoMinSeconds", text.autoMinSeconds),
    ZAV_SETTINGS_FIELD("AutoForce", advance.autoIgnoreTimer),
    ZAV_SETTINGS_FIELD("WindowOpacity", text.windowOpacity),
    ZAV_SETTINGS_FIELD("CursorGlide", cursorGlide),
    ZAV_SETTINGS_FIELD("ContentOption", contentOption),
};

#undef ZAV_SETTINGS_FIELD

// The level of a class that no row puts in group 36 or 40, so group 38 keeps it.
constexpr int32_t kVoiceClassLevel = 22;

} // namespace

std::vector<VoiceClassGroup> VoiceTableGroups()
{
    std::vector<VoiceClassGroup> groups;
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows())
        groups.push_back({row.index, row.group});
    return groups;
}

SystemSettings SettingsDefaults(std::span<const VoiceClassGroup> voiceTable)
{
    SystemSettings defaults;
    // Filled before the rows are applied, so an empty table leaves all classes at this level.
    defaults.voiceClassAttenuation.fill(kVoiceClassLevel);
    defaults.voiceClassEnabled.fill(1);
    for (const VoiceClassGroup& row : voiceTable) {
        // A row outside 0 to 127 is skipped, as it would index past the array.
        if (row.classIndex < 0 || static_cast<size_t>(row.classIndex) >= kVoiceClasses)
            continue;
        // When a class has several rows, the last one of group 36 or 40 decides: 36 and then 40
        // gives 24, and a later 38 leaves it there.
        if (row.group == 36)
            defaults.voiceClassAttenuation[static_cast<size_t>(row.classIndex)] = 20;
        else if (row.group == 40)
            defaults.voiceClassAttenuation[static_cast<size_t>(row.classIndex)] = 24;
    }
    return defaults;
}

void ClampSettings(SystemSettings& s)
{
    // An unknown mode falls back to 0 instead of the nearest bound, so 7 gives 0, not 2.
    if (s.displayMode < 0 || s.displayMode > 2)
        s.displayMode = 0;
    // Levels go to the nearest bound: -5 becomes 0 and 130 becomes 100. Text speed, line spacing
    // and the integer switches are not limited in this function.
    const auto level = [](int32_t& v) { v = std::clamp(v, 0, 100); };
    level(s.bgmAttenuation);
    level(s.voiceAttenuation);
    level(s.soundEffectAttenuation);
    for (int32_t& v : s.voiceClassAttenuation)
        level(v);
    s.text.windowOpacity = std::clamp(s.text.windowOpacity, 0, 100);
    s.text.autoCharMs = std::clamp(s.text.autoCharMs, 0, 200);
    s.text.autoBaseSeconds = std::clamp(s.text.autoBaseSeconds, 0, 4);
    s.text.autoMinSeconds = std::clamp(s.text.autoMinSeconds, 0, 60);
}

std::span<const SettingsField> FieldsBeforeFont()
{
    // The span views a table with static storage, so callers may keep it.
    return kBeforeFont;
}

std::span<const SettingsField> FieldsAfterFont()
{
    return kAfterFont;
}

} // namespace zav::persistence
