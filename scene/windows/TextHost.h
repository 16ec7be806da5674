// What the message windows need of the scene around them: bringing back
// the windows the player hid, whether auto mode is on, and playing the
// voice of a voice escape. The scene driver implements it.
#pragma once

#include <string_view>

namespace zav::scene {

class ITextHost {
public:
    virtual ~ITextHost() = default;

    // The player hid the windows with the cancel input: they come back with
    // the system sprites, and the windows-hidden flag is cleared.
    virtual void RestoreHiddenWindows() = 0;
    // Automatic advance is on (the "automode" button shows pressed).
    virtual bool AutoModeOn() const = 0;
    // Plays a voice file (kind "cv", no loop).
    virtual void PlayVoice(std::string_view fileName) = 0;
};

} // namespace zav::scene
