// Installs the message-window commands in the interpreter's command table:
// wnd (index, sub, a ... g), wndon (duration), wndoff (duration) and
// cls (index).
#pragma once

#include "scene/windows/StoryWindows.h"
#include "script/CommandTable.h"

namespace zav::scene {

void RegisterWindowCommands(script::CommandTable& table, StoryWindows& windows);

} // namespace zav::scene
