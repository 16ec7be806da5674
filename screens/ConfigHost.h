// What the configuration screen needs of the engine beyond a screen's
// environment: the live settings and their defaults, the fonts, and the
// subsystems that must follow a change at once (display, sound) or when the
// screen closes (the message font and the window opacity).
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "persistence/SystemSettings.h"

#include <functional>

namespace zav::screens {

class IConfigHost {
public:
    virtual ~IConfigHost() = default;

    // The live record the engine reads, and the defaults the reset restores.
    virtual persistence::SystemSettings& Settings() = 0;
    virtual const persistence::SystemSettings& Defaults() const = 0;
    virtual const FontList& Fonts() const = 0;
    virtual CAntiFont& Glyphs() = 0;

    // The display mode in the settings changed: the window follows.
    virtual void ApplyDisplayMode() = 0;
    // The sound follows the settings' levels, or one kind's switch.
    virtual void ApplySoundLevels() = 0;
    virtual void ApplyMusicSwitch() = 0;
    virtual void ApplyVoiceSwitch() = 0;
    virtual void ApplyEffectsSwitch() = 0;
    virtual void StopVoice() = 0;
    // The story's music and ambience as the screen opens, and brought back
    // as they were when it closes, whatever the switches did meanwhile
    // (a switch left off keeps its kind silent, the request kept).
    virtual void KeepStorySound() = 0;
    virtual void RestoreStorySound() = 0;
    // Asks whether to reset the settings (the confirmation screen, or its
    // message box); `answered` gets 1 yes or 2 no.
    virtual void AskReset(std::function<void(int answer)> answered) = 0;
    // The message font or the window opacity changed: the font is made
    // again and the open message window (or the backlog) drawn again.
    virtual void ApplyFontAndOpacity() = 0;
};

} // namespace zav::screens
