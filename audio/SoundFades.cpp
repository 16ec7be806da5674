/*
 * Moves the running fades on by one step and then lowers music and ambience under a voice. Start
 * only fills in a fade record; Step works out each level from the elapsed time, and Finish stops
 * the channel and releases the script. Duck runs last and leaves alone a channel whose fade still
 * runs.
 */
#include "audio/SoundFades.h"

#include "audio/SoundPlayer.h"

#include <algorithm>

namespace zav::audio {

void SoundFades::Start(int channel, uint64_t now, uint32_t durationMs, int delta)
{
    m_fades[static_cast<size_t>(channel)] = Fade{true, now, std::max<uint32_t>(durationMs, 1), delta};
}

void SoundFades::Finish(SoundPlayer& player, int channel)
{
    m_fades[static_cast<size_t>(channel)].active = false;
    // The record goes before the stop, so StopSound finds no exclusive effect in it and the script
    // is released once, below.
    player.ClearRequest(channel);
    player.StopSound(channel);
    player.State().ReleaseScript();
}

void SoundFades::Step(SoundPlayer& player, uint64_t now)
{
    // Skipping that begins during a fade ends it as it ends every other wait.
    const bool endAtOnce = player.Settings().SoundFade() != 1 || Skipping(player.State());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const Fade& fade = m_fades[static_cast<size_t>(channel)];
        if (!fade.active)
            continue;
        const uint64_t elapsed = now - std::min(now, fade.start);
        if (endAtOnce || elapsed >= fade.duration) {
            Finish(player, channel);
            continue;
        }
        // With a setting of 20 and a delta of 80, 500 ms into a 1000 ms fade, this gives 20 + 80 x
        // 500 / 1000 = 60.
        const int64_t level = player.BaseAttenuation(channel) +
                              static_cast<int64_t>(fade.delta) * static_cast<int64_t>(elapsed) / fade.duration;
        player.Channels().SetAttenuation(channel, static_cast<int>(std::min<int64_t>(level, 100)));
    }
    Duck(player);
}

void SoundFades::Duck(SoundPlayer& player)
{
    if (player.Settings().VoiceDucking() != 1)
        return;
    const bool voice = player.Channels().IsPlaying(kVoiceChannel);
    for (const int channel : {kMusicChannel, kAmbienceChannel}) {
        // A running fade owns its channel's level.
        if (Active(channel))
            continue;
        const int setting = player.BaseAttenuation(channel);
        // A voice halves what is left above silence: a setting of 40 becomes 100 - 60 / 2 = 70,
        // and 100 stays 100.
        const int level = voice ? 100 - (100 - setting) / 2 : setting;
        if (player.Channels().Attenuation(channel) != level)
            player.Channels().SetAttenuation(channel, level);
    }
}

} // namespace zav::audio
