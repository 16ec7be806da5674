// The one set of input codes: the logical inputs the input manager polls
// (one bit each) are also the codes the scene driver's key handler takes.
#pragma once

#include <cstdint>

namespace zav::platform {

enum InputCode : uint32_t {
    InputDecide = 1,        // Return, keypad Enter, left button
    InputCancel = 2,        // Space, right button
    InputUp = 4,            // Up, keypad 8
    InputDown = 8,          // Down, keypad 2
    InputLeft = 16,         // Left, keypad 4
    InputRight = 32,        // Right, keypad 6
    InputShift = 64,        // either Shift
    InputSkip = 128,        // either Ctrl
    InputPageUp = 256,      // in the scene: the wheel turned away from the player
    InputPageDown = 512,    // in the scene: the wheel turned towards the player
    InputHome = 1024,       // in the scene: the oldest backlog page
    InputEnd = 2048,        // in the scene: the newest backlog page
    InputWheel = 4096,      // a wheel value is waiting
    InputZ = 0x10000,
    InputX = 0x20000,
    InputC = 0x40000,
    InputV = 0x80000,
};

} // namespace zav::platform
