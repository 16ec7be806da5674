// The player's actions: what the scene and the screens read, whatever key,
// mouse button or wheel gives them (platform/InputMap holds the one table of
// bindings). The input manager polls one action at a time; each value is
// one bit, numbered as the engine has always numbered its inputs.
#pragma once

#include <cstdint>

namespace zav::platform {

enum class InputAction : uint32_t {
    Decide = 1,             // advance the text; pick what lies under the pointer
    Cancel = 2,             // hide the windows; close the backlog; stop skipping
    MenuUp = 4,             // the previous choice or button
    MenuDown = 8,           // the next choice or button
    MenuLeft = 16,          // the button to the left (menu screens)
    MenuRight = 32,         // the button to the right (menu screens)
    Shift = 64,             // taken by the story, acts on nothing
    Skip = 128,             // held: skip text already read
    BacklogUp = 256,        // as the wheel turned away from the player
    BacklogDown = 512,      // as the wheel turned towards the player
    BacklogOldest = 1024,   // the oldest backlog page
    BacklogNewest = 2048,   // the newest backlog page
    Wheel = 4096,           // a wheel value is waiting
    OpenSave = 0x10000,     // the save screen
    OpenLoad = 0x20000,     // the load screen
    OpenBacklog = 0x40000,  // the backlog, one step as by the wheel
    SkipAll = 0x80000,      // skip everything until a choice (again: stop)
    Rollback = 0x100000,    // step back one page, the whole game as it was there
    ToggleAuto = 0x1000000,   // auto mode on or off
    OpenConfig = 0x2000000,   // the configuration screen
    HideWindows = 0x4000000,  // hide the message windows (again: show them)
    ToggleReadAloud = 0x8000000, // reading the text aloud on or off
};

} // namespace zav::platform
