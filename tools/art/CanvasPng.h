// Writing a painted canvas as the PNG file the picture converter reads.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zav::art {

// `canvas` as the bytes of an 8-bit PNG: RGBA when `withAlpha`, else RGB
// (dithered); nullopt with `error` set when it cannot be encoded.
std::optional<std::vector<uint8_t>> EncodeCanvasPng(const Canvas& canvas, bool withAlpha, std::string& error);

// Writes `canvas` to `path` as an 8-bit PNG: RGBA when `withAlpha`, else RGB
// (dithered). The file is replaced atomically. False with `error` set when
// it cannot be encoded or written.
bool WriteCanvasPng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error);

} // namespace zav::art
