#include "screens/ScreenSoundPlayer.h"

namespace zav::screens {

void ScreenSoundPlayer::PlayEffect(std::string_view name)
{
    // A screen's own sounds are optional: a game without them is silent
    // here instead of reporting a missing file at every question.
    if (!m_player.EffectFileExists(name))
        return;
    // Mode 0 of "se" plays once on effect channel 0.
    m_player.PlaySound(0, name, "se", 0);
}

void ScreenSoundPlayer::StopEffect()
{
    m_player.StopChannel(audio::kFirstEffectChannel);
}

bool ScreenSoundPlayer::EffectPlaying()
{
    return m_player.Channels().IsPlaying(audio::kFirstEffectChannel);
}

} // namespace zav::screens
