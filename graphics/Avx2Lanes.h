// Lane helpers shared by the AVX2 row loops (private to graphics/): loads
// and stores of eight pixels, the colour-lane mask and the 16-bit blend.
#pragma once

#if defined(__x86_64__) || defined(__i386__)

#include <cstdint>
#include <immintrin.h>

#define ZAV_AVX2 __attribute__((target("avx2")))

namespace zav::avx2 {

ZAV_AVX2 inline __m256i Load(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

ZAV_AVX2 inline void Store(uint32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Lanes 0-2 of each pixel (blue, green, red) all ones, lane 3 zero.
ZAV_AVX2 inline __m256i ColourLanes()
{
    return _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL);
}

// (x * (Total - w) + y * w) >> Shift per lane, as the SSE2 form.
template <int Total, int Shift>
ZAV_AVX2 inline __m256i MixLanes(__m256i x16, __m256i y16, __m256i w16)
{
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(Total), w16);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x16, inv), _mm256_mullo_epi16(y16, w16)), Shift);
}

} // namespace zav::avx2

#endif
