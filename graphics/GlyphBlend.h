// Blends a text colour through an 8-bit coverage map into 32-bit pixels
// (blue, green, red, alpha): each colour channel d becomes
// d + ((c * (t - d)) >> 8) for a map byte c != 0 and text channel t; alpha is
// never touched. The map is clipped against all four sides of the pixels.
// A scalar reference and an SSE2 form give identical bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav {

struct CoverageMap {
    const uint8_t* bytes = nullptr;
    int width = 0;  // bytes per row
    int rows = 0;
};

struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t pitch = 0; // in pixels
};

// `colourRef` is red in the low byte, then green, then blue.
void BlendCoverage(const PixelTarget& target, const CoverageMap& map, uint32_t colourRef, int x, int y);
void BlendCoverageScalar(const PixelTarget& target, const CoverageMap& map, uint32_t colourRef, int x, int y);

} // namespace zav
