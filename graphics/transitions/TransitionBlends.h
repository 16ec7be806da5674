// The blend primitives of the transitions and screens: cross-fade, mask
// wipe, colour offset, fill, table blend, dissolve and shutter. Each draws
// into `out` from images of the same size (the 1280x720 layers) and returns
// the rectangle it changed; images of another size than `out` draw nothing.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace zav {

// out <- before, then after blended over it with `opacity` (0..255).
Rect CrossFade(CBuffer& out, const CBuffer& before, const CBuffer& after, int opacity);

// Soft wipe by a mask of one level per pixel (width x height of `out`):
// w = clamp((m - f + 256) >> 1, 0, 128), out = after + ((before - after) * w) >> 7.
// f runs 0..512: a pixel starts to change when f passes its level and is
// complete 256 units later, so dark mask areas change first.
Rect MaskWipe(CBuffer& out, const CBuffer& before, const CBuffer& after, const uint8_t* mask, int f);

// Every pixel of `rect` (clipped to both images) of `source` plus the three
// offsets (each clamped to -255..255), each channel clamped to 0..255,
// into `out`; alpha copied.
Rect ColourOffset(CBuffer& out, const CBuffer& source, Rect rect, int dr, int dg, int db);

// Fills the rectangle (clipped to the buffer) with a colour reference (red
// in the low byte): blue, green, red of the colour, alpha 0.
Rect FillColourRef(CBuffer& buffer, int x, int y, int w, int h, uint32_t colourRef);

// Per byte: out = a where a equals b, else table[a * 256 + b] (a table of
// 65536 bytes).
Rect TableBlend(CBuffer& out, const CBuffer& a, const CBuffer& b, const uint8_t* table);

// The ordered dissolve at `level` (0..15 of the dither table): each 4x4 block
// comes whole from the before image where the level's bit for the block is
// set, else from the after image.
Rect Dissolve(CBuffer& out, const CBuffer& before, const CBuffer& after, int level);

// The shutters at progress t256 (0..256): with e = t x size (the height for
// `vertical`, else the width) and half the size h: up to the middle the
// before image whole with bands of width e at both edges blended over it at
// half opacity from the after image; past it the after image whole with
// before bands of width 2h - e.
Rect Shutter(CBuffer& out, const CBuffer& before, const CBuffer& after, int t256, bool vertical);

} // namespace zav
