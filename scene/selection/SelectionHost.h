// What a selection menu needs from the rest of the engine beyond the
// message windows and the script: the mouse pointer, the backlog and the
// voice. The engine core implements it and hands it to the menu once.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string_view>

namespace zav::scene {

class ISelectionHost {
public:
    virtual ~ISelectionHost() = default;

    // Puts the mouse pointer on a point of the 1280x720 screen (the engine
    // maps it to the display, and glides there or jumps as the player's
    // setting says).
    virtual void MovePointer(Point screen) = 0;
    // Adds the chosen text to the backlog as its own entry, the way a text
    // line's entry is added.
    virtual void AppendBacklog(std::string_view text) = 0;
    // The player moved on: the playing voice stops when the player's
    // setting asks for it.
    virtual void StopVoiceOnAdvance() = 0;
};

} // namespace zav::scene
