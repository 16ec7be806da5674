// Screen sounds before the sound system has started (and in tests): nothing
// plays, so every effect counts as already finished.
#pragma once

#include "screens/ScreenSounds.h"

namespace zav::screens {

class SilentScreenSounds final : public IScreenSounds {
public:
    void PlayEffect(std::string_view) override {}
    void StopEffect() override {}
    bool EffectPlaying() override { return false; }
};

} // namespace zav::screens
