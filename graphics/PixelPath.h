// The row loops currently in use and the clipping shared by the primitives
// (private to graphics/).
#pragma once

#include "graphics/Blit.h"
#include "graphics/PixelKernels.h"

namespace zav {

const PixelKernels& ActiveKernels();

// A copy or blend of w x h pixels from (sx, sy) in the source to (dx, dy) in
// the destination, after clipping.
struct BlitSpan {
    int dx = 0;
    int dy = 0;
    int sx = 0;
    int sy = 0;
    int w = 0;
    int h = 0;
};

// Clips the request on all four sides against both buffers; false when
// nothing is left or either buffer is empty or not 32-bit.
bool ClipBlit(const CBuffer& dst, const CBuffer& src, BlitSpan& span);

} // namespace zav
