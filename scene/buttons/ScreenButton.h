// One screen button: a picture of three stacked cells (normal, hover,
// pressed) the player clicks during a button wait, with an optional caption
// drawn over it. The button is shown while its picture has a name; it takes
// part in a wait only while it is also enabled.
#pragma once

#include "platform/Geometry.h"
#include "scene/windows/MessageWindow.h"
#include "scene/pictures/Picture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zav::scene {

// The states are those every engine button has (kButtonNormal, kButtonHover,
// kButtonPressed, kButtonDisabled); a screen button starts disabled.
inline constexpr int kButtonCells = 3;
// Captions longer than this are cut on a character boundary.
inline constexpr size_t kCaptionMax = 127;

struct ScreenButton {
    Picture picture;
    int state = kButtonDisabled;
    Point captionOffset; // relative to the button, each an int16
    std::string caption; // CP932; empty = none

    bool Shown() const { return picture.Shown(); }
    bool Enabled() const { return state != kButtonDisabled; }
    // Shown, enabled and with an area to click.
    bool Selectable() const { return Shown() && Enabled() && !FirstCell().IsEmpty(); }
    // Where the button lies on the screen: the size of one cell.
    Rect FirstCell() const
    {
        return Rect::FromSize(picture.x, picture.y, picture.width, picture.height / kButtonCells);
    }
    // The button hidden (no picture name), disabled and without caption.
    void Hide()
    {
        picture.name.clear();
        state = kButtonDisabled;
        caption.clear();
    }
};

} // namespace zav::scene
