// PNG pictures in memory, through libpng: the one reader and writer that the
// tools, the runner's screenshots and the tests' reference pictures share.
// Any PNG reads as a 32-bit buffer (blue, green, red, alpha); 32-bit pixels
// write as 8-bit RGB or RGBA, and byte levels as 8-bit grey.
#pragma once

#include "base/FrameView.h"
#include "graphics/Buffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zav {

enum class PngChannels { Rgb, Rgba };

// The picture, or nullopt with `error` set. Pictures without alpha read as
// opaque.
std::optional<CBuffer> DecodePng(std::span<const uint8_t> bytes, std::string& error);

// An 8-bit PNG of the pixels; Rgb leaves the alpha channel out.
std::optional<std::vector<uint8_t>> EncodePng(const FrameView& pixels, PngChannels channels, std::string& error);
// The same for a 32-bit buffer.
std::optional<std::vector<uint8_t>> EncodePng(const CBuffer& image, PngChannels channels, std::string& error);

// An 8-bit grey PNG of width x height levels.
std::optional<std::vector<uint8_t>> EncodeGreyPng(int width, int height, std::span<const uint8_t> levels,
                                                  std::string& error);

} // namespace zav
