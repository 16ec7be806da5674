// The colour filters the `mono` command applies in place to sprite pixels.
// Each changes blue, green and red only; with g = (77 R + 151 G + 28 B) >> 8:
//   1 (and any number not listed)  grey: g, g, g
//   2  sepia          B g - (g * 56 >> 8), G g - (g >> 5), R g + ((765 - 3g) >> 4)
//   3                 B - (B * 51 >> 8), G - (G * 51 >> 8), R
//   4                 B + 31 - (B >> 3), G - G / 4, R - R / 4
//   5  negative       255 - B, 255 - G, 255 - R
//   6                 B, G - (G * 80 >> 8), R + ((765 - 3R) >> 3)
//   7                 B - (B * 96 >> 8), G + 31 - (G >> 3), R - (R * 96 >> 8)
//   8                 B - (3B >> 2), G - (3G >> 2), R + 31 - (R >> 3)
#pragma once

#include "graphics/Buffer.h"

namespace zav {

// Applies filter `filter` to every pixel of a 32-bit buffer; other buffers
// are left alone.
void ApplyColourFilter(CBuffer& buffer, int filter);

} // namespace zav
