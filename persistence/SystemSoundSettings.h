// The sound settings as the sound code reads them: the live system data.
#pragma once

#include "audio/SoundSettings.h"
#include "persistence/SystemSettings.h"

namespace zav::persistence {

// Answers the sound code's queries straight from the settings record. Nothing is cached, so a
// change made in the record shows at the next call without any notice.
class SystemSoundSettings final : public audio::ISoundSettings {
public:
    explicit SystemSoundSettings(const SystemSettings& settings) : m_settings(settings) {}

    int BgmEnabled() const override { return m_settings.bgmEnabled; }
    int VoiceEnabled() const override { return m_settings.voiceEnabled; }
    int SoundEffectsEnabled() const override { return m_settings.soundEffectsEnabled; }
    int BgmAttenuation() const override { return m_settings.bgmAttenuation; }
    int VoiceAttenuation() const override { return m_settings.voiceAttenuation; }
    int SoundEffectAttenuation() const override { return m_settings.soundEffectAttenuation; }
    int SoundFade() const override { return m_settings.soundFade; }
    int VoiceDucking() const override { return m_settings.voiceDucking; }
    int VoiceGroups() const override { return m_settings.voiceGroups; }
    // A class outside the table gets 0, the loudest level, and counts as enabled below, so such a
    // voice is neither lowered nor silenced by class.
    int VoiceClassAttenuation(int voiceClass) const override
    {
        return InRange(voiceClass) ? m_settings.voiceClassAttenuation[static_cast<size_t>(voiceClass)] : 0;
    }
    int VoiceClassEnabled(int voiceClass) const override
    {
        return InRange(voiceClass) ? m_settings.voiceClassEnabled[static_cast<size_t>(voiceClass)] : 1;
    }

private:
    // Both ends are tested before the callers cast to size_t, as the arrays do no checking of
    // their own.
    static bool InRange(int voiceClass) { return voiceClass >= 0 && voiceClass < static_cast<int>(kVoiceClasses); }

    // A reference, not a copy: the record must outlive this object.
    const SystemSettings& m_settings;
};

} // namespace zav::persistence
