// What the message windows need from the rest of the engine: the clock,
// presentation, the nested message pump of window fades, and the parts of
// other subsystems that the text flow touches (saving and loading allowed,
// the player's hidden windows, voices, pictures). The engine
// core implements it and hands it to the message windows once.
#pragma once

#include "platform/Geometry.h"
#include "scene/pictures/Picture.h"

#include <cstdint>
#include <string_view>

namespace zav::scene {

class ITextHost {
public:
    virtual ~ITextHost() = default;

    // The engine clock in milliseconds.
    virtual uint64_t NowMs() = 0;
    // These pixels of the presented layer changed.
    virtual void MarkDirty(const Rect& rect) = 0;
    // Shows the changed pixels now (inside a nested loop).
    virtual void PresentNow() = 0;
    // One pass of the message pump; false once the engine is quitting.
    virtual bool PumpOnce() = 0;
    // The skip key (Control) is held.
    virtual bool SkipKeyDown() = 0;

    // Saving and loading allowed or not, as by saveenable/savedisable and
    // loadenable/loaddisable.
    virtual void SetSaveLoadEnabled(bool enabled) = 0;
    // The player hid the windows with the cancel input; restoring brings
    // them and the system sprites back and clears the flag.
    virtual bool WindowsHiddenByPlayer() const = 0;
    virtual void RestoreHiddenWindows() = 0;
    // Automatic advance is on (the "automode" button shows pressed).
    virtual bool AutoModeOn() const = 0;

    // Plays a voice file (kind "cv", no loop).
    virtual void PlayVoice(std::string_view fileName) = 0;

    // Loads a picture from GRP into `picture` (pixels and name; the offset
    // is left alone). On failure the loader has told the player and
    // `picture` is unchanged.
    virtual bool LoadPicture(std::string_view name, Picture& picture) = 0;
};

} // namespace zav::scene
