// What a selection menu needs of the scene around it beyond the message
// windows: the backlog and the voice. The scene driver implements it.
#pragma once

#include <string_view>

namespace zav::scene {

class ISelectionHost {
public:
    virtual ~ISelectionHost() = default;

    // Adds the chosen text to the backlog as its own entry, the way a text
    // line's entry is added.
    virtual void AppendBacklog(std::string_view text) = 0;
    // The player moved on: the playing voice stops when the player's
    // setting asks for it.
    virtual void StopVoiceOnAdvance() = 0;
};

} // namespace zav::scene
