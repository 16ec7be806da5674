// The sound system as the engine core owns it: the nineteen channels and
// their mix on the platform's audio device, the player that turns requests
// into playing channels, and the channels' end notices, which arrive on the
// main thread as the private sound-end message.
//
// A run on a virtual clock (headless) refills channels synchronously while
// the clock pulls the mix, so its sound is the same sample for sample on
// every run. Without an audio device the player is told once and the game
// plays on silently.
#pragma once

#include "audio/Mixer.h"
#include "audio/SoundPlayer.h"
#include "audio/SoundStateReporter.h"

namespace zav::audio {

// Silence pulled before the device pauses: long enough (about 93 ms) that
// whatever the device still held of the last sound has been heard.
inline constexpr uint64_t kPauseAfterFrames = 4096;

class SoundSystem : private IChannelEndSink {
public:
    // `settings`, `files` and `state` outlive the sound system.
    SoundSystem(platform::Platform& platform, platform::GameFiles& files, const ISoundSettings& settings,
                EngineState& state);
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Opens the audio device; without one, the warning
    // "DirectSoundが使用できません。" (caption "警告") and silent play.
    void Start();
    // Stops every channel and closes the audio device.
    void Shutdown();
    // Once a pass: after kPauseAfterFrames of silence the device is paused,
    // so that no thread wakes to mix nothing; the next sound resumes it
    // before its first frame is pulled.
    void PauseWhenSilent();
    bool DevicePaused() const { return m_paused; }

    void SetLipSyncHost(ILipSyncHost* host) { m_player.SetLipSyncHost(host); }
    SoundPlayer& Player() { return m_player; }
    Mixer& Channels() { return m_mixer; }
    const IStateReporter& Reporter() const { return m_reporter; }

private:
    // From a refill (any thread): posted to the main thread's queue.
    void ChannelEnded(int channel) override;

    void Resume();

    platform::Platform& m_platform;
    Mixer m_mixer;
    SoundPlayer m_player;
    SoundStateReporter m_reporter{m_mixer};
    bool m_deviceOpen = false;
    bool m_paused = false;
};

} // namespace zav::audio
