/*
 * Ties the mixer and the player to the audio device. Start opens the device with a callback that
 * pulls frames from the mixer, and Shutdown stops the channels and closes it. In between, the
 * device is paused after a long enough silence and resumed through the mixer's wake callback,
 * while channel ends are posted to the platform's queue.
 */
#include "audio/SoundSystem.h"

namespace zav::audio {

namespace {

// A back-end whose sleeps end only when they are over runs on a virtual
// clock: refills then happen inside the pull, in the clock's order.
RefillMode ModeFor(platform::Platform& platform)
{
    return platform.Backend().SleepEndsOnEvents() ? RefillMode::Threaded : RefillMode::Synchronous;
}

} // namespace

SoundSystem::SoundSystem(platform::Platform& platform, platform::GameFiles& files, const ISoundSettings& settings,
                         EngineState& state)
    : m_platform(platform),
      m_mixer(*this, ModeFor(platform)),
      m_player(SoundPorts{m_mixer, files, settings, state, platform, nullptr})
{
    m_mixer.SetWake([this] { Resume(); });
}

SoundSystem::~SoundSystem()
{
    Shutdown();
}

void SoundSystem::Start()
{
    m_deviceOpen = m_platform.Backend().OpenAudio(
        [this](int16_t* frames, size_t count) { m_mixer.Pull(frames, count); });
    m_paused = false;
    m_player.SetOutputOpen(m_deviceOpen);
    if (!m_deviceOpen)
        m_platform.Show(kSoundWarningCaption, "DirectSoundが使用できません。");
}

void SoundSystem::Shutdown()
{
    // Lets the destructor call this again after an explicit shutdown, or when the device never
    // opened.
    if (!m_deviceOpen)
        return;
    for (int channel = 0; channel < kChannelCount; ++channel)
        m_player.StopChannel(channel);
    m_platform.Backend().CloseAudio();
    m_deviceOpen = false;
}

void SoundSystem::PauseWhenSilent()
{
    if (!m_deviceOpen || m_paused || !m_mixer.QuietFor(kPauseAfterFrames))
        return;
    m_platform.Backend().PauseAudio(true);
    m_paused = true;
}

void SoundSystem::Resume()
{
    if (!m_paused)
        return;
    m_platform.Backend().PauseAudio(false);
    m_paused = false;
}

void SoundSystem::ChannelEnded(int channel)
{
    // Only posts a message, so the channel is stopped when the queue is handled and not inside the
    // mixer's call.
    m_platform.Queue().Post({platform::MsgKind::SoundEnd, channel, 0});
}

} // namespace zav::audio
