// Writing a canvas as a PNG file.
#pragma once

#include "Canvas.h"

#include <string>

namespace zav::demoart {

// Writes `canvas` to `path` as an 8-bit PNG: RGBA when `withAlpha`, else RGB
// (dithered). The file is replaced atomically. False with `error` set when
// encoding or writing failed.
bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error);

} // namespace zav::demoart
