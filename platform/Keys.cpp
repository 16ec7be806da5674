/*
 * Translates between key names in text and Key values, in both directions. Letters and digits go
 * through two arrays indexed by character, the other keys through a table of names searched from
 * the top. Both functions use the same arrays and table, and a key or name found in none of them
 * gives nullopt.
 */
#include "platform/Keys.h"

#include <array>
#include <cctype>
#include <string>

namespace zav::platform {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Names must be in lower case, because KeyFromName compares them with lower-cased input. Where a
// key has two names, both are understood but NameOfKey gives the upper one: Key::Return becomes
// "enter", Key::Escape "escape".
constexpr std::array kNamedKeys{
    NamedKey{"enter", Key::Return},      NamedKey{"return", Key::Return},   NamedKey{"kpenter", Key::KeypadEnter},
    NamedKey{"space", Key::Space},       NamedKey{"up", Key::Up},           NamedKey{"down", Key::Down},
    NamedKey{"left", Key::Left},         NamedKey{"right", Key::Right},     NamedKey{"kp8", Key::Keypad8},
    NamedKey{"kp2", Key::Keypad2},       NamedKey{"kp4", Key::Keypad4},     NamedKey{"kp6", Key::Keypad6},
    NamedKey{"shift", Key::LeftShift},   NamedKey{"rshift", Key::RightShift}, NamedKey{"ctrl", Key::LeftCtrl},
    NamedKey{"rctrl", Key::RightCtrl},   NamedKey{"pageup", Key::PageUp},   NamedKey{"pagedown", Key::PageDown},
    NamedKey{"home", Key::Home},         NamedKey{"end", Key::End},         NamedKey{"escape", Key::Escape},
    NamedKey{"esc", Key::Escape},        NamedKey{"alt", Key::LeftAlt},     NamedKey{"f10", Key::F10},
    NamedKey{"tab", Key::Tab},           NamedKey{"backspace", Key::Backspace},
    NamedKey{"f5", Key::F5},             NamedKey{"f11", Key::F11},         NamedKey{"printscreen", Key::PrintScreen},
};

// The order matters: the position is the letter's distance from 'a', and NameOfKey pairs the same
// position with its own string of letters. For example, 'c' - 'a' is 2, which is Key::C.
constexpr std::array<Key, 26> kLetters{Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                                       Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                                       Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
constexpr std::array<Key, 10> kDigits{Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4,
                                      Key::Digit5, Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9};

} // namespace

std::optional<Key> KeyFromName(std::string_view name)
{
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // A single character that is neither letter nor digit falls through to the table and, like an
    // empty name, matches nothing there.
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z')
            return kLetters[static_cast<size_t>(c - 'a')];
        if (c >= '0' && c <= '9')
            return kDigits[static_cast<size_t>(c - '0')];
    }
    for (const auto& named : kNamedKeys)
        if (named.name == lower)
            return named.key;
    return std::nullopt;
}

} // namespace zav::platform

namespace zav::platform {

std::optional<std::string_view> NameOfKey(Key key)
{
    static constexpr std::string_view kLetterNames = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view kDigitNames = "0123456789";
    // Letters come back as capitals, which KeyFromName accepts too. The view covers one character
    // inside a longer literal, so it stays valid but has no terminator after it: use its size, not
    // data() as a C string.
    for (size_t i = 0; i < kLetters.size(); ++i)
        if (kLetters[i] == key)
            return kLetterNames.substr(i, 1);
    for (size_t i = 0; i < kDigits.size(); ++i)
        if (kDigits[i] == key)
            return kDigitNames.substr(i, 1);
    for (const auto& named : kNamedKeys)
        if (named.key == key)
            return named.name;
    return std::nullopt;
}

} // namespace zav::platform
