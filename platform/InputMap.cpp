#include "platform/InputMap.h"

#include <array>

namespace zav::platform {

namespace {

constexpr std::array kBindings{
    InputBinding{InputDecide, Key::Return},
    InputBinding{InputDecide, Key::KeypadEnter},
    InputBinding{InputDecide, MouseButton::Left},
    InputBinding{InputCancel, Key::Space},
    InputBinding{InputCancel, MouseButton::Right},
    InputBinding{InputUp, Key::Up},
    InputBinding{InputUp, Key::Keypad8},
    InputBinding{InputDown, Key::Down},
    InputBinding{InputDown, Key::Keypad2},
    InputBinding{InputLeft, Key::Left},
    InputBinding{InputLeft, Key::Keypad4},
    InputBinding{InputRight, Key::Right},
    InputBinding{InputRight, Key::Keypad6},
    InputBinding{InputShift, Key::RightShift},
    InputBinding{InputShift, Key::LeftShift},
    InputBinding{InputSkip, Key::RightCtrl},
    InputBinding{InputSkip, Key::LeftCtrl},
    InputBinding{InputPageUp, Key::PageUp},
    InputBinding{InputPageDown, Key::PageDown},
    InputBinding{InputHome, Key::Home},
    InputBinding{InputEnd, Key::End},
    InputBinding{InputWheel, WheelTurned{}},
    InputBinding{InputZ, Key::Z},
    InputBinding{InputX, Key::X},
    InputBinding{InputC, Key::C},
    InputBinding{InputV, Key::V},
};

} // namespace

std::span<const InputBinding> InputBindings()
{
    return kBindings;
}

} // namespace zav::platform
