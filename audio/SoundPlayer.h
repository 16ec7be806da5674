// Turns a sound request (mode, name, kind) into a playing channel: the
// kind's channel and folder, its enable setting and the voice filters, the
// name rules, the lookup (loose .ogg, loose .wav, then the kind's archive:
// .ogg, .wav) and the source that plays it; and the request records that
// remember what was asked for even when it could not play, so that enabling
// the kind again or a saved game can bring it back. Main thread only.
#pragma once

#include "audio/LipSyncTrack.h"
#include "audio/Mixer.h"
#include "audio/SoundFades.h"
#include "audio/SoundSettings.h"
#include "platform/FileRegion.h"
#include "platform/GameFiles.h"
#include "platform/Platform.h"
#include "script/EngineState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zav::audio {

// The scene's side of lip-sync: which sprites move their mouths is the
// animation step's business.
class ILipSyncHost {
public:
    virtual ~ILipSyncHost() = default;
    // An animated sprite is shown and the backlog is not.
    virtual bool LipSyncPossible() const = 0;
    // A voice starts at `startMs`, with the mouth movement of its lip-sync
    // companion, or none (no companion, a damaged one, or no lip-sync
    // possible).
    virtual void StartLipSync(std::string_view voiceName, std::optional<LipSyncTrack> track, uint64_t startMs) = 0;
};

// Play modes of a request record.
inline constexpr int kRecordOnce = 1;
inline constexpr int kRecordLoop = 2;
inline constexpr int kRecordExclusive = 3;

// What was last asked of a channel: mode 0 and no name when nothing.
struct SoundRequest {
    int mode = 0;
    std::string name; // CP932, as the script gave it
};

struct SoundPorts {
    Mixer& mixer;
    platform::GameFiles& files;
    const ISoundSettings& settings;
    EngineState& state;
    platform::Platform& platform;
    ILipSyncHost* lipSync = nullptr;
};

class SoundPlayer {
public:
    explicit SoundPlayer(SoundPorts ports) : m_ports(ports) {}

    // Whether an audio device plays the mix; without one requests are
    // recorded and nothing starts.
    void SetOutputOpen(bool open) { m_outputOpen = open; }
    void SetLipSyncHost(ILipSyncHost* host) { m_ports.lipSync = host; }
    bool OutputOpen() const { return m_outputOpen; }

    // kind "bgm", "env", "cv" or "se"; `effectNumber` (0-15) picks the
    // effect channel. Messages go to the player; the story goes on.
    void PlaySound(int mode, std::string_view name, std::string_view kind, int effectNumber = 0);

    // True when the sound-effect file `name` exists (loose in "se" or in
    // SE.AOS, as .ogg or .wav).
    bool EffectFileExists(std::string_view name);

    // Stops a channel at once and empties its name; the voice archive is
    // closed with the voice channel. The request record stays.
    void StopChannel(int channel);
    // Stopping a channel from a command or the scene: stopping an exclusive
    // effect that plays releases the script waiting on it (WaitState
    // PND_NONE, except while the backlog is shown or a window fade ends).
    void StopSound(int channel);
    // A channel's end notice (message 1025): the channel stops if it has
    // played its last data; an exclusive effect then releases the script.
    void OnChannelEnd(int channel);

    // The levels in the settings changed: every playing channel whose level
    // no fade owns takes its level from them at once (the ducking lowers
    // music and ambience again at its next step).
    void ApplyLevels();
    // A kind was switched on or off in the settings. Off stops its channels
    // (music; the voice; ambience and the first effect channel), their
    // request records staying; on plays a looping music or ambience request
    // again.
    void ApplyMusicSwitch();
    void ApplyVoiceSwitch();
    void ApplyEffectsSwitch();

    const SoundRequest& Request(int channel) const { return m_requests[static_cast<size_t>(channel)]; }
    void ClearRequest(int channel) { m_requests[static_cast<size_t>(channel)] = SoundRequest{}; }
    // Puts a request record back as it was, without playing it.
    void SetRequest(int channel, SoundRequest request) { m_requests[static_cast<size_t>(channel)] = std::move(request); }
    // Switches a music or ambience request between once and loop: the sound
    // playing from it then loops at its end, or ends there. Other channels
    // and modes are left alone.
    void SetRequestMode(int channel, int mode);
    // The level a channel plays at from the settings (the voice channel's
    // with its class's share).
    int BaseAttenuation(int channel) const;

    const ISoundSettings& Settings() const { return m_ports.settings; }
    EngineState& State() { return m_ports.state; }
    SoundFades& Fades() { return m_fades; }
    uint64_t NowMs() { return m_ports.platform.NowMs(); }
    // The fades and the ducking, once per animation tick.
    void StepFades() { m_fades.Step(*this, NowMs()); }

    Mixer& Channels() { return m_ports.mixer; }
    const Mixer& Channels() const { return m_ports.mixer; }

private:
    bool PassesVoiceFilters(std::string_view name);
    // The voice's lip-sync companion (cv folder, then CV.AOS) when lip-sync
    // is possible; a damaged one is reported and gives none.
    std::optional<LipSyncTrack> ReadLipSync(std::string_view base);
    void StartFile(int channel, std::string_view kind, std::string_view name, bool loop);
    // The file `base` of a channel's kind: loose in `folder` first, then in
    // the kind's archive; `fileName` gets the name found.
    std::optional<platform::FileRegion> FindFile(int channel, std::string_view folder, std::string_view base,
                                                 std::string& fileName);
    void Report(std::string_view caption, std::string_view text);

    SoundPorts m_ports;
    bool m_outputOpen = true;
    std::array<SoundRequest, kChannelCount> m_requests;
    SoundFades m_fades;
    // The class of the voice last started (none: a voice of no class).
    std::optional<int> m_voiceClass;
};

} // namespace zav::audio
