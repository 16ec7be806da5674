// Physical keys, identified by position. The values are the keyboard scan
// codes the engine's key table is written in (Return 28, keypad Enter 156,
// cursor up 200, ...); each back-end maps its own key events onto them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zav::platform {

enum class Key : uint16_t {
    Escape = 1,
    Digit1 = 2, Digit2 = 3, Digit3 = 4, Digit4 = 5, Digit5 = 6,
    Digit6 = 7, Digit7 = 8, Digit8 = 9, Digit9 = 10, Digit0 = 11,
    Backspace = 14,
    Tab = 15,
    Q = 16, W = 17, E = 18, R = 19, T = 20, Y = 21, U = 22, I = 23, O = 24, P = 25,
    Return = 28,
    LeftCtrl = 29,
    A = 30, S = 31, D = 32, F = 33, G = 34, H = 35, J = 36, K = 37, L = 38,
    LeftShift = 42,
    Z = 44, X = 45, C = 46, V = 47, B = 48, N = 49, M = 50,
    RightShift = 54,
    LeftAlt = 56,
    Space = 57,
    F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
    Keypad7 = 71, Keypad8 = 72, Keypad9 = 73,
    Keypad4 = 75, Keypad5 = 76, Keypad6 = 77,
    Keypad1 = 79, Keypad2 = 80, Keypad3 = 81,
    Keypad0 = 82,
    F11 = 87, F12 = 88,
    KeypadEnter = 156,
    RightCtrl = 157,
    PrintScreen = 183,
    RightAlt = 184,
    Home = 199,
    Up = 200,
    PageUp = 201,
    Left = 203,
    Right = 205,
    End = 207,
    Down = 208,
    PageDown = 209,
};

inline constexpr int kKeyCount = 256;

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

// Key names as authors write them in runner scenarios ("Enter", "KP8", "Z", "5").
// Case-insensitive; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
// The name KeyFromName reads back as `key` ("enter", "ctrl", "Z"); nullopt
// for a key scenarios have no name for.
std::optional<std::string_view> NameOfKey(Key key);

} // namespace zav::platform
