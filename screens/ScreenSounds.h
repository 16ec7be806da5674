// The sounds a menu screen makes. Screens play their effects on the first
// sound-effect channel through the story's effect path, so a screen sound
// replaces a story effect that was playing there.
#pragma once

#include <string_view>

namespace zav::screens {

class IScreenSounds {
public:
    virtual ~IScreenSounds() = default;
    // Plays the effect `name` (a file of the "se" folder, without extension)
    // once on the first sound-effect channel.
    virtual void PlayEffect(std::string_view name) = 0;
    // Stops whatever plays on the first sound-effect channel.
    virtual void StopEffect() = 0;
    // True while the first sound-effect channel plays.
    virtual bool EffectPlaying() = 0;
};

} // namespace zav::screens
