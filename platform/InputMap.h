// The one table that binds keys (by position), mouse buttons and the wheel
// to the player's actions. The input manager answers every poll from it, so
// another device (a gamepad) is one more kind of source and its rows.
#pragma once

#include "platform/InputAction.h"
#include "platform/Keys.h"
#include "platform/PadButtons.h"

#include <span>
#include <variant>

namespace zav::platform {

// A wheel message is waiting (its value stays until the frame loop takes it).
struct WheelTurned {
    constexpr bool operator==(const WheelTurned&) const = default;
};

using InputSource = std::variant<Key, MouseButton, WheelTurned, PadButton>;

struct InputBinding {
    InputAction action;
    InputSource source;
    // A press that begins while either Alt key is held gives no action until
    // the key is let go: Alt with Enter belongs to the window (the display
    // mode), never to the story.
    bool notWithAlt = false;
};

// Every binding; an action's sources are polled in the order listed.
std::span<const InputBinding> InputBindings();

} // namespace zav::platform
