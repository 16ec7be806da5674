// Screen sounds through the sound system: effects go the way of the story's
// sound-effect command (once, on the first sound-effect channel, with its
// request record), so the player's effect settings apply to them too. A
// screen sound the game does not ship is left out silently.
#pragma once

#include "audio/SoundPlayer.h"
#include "screens/ScreenSounds.h"

namespace zav::screens {

class ScreenSoundPlayer final : public IScreenSounds {
public:
    explicit ScreenSoundPlayer(audio::SoundPlayer& player) : m_player(player) {}

    void PlayEffect(std::string_view name) override;
    void StopEffect() override;
    bool EffectPlaying() override;

private:
    audio::SoundPlayer& m_player;
};

} // namespace zav::screens
