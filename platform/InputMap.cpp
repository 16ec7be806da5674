/*
 * Holds the table that ties keys, mouse buttons, the wheel and controller buttons to actions, and
 * hands it out as a read-only view. CKeyManager::Poll walks the whole view for each question and
 * tests the rows whose action matches, so a new binding needs only a new row here.
 */
#include "platform/InputMap.h"

#include <array>

namespace zav::platform {

namespace {

using enum InputAction;

// Give a source one row only. Polling a row takes the source's latch, so if two actions shared a
// key, a short tap would reach just the action polled first. Several rows for one action are fine:
// Decide is pressed when any of its keys or buttons is.
constexpr std::array kBindings{
    InputBinding{Decide, Key::Return, true},
    InputBinding{Decide, Key::KeypadEnter, true},
    InputBinding{Decide, MouseButton::Left},
    InputBinding{Cancel, Key::Space},
    InputBinding{Cancel, MouseButton::Right},
    // Escape cancels wherever a right click does; letting it go also takes
    // a full-screen mode back to the window (the frame loop's key-up).
    InputBinding{Cancel, Key::Escape},
    InputBinding{MenuUp, Key::Up},
    InputBinding{MenuUp, Key::Keypad8},
    InputBinding{MenuDown, Key::Down},
    InputBinding{MenuDown, Key::Keypad2},
    InputBinding{MenuLeft, Key::Left},
    InputBinding{MenuLeft, Key::Keypad4},
    InputBinding{MenuRight, Key::Right},
    InputBinding{MenuRight, Key::Keypad6},
    InputBinding{Shift, Key::RightShift},
    InputBinding{Shift, Key::LeftShift},
    InputBinding{Skip, Key::RightCtrl},
    InputBinding{Skip, Key::LeftCtrl},
    InputBinding{BacklogUp, Key::PageUp},
    InputBinding{BacklogDown, Key::PageDown},
    InputBinding{BacklogOldest, Key::Home},
    InputBinding{BacklogNewest, Key::End},
    InputBinding{Wheel, WheelTurned{}},
    InputBinding{OpenSave, Key::Z},
    InputBinding{OpenLoad, Key::X},
    InputBinding{OpenBacklog, Key::C},
    InputBinding{SkipAll, Key::V},
    InputBinding{Rollback, Key::Backspace},
    // A game controller plays the whole game: the pointer is never needed.
    InputBinding{Decide, PadButton::A},
    InputBinding{Cancel, PadButton::B},
    InputBinding{MenuUp, PadButton::DpadUp},
    InputBinding{MenuUp, PadButton::StickUp},
    InputBinding{MenuDown, PadButton::DpadDown},
    InputBinding{MenuDown, PadButton::StickDown},
    InputBinding{MenuLeft, PadButton::DpadLeft},
    InputBinding{MenuLeft, PadButton::StickLeft},
    InputBinding{MenuRight, PadButton::DpadRight},
    InputBinding{MenuRight, PadButton::StickRight},
    InputBinding{Skip, PadButton::RightShoulder},
    InputBinding{OpenConfig, PadButton::Start},
    InputBinding{HideWindows, PadButton::Back},
    InputBinding{Rollback, PadButton::LeftShoulder},
    InputBinding{ToggleAuto, Key::A},
    InputBinding{ToggleReadAloud, Key::F5},
};

} // namespace

std::span<const InputBinding> InputBindings()
{
    // The view points into a constant array with static storage, so callers may keep it for the
    // whole run.
    return kBindings;
}

} // namespace zav::platform
