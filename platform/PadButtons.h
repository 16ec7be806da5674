// A game controller's buttons as the input table binds them. The left
// stick counts as four more buttons, one per direction, pressed while the
// stick is pushed past its dead zone; so a held stick acts as a held cursor
// key. Every connected controller feeds the same buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zav::platform {

enum class PadButton : uint8_t {
    A,
    B,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
};
inline constexpr int kPadButtonCount = 14;

// Button names as authors write them in runner scenarios ("A", "Start",
// "DpadDown", "RB"); case-insensitive; nullopt for an unknown name.
std::optional<PadButton> PadButtonFromName(std::string_view name);

} // namespace zav::platform
