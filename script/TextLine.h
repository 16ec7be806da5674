// A text line as the interpreter hands it to the message window: copied
// into the message text with its escapes checked, "\s" variables put in
// their place and the bracketed speaker name taken out for NameLabel.
#pragma once

#include "script/ScriptContext.h"
#include "script/WindowText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zav::script {

// The message text buffer holds 64 KiB with its terminator.
inline constexpr size_t kMessageTextMax = 65535;

// Assembles `line` into `out` (replacing its content) and returns the
// number of characters to be typed. The window steps of a name label and of
// "\n" go to `window`.
int AssembleTextLine(std::string_view line, ScriptContext& ctx, IWindowText& window, std::string& out);

} // namespace zav::script
