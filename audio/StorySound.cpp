/*
 * Snapshots the requests of two channels and later undoes only what was marked in between. Keep
 * comes first, because it also clears the marks that Changed sets and BringBack consumes.
 */
#include "audio/StorySound.h"

namespace zav::audio {

namespace {

constexpr std::array<int, 2> kChannels{kMusicChannel, kAmbienceChannel};

bool SameRequest(const SoundRequest& a, const SoundRequest& b)
{
    return a.mode == b.mode && a.name == b.name;
}

} // namespace

void StorySound::Keep(const SoundPlayer& player)
{
    for (const int channel : kChannels)
        m_kept[IndexOf(channel)] = {player.Request(channel), player.Channels().IsPlaying(channel), false};
}

void StorySound::Changed(int channel)
{
    if (channel == kMusicChannel || channel == kAmbienceChannel)
        m_kept[IndexOf(channel)].changed = true;
}

void StorySound::BringBack(SoundPlayer& player)
{
    for (const int channel : kChannels) {
        Kept& kept = m_kept[IndexOf(channel)];
        if (!kept.changed)
            continue;
        // Cleared before any path leaves the loop body, so a second BringBack does nothing.
        kept.changed = false;
        Mixer& mixer = player.Channels();
        if (kept.playing && mixer.IsPlaying(channel) && SameRequest(player.Request(channel), kept.request)) {
            // A fade still running keeps control of the attenuation; setting the level here would
            // cut across it.
            if (!player.Fades().Active(channel))
                mixer.SetAttenuation(channel, player.BaseAttenuation(channel));
            continue;
        }
        // Whatever the screen started is stopped before the kept request is played or merely
        // recorded.
        player.StopChannel(channel);
        if (kept.playing && !kept.request.name.empty())
            player.PlaySound(kept.request.mode == kRecordLoop ? 0 : 1, kept.request.name, KindOfChannel(channel));
        else
            player.SetRequest(channel, kept.request);
    }
}

} // namespace zav::audio
