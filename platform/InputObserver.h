// What the player does, as the back-end reports it: told to an observer of
// the input state (the play recorder) as it happens, before the engine has
// seen it. Pointer positions are window-client pixels.
#pragma once

#include "platform/Geometry.h"
#include "platform/Keys.h"

namespace zav::platform {

class IInputObserver {
public:
    virtual ~IInputObserver() = default;
    // A key or button went down or up (repeats of a held key are not told).
    virtual void KeyChanged(Key key, bool down) = 0;
    virtual void ButtonChanged(MouseButton button, bool down, Point clientPos) = 0;
    // Wheel steps, positive away from the player.
    virtual void WheelTurned(int steps) = 0;
    // The player asked the window to close (its close button).
    virtual void WindowCloseAsked() = 0;
};

} // namespace zav::platform
