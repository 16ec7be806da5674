// Lane helpers shared by the SSE2 row loops (private to graphics/): loads
// and stores of four pixels, the colour-lane mask and the 16-bit blend.
#pragma once

#if defined(__x86_64__) || defined(__i386__)

#include <cstdint>
#include <immintrin.h>

#define ZAV_SSE2 __attribute__((target("sse2")))

namespace zav::sse2 {

ZAV_SSE2 inline __m128i Load(const uint32_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

ZAV_SSE2 inline void Store(uint32_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Lanes 0-2 of each pixel (blue, green, red) all ones, lane 3 zero.
ZAV_SSE2 inline __m128i ColourLanes()
{
    return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
}

// (x * (Total - w) + y * w) >> Shift per lane: the exact form of
// x + ((y - x) * w) >> Shift while the sum stays below 65536.
template <int Total, int Shift>
ZAV_SSE2 inline __m128i MixLanes(__m128i x16, __m128i y16, __m128i w16)
{
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(Total), w16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x16, inv), _mm_mullo_epi16(y16, w16)), Shift);
}

} // namespace zav::sse2

#endif
