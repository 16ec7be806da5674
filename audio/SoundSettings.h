// The settings the sound code reads, by the names the system data gives
// them; the system data's live record implements it.
#pragma once

namespace zav::audio {

class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;
    // 1 = the kind plays; any other value keeps it silent.
    virtual int BgmEnabled() const = 0;
    virtual int VoiceEnabled() const = 0;
    // Sound effects and ambience.
    virtual int SoundEffectsEnabled() const = 0;
    // Levels: 0 loudest ... 100 silent.
    virtual int BgmAttenuation() const = 0;
    virtual int VoiceAttenuation() const = 0;
    virtual int SoundEffectAttenuation() const = 0;
    // 1 = music and ambience fade out when stopped.
    virtual int SoundFade() const = 0;
    // 1 = music and ambience are lowered while a voice plays.
    virtual int VoiceDucking() const = 0;
    // Bit 0: voices of the first prefix table may play; bit 1: the second's.
    virtual int VoiceGroups() const = 0;
    // Per voice class (0 ... 127): an extra attenuation, and 1 = may play.
    virtual int VoiceClassAttenuation(int voiceClass) const = 0;
    virtual int VoiceClassEnabled(int voiceClass) const = 0;
};

} // namespace zav::audio
