// The player's settings, the live record the sound, text, window and display
// code read: what the system data file "system.dat" holds. The message
// windows' part (text speed, opacity, spacing, font, auto timings) and the
// advance part (auto mode, forced auto, voice cut) are the scene's own
// records, kept here by value so that the scene reads the live settings
// directly; the rest are the fields no lower layer has a record for yet.
#pragma once

#include "scene/AdvanceSettings.h"
#include "scene/windows/TextSettings.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

inline constexpr size_t kVoiceClasses = 128;

struct SystemSettings {
    // 0 windowed, 1 full screen scaled, 2 full screen native.
    int32_t displayMode = 0;
    // 1 = that kind of sound plays; any other value keeps it silent.
    int32_t bgmEnabled = 1;
    int32_t voiceEnabled = 1;
    int32_t soundEffectsEnabled = 1;
    // Levels 0 = loudest ... 100 = silent.
    int32_t bgmAttenuation = 60;
    int32_t voiceAttenuation = 0;
    int32_t soundEffectAttenuation = 50;
    // 1 = message text is drawn with the engine's glyph renderer.
    int32_t antiAliasedText = 1;
    // 1 = music and ambience fade out when stopped without a time.
    int32_t soundFade = 1;
    // 1 = music and ambience are lowered while a voice plays.
    int32_t voiceDucking = 0;
    // Bit 0 / bit 1: voices of the first / second voice-prefix table play.
    int32_t voiceGroups = 3;
    // 1 = the pointer may glide onto buttons and choices.
    int32_t cursorGlide = 0;
    // The window menu's optional-content item, mirrored into `Mode01`.
    int32_t contentOption = 1;
    std::array<int32_t, kVoiceClasses> voiceClassAttenuation{};
    std::array<int32_t, kVoiceClasses> voiceClassEnabled{};

    // TextSpeed, WindowOpacity, EffectsSkipped, SkipReadOnly, LineSpacing,
    // FontFace, AutoCharMs, AutoBaseSeconds, AutoMinSeconds.
    scene::TextSettings text;
    // AutoMode, AutoForce, VoiceStopOnAdvance.
    scene::AdvanceSettings advance;
};

// One row of the voice-prefix tables: the voice class it names and the
// group (36, 38 or 40) the configuration screen moves it with.
struct VoiceClassGroup {
    int classIndex = 0;
    int group = 0;
};

// The rows of the engine's voice-prefix tables (audio/VoiceClasses.h).
std::vector<VoiceClassGroup> VoiceTableGroups();

// The defaults record: what a missing "system.dat" and the configuration
// screen's reset give. Voice classes get the level 22, those of group 36 get
// 20 and those of group 40 get 24, by the rows of the voice-prefix tables.
SystemSettings SettingsDefaults(std::span<const VoiceClassGroup> voiceTable = {});

// Brings every field with a range into it: the display mode (else 0), the
// levels and the opacity (0 ... 100), the auto timings (0 ... 200 ms per
// character, 0 ... 4 s per page, a minimum of 0 ... 60 s).
void ClampSettings(SystemSettings& settings);

// One integer field of the file, in file order, with its name in the
// system data's table (the runner prints the settings by these names).
struct SettingsField {
    const char* name;
    int32_t (*get)(const SystemSettings&);
    void (*set)(SystemSettings&, int32_t);
};

// The eleven fields before the font name and the thirteen after it.
std::span<const SettingsField> FieldsBeforeFont();
std::span<const SettingsField> FieldsAfterFont();

} // namespace zav::persistence
