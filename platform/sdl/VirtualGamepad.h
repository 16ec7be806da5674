// A game controller that exists only in SDL (its virtual joystick), for
// tests and the runner: its buttons and left stick are set by calls, and
// SDL reports them as it would a plugged-in controller's.
#pragma once

#include "platform/PadButtons.h"

struct _SDL_Joystick;

namespace zav::platform {

class VirtualGamepad {
public:
    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Plugged in: attached to SDL's joysticks. Plugging in again, or
    // unplugging what is not plugged in, changes nothing.
    bool Plug();
    void Unplug();
    bool Plugged() const { return m_index >= 0; }

    // A stick direction is not a button here: use SetStick.
    void SetButton(PadButton button, bool down);
    // The left stick's position, each axis -32768 ... 32767.
    void SetStick(int x, int y);

private:
    bool m_subsystem = false;
    int m_index = -1;
    _SDL_Joystick* m_joystick = nullptr;
};

} // namespace zav::platform
