// The fixed tables of the transitions and continuous effects: the sine
// table of the raster wave and falling particles, the dissolve's dither
// levels and the bubbles' start and end positions.
#pragma once

#include <array>
#include <cstdint>

namespace zav {

// Entry k = round(32 + 32 sin(2 pi k / 64)) for k = 0 .. 63, then 32, so a
// phase of 0 .. 64 can be read without wrapping. Entry 16 is 64, 48 is 0.
const std::array<int32_t, 65>& SineTable();

// 16 levels of 16 bytes (255: the block keeps the before image, 0: it
// shows the after image); position (bx mod 4) * 4 + (by mod 4) of a 4x4
// block grid. Level 0 keeps everything, level 15 nothing.
const std::array<std::array<uint8_t, 16>, 16>& DitherTable();

// 1024 bubbles in an 800x600 design space: start positions on a regular
// 32 x 32 grid (x = 12, 37, 62 ..., the first row at y = 9) and scattered
// end positions, the first three (391, 21), (742, 381), (34, 117).
struct BubbleTable {
    static constexpr int kCount = 1024;
    std::array<int32_t, kCount> startX;
    std::array<int32_t, kCount> startY;
    std::array<int32_t, kCount> endX;
    std::array<int32_t, kCount> endY;
};
const BubbleTable& Bubbles();

} // namespace zav
