// PNG files for zav-img, through libpng with memory I/O: any PNG is read as
// 8-bit RGBA into a 32-bit CBuffer, and buffers are written as RGBA or grey.
#pragma once

#include "graphics/Buffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zav::img {

// The picture, or nullopt with `error` set.
std::optional<CBuffer> ReadPng(std::span<const uint8_t> bytes, std::string& error);

// An 8-bit RGBA PNG of the buffer (blue, green, red, alpha pixels).
std::optional<std::vector<uint8_t>> EncodePng(const CBuffer& image, std::string& error);

// An 8-bit grey PNG of width x height levels.
std::optional<std::vector<uint8_t>> EncodeGreyPng(int width, int height, std::span<const uint8_t> levels,
                                                  std::string& error);

} // namespace zav::img
