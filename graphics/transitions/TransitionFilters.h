// The averaging primitives of the two-phase transitions (mosaic, blur,
// smear) and the bubbles. Images have the size of `out` (the 1280x720
// layers); each returns the rectangle it changed.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace zav {

// Blocks of floor(8 + 32 s) pixels square (clipped at the edges), each
// filled with the integer average of its blue, green and red; alpha 0.
Rect Mosaic(CBuffer& out, const CBuffer& source, double s);

// Each pixel the average of the source pixels within r = floor(320 s)
// columns to either side (clipped at the row ends); r <= 1 copies.
Rect HorizontalBlur(CBuffer& out, const CBuffer& source, double s);

// A small generator for the smear runs, seeded per transition so that a
// transition draws the same frames every time.
class SmearRandom {
public:
    explicit SmearRandom(uint32_t seed = 1) : m_state(seed ? seed : 1) {}
    // 1 .. limit.
    int Next(int limit);

private:
    uint32_t m_state;
};

// Rows (or columns with `vertical`) cut into runs of random length
// 1 .. floor(256 s + 16), the last run clipped, each run filled with the
// average colour of its source pixels.
Rect Smear(CBuffer& out, const CBuffer& source, double s, bool vertical, SmearRandom& random);

// out = after; then the before image copied inside each of the 1024
// bubbles at t (0..1): centres moving from the grid to the scattered
// positions, radius floor((1 - t) * 9).
Rect BubbleFrame(CBuffer& out, const CBuffer& before, const CBuffer& after, double t);

} // namespace zav
