/*
 * Mixes one text colour into a rectangle of 32-bit pixels, weighted by a byte map placed at x, y.
 * Both entry points first clip the map to the target, then reorder the colour's channels to match
 * the pixels, and then work row by row. The row code does no bounds checks of its own and relies
 * on that clip. With SSE2 a row goes four pixels at a time and the scalar loop finishes it, so
 * both forms must round alike or a seam would show inside a row.
 */
#include "graphics/GlyphBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zav {

namespace {

// The part of the map that lands on the target.
struct Span {
    int firstRow, lastRow, firstCol, lastCol; // half-open in map coordinates
    // A map wholly off the target gives a reversed range, not just an equal one: x = 105 on a
    // width of 100 makes lastCol -5.
    bool Empty() const { return firstRow >= lastRow || firstCol >= lastCol; }
};

// With x = -3, a map 10 wide and a target 100 wide, columns 3 to 9 remain and column 3 lands on
// pixel 0.
Span Clip(const PixelTarget& target, const CoverageMap& map, int x, int y)
{
    return {std::max(0, -y), std::min(map.rows, target.height - y), std::max(0, -x), std::min(map.width, target.width - x)};
}

inline uint32_t BlendPixel(uint32_t d, uint32_t c, int tb, int tg, int tr)
{
    const int db = static_cast<int>(d & 0xFF);
    const int dg = static_cast<int>((d >> 8) & 0xFF);
    const int dr = static_cast<int>((d >> 16) & 0xFF);
    const int ci = static_cast<int>(c);
    // The shift floors negative products too, so the result stays within 0 to 255 and needs no
    // clamp. At c = 255, going from 0 to 255 stops at 254 (65025 >> 8), while going from 255 to 0
    // reaches 0.
    const uint32_t b = static_cast<uint32_t>(db + ((ci * (tb - db)) >> 8));
    const uint32_t g = static_cast<uint32_t>(dg + ((ci * (tg - dg)) >> 8));
    const uint32_t r = static_cast<uint32_t>(dr + ((ci * (tr - dr)) >> 8));
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

void BlendRowScalar(uint32_t* dst, const uint8_t* cov, int count, int tb, int tg, int tr)
{
    for (int i = 0; i < count; ++i)
        if (cov[i] != 0)
            dst[i] = BlendPixel(dst[i], cov[i], tb, tg, tr);
}

#if defined(__SSE2__)
// d + ((c * (t - d)) >> 8) == (d * (256 - c) + t * c) >> 8 for bytes d, t, c:
// the shifted value is floored either way, and the sum stays below 65536, so
// 16-bit lanes hold it exactly. c == 0 leaves d as it is, alpha is masked back.
void BlendRowSse2(uint32_t* dst, const uint8_t* cov, int count, uint32_t colourBgra)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i text = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colourBgra)), zero);
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        __builtin_memcpy(&four, cov + i, 4);
        // Four zero coverage bytes would leave the pixels unchanged, so the load and store are
        // saved.
        if (four == 0)
            continue;
        // Coverage of pixels 0..3, each repeated over its four channels.
        __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
        // Two doublings turn c0 c1 c2 c3 into c0 four times, c1 four times and so on, lining up
        // with the pixel bytes.
        c = _mm_unpacklo_epi8(c, c);
        c = _mm_unpacklo_epi16(c, c);
        const __m128i cLo = _mm_unpacklo_epi8(c, zero);
        const __m128i cHi = _mm_unpackhi_epi8(c, zero);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i dLo = _mm_unpacklo_epi8(d, zero);
        const __m128i dHi = _mm_unpackhi_epi8(d, zero);
        // The shift must be the logical one: sums reach 65280, which an arithmetic shift would
        // take as negative.
        const __m128i rLo = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(k256, cLo)), _mm_mullo_epi16(text, cLo)), 8);
        const __m128i rHi = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(k256, cHi)), _mm_mullo_epi16(text, cHi)), 8);
        const __m128i r = _mm_packus_epi16(rLo, rHi);
        const __m128i out = _mm_or_si128(_mm_and_si128(d, alphaMask), _mm_andnot_si128(alphaMask, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    const int tb = static_cast<int>(colourBgra & 0xFF);
    const int tg = static_cast<int>((colourBgra >> 8) & 0xFF);
    const int tr = static_cast<int>((colourBgra >> 16) & 0xFF);
    // The last 0 to 3 pixels go one by one, since a full load would run past the clipped row.
    BlendRowScalar(dst + i, cov + i, count - i, tb, tg, tr);
}
#endif

} // namespace

void BlendCoverageScalar(const PixelTarget& target, const CoverageMap& map, uint32_t colourRef, int x, int y)
{
    const Span s = Clip(target, map, x, y);
    if (s.Empty())
        return;
    const int tr = static_cast<int>(colourRef & 0xFF);
    const int tg = static_cast<int>((colourRef >> 8) & 0xFF);
    const int tb = static_cast<int>((colourRef >> 16) & 0xFF);
    for (int r = s.firstRow; r < s.lastRow; ++r)
        BlendRowScalar(target.pixels + (y + r) * target.pitch + x + s.firstCol,
                       map.bytes + static_cast<ptrdiff_t>(r) * map.width + s.firstCol, s.lastCol - s.firstCol, tb,
                       tg, tr);
}

void BlendCoverage(const PixelTarget& target, const CoverageMap& map, uint32_t colourRef, int x, int y)
{
#if defined(__SSE2__)
    const Span s = Clip(target, map, x, y);
    if (s.Empty())
        return;
    // Colour reference (red low) to a pixel value (blue low).
    const uint32_t bgra = ((colourRef & 0xFF) << 16) | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
    for (int r = s.firstRow; r < s.lastRow; ++r)
        BlendRowSse2(target.pixels + (y + r) * target.pitch + x + s.firstCol,
                     map.bytes + static_cast<ptrdiff_t>(r) * map.width + s.firstCol, s.lastCol - s.firstCol, bgra);
#else
    BlendCoverageScalar(target, map, colourRef, x, y);
#endif
}

} // namespace zav
