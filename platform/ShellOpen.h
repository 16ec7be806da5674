// Opens a document or address with the desktop's handler (xdg-open), passed
// as one argument: nothing in it is ever read by a shell.
#pragma once

#include <string>

namespace zav::platform {

// True when the handler could be started; it runs on its own.
bool OpenWithDesktop(const std::string& utf8Target);

} // namespace zav::platform
