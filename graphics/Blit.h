// Rectangle primitives over 32-bit CBuffers: copies, blends, saturating
// add and subtract, the table fades in arithmetic form, nearest-neighbour
// and box scaling, and conversions from 8- and 24-bit bitmaps.
//
// Every primitive names the destination first. Rectangles are clipped on all
// four sides against the destination and against the source: a negative start
// moves both starts by the same amount and shrinks the size, and an empty
// result draws nothing. Buffers that are empty or not 32-bit are left alone.
// No primitive reports errors.
//
// The scalar forms are the reference; on x86 the hot ones have SSE2 and AVX2
// forms, chosen once at run time, that give the same bytes.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <span>

namespace zav {

// d <- s, all four bytes.
void CopyRect(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy);

// CopyRect of the whole of `src` to (0, 0): a whole layer, as far as both
// buffers reach.
void CopyWhole(CBuffer& dst, const CBuffer& src);

// CopyRect of `area` to the same place in `dst`, clipped to both buffers
// before its size is taken, so that any rectangle a script can form (partly
// or wholly off the buffers, inverted, at the ends of the int range) copies
// just the part inside.
void CopyArea(CBuffer& dst, const CBuffer& src, const Rect& area);

// a = s.alpha; d <- d + ((s - d) * a) >> 8 on blue, green, red (arithmetic
// shift); d.alpha <- a. Opaque white over black gives 254.
void AlphaBlend(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy);

// As AlphaBlend with a = (opacity * s.alpha) >> 8. Opacity below 0 counts as
// 0 (colour kept, alpha 0); 255 and above is exactly AlphaBlend.
void AlphaBlendOpacity(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int opacity);

// Opacity clamped to 0..255; d <- d + ((s - d) * opacity) >> 8 on blue, green,
// red; d.alpha unchanged.
void BlendConstant(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int opacity);

// d <- min(255, d + s) and d <- max(0, d - s) on blue, green, red; alpha kept.
void AddSaturate(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy);
void SubSaturate(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy);

// The screens' fades, on all four bytes, level clamped to 0..255, computed
// as FadeArithmetic.h gives them:
// MulTableFade:   d <- MulTable[level][s]            = (s * (level + 1)) >> 8
// BlendTableFade: d <- BlendTable[level][s][d]
//                    = min(255, MulTable[level][s] + MulTable[255 - level][d])
void MulTableFade(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int level);
void BlendTableFade(CBuffer& dst, int dx, int dy, int w, int h, const CBuffer& src, int sx, int sy, int level);

// Nearest-neighbour resampling of `srcRect` onto `dstRect`. Destination column
// j of W taken from a source span of S columns at x0 reads column
// x0 + trunc(0.5 + S * j / W), kept inside the span (and the source); rows
// likewise. Opaque: blue, green, red copied, d.alpha kept. With `blend`:
// AlphaBlend by the source alpha, d.alpha kept. The destination rectangle is
// clipped to the destination without changing the mapping.
void ScaleBlit(CBuffer& dst, Rect dstRect, const CBuffer& src, Rect srcRect, bool blend);

// With `quality` and a source exactly 2 or 4 times the destination in both
// directions: each destination pixel's blue, green and red are the sum of the
// 2x2 (>> 2) or 4x4 (>> 4) source pixels under it; alpha is not written.
// Every other case is an opaque ScaleBlit.
void ScaleBlitBox(CBuffer& dst, Rect dstRect, const CBuffer& src, Rect srcRect, bool quality);

// Bitmap bits as stored in a file: rows padded to 4 bytes; a positive height
// stores the bottom row first, a negative one is top-down.
struct PackedBits {
    std::span<const uint8_t> bits;
    int width = 0;
    int height = 0;

    int Rows() const { return height < 0 ? -height : height; }
    bool BottomUp() const { return height > 0; }
};

// 24-bit (blue, green, red) bits into a 32-bit buffer at (0, 0), clipped to
// the buffer; destination alpha is left as it was; bottom-up rows are
// flipped. Rows missing from `bits` are left untouched.
void Convert24To32(CBuffer& dst, const PackedBits& src);

// 8-bit indices through `colourTable` (4 bytes per entry: blue, green, red,
// reserved) into a 32-bit buffer; an index past the table gives black.
// Otherwise as Convert24To32.
void Convert8To32(CBuffer& dst, const PackedBits& src, std::span<const uint8_t> colourTable);

// A 32-bit buffer into a 24-bit one of the same size (usually a view over a
// bitmap file's bits); alpha dropped. With `bottomUp` the rows are written
// bottom row first.
void Convert32To24(CBuffer& dst, const CBuffer& src, bool bottomUp);

// Which form of the pixel loops runs. Auto picks the best the processor has.
enum class PixelPath { Auto, Scalar, Sse2, Avx2 };

// Selects a path (tests compare them); false, leaving the choice unchanged,
// when the processor lacks it. Call on the main thread between draws.
bool SetPixelPath(PixelPath path);
PixelPath ActivePixelPath();
bool PixelPathSupported(PixelPath path);

} // namespace zav
