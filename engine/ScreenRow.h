// One row of the table of screens: a menu screen (or a `float` action that
// stands among them, like the quick save) with everything that opens it and
// what the runner calls it. Adding a screen is its file pair and one row.
#pragma once

#include "platform/InputAction.h"
#include "screens/ProgMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace zav {

// Which of the script's switches must allow it (saveenable, loadenable).
enum class ScreenGate { None, Saving, Loading };

struct ScreenRow {
    // `screen` in the runner's state while it runs; empty for an action.
    std::string_view runnerName;
    // `float(N)` opens it; 0 for none.
    int floatNumber = 0;
    // The window-button command that opens it; empty for none.
    std::string_view command;
    // The action whose key opens it at a prompt; none when no key does.
    std::optional<platform::InputAction> key;
    ScreenGate gate = ScreenGate::None;
    // Makes the screen for one opening, with `float`'s variant; null for an
    // action.
    std::function<std::unique_ptr<screens::IProgMode>(int variant)> make;
    // An action that opens no screen of its own; it calls `closed` when it
    // is done.
    std::function<void(std::function<void()> closed)> act;
};

} // namespace zav
