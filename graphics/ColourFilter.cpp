/*
 * Recolours 32-bit pixels in place: each pixel is split into channels, mapped by Filtered and
 * packed again under its old alpha byte. The packing neither clamps nor masks, so every formula
 * has to stay within 0..255 by itself.
 */
#include "graphics/ColourFilter.h"

#include <cstdint>

namespace zav {

namespace {

struct Bgr {
    int b;
    int g;
    int r;
};

// The weights add up to 256, so white gives exactly 255 and no input exceeds it.
int Grey(const Bgr& c) { return (77 * c.r + 151 * c.g + 28 * c.b) >> 8; }

Bgr Filtered(Bgr c, int filter)
{
    switch (filter) {
    case 2: {
        const int g = Grey(c);
        // The red term lifts dark pixels most: g = 0 gives 47, while g = 255 stays 255.
        return {g - ((g * 56) >> 8), g - (g >> 5), g + ((765 - 3 * g) >> 4)};
    }
    case 3:
        return {c.b - ((c.b * 51) >> 8), c.g - ((c.g * 51) >> 8), c.r};
    case 4:
        // Blue is squeezed into 31..255: 0 becomes 31 and 255 stays 255.
        return {c.b + 31 - (c.b >> 3), c.g - c.g / 4, c.r - c.r / 4};
    case 5:
        return {255 - c.b, 255 - c.g, 255 - c.r};
    case 6:
        return {c.b, c.g - ((c.g * 80) >> 8), c.r + ((765 - 3 * c.r) >> 3)};
    case 7:
        return {c.b - ((c.b * 96) >> 8), c.g + 31 - (c.g >> 3), c.r - ((c.r * 96) >> 8)};
    case 8:
        return {c.b - ((3 * c.b) >> 2), c.g - ((3 * c.g) >> 2), c.r + 31 - (c.r >> 3)};
    default: {
        const int g = Grey(c);
        return {g, g, g};
    }
    }
}

} // namespace

void ApplyColourFilter(CBuffer& buffer, int filter)
{
    if (buffer.IsEmpty() || buffer.BitsPerPixel() != 32)
        return;
    for (int y = 0; y < buffer.Height(); ++y) {
        uint32_t* row = buffer.Row32(y);
        for (int x = 0; x < buffer.Width(); ++x) {
            const uint32_t p = row[x];
            const Bgr c = Filtered({int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)}, filter);
            row[x] = (p & 0xFF000000u) | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
                     static_cast<uint32_t>(c.b);
        }
    }
}

} // namespace zav
