// AVX2 transition rows: eight pixels per step, the same 16-bit-lane
// arithmetic as the SSE2 rows. Unpacking stays inside each 128-bit half, so
// the per-pixel mask weights are laid out to match.
#include "graphics/transitions/TransitionKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "graphics/Avx2Lanes.h"

namespace zav {

namespace {

using avx2::ColourLanes;
using avx2::Load;
using avx2::Store;

// The low unpack carries pixels 0, 1, 4, 5 and the high one 2, 3, 6, 7; the pack works within the
// same halves and so restores their order. A weighted sum reaches at most 255 * 256 = 65280, which
// fits an unsigned 16-bit lane.
ZAV_AVX2 void CrossFadeAvx2(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, int opacity)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w = _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(opacity)), ColourLanes());
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i av = Load(a + i);
        const __m256i bv = Load(b + i);
        const __m256i lo = avx2::MixLanes<256, 8>(_mm256_unpacklo_epi8(av, zero), _mm256_unpacklo_epi8(bv, zero), w);
        const __m256i hi = avx2::MixLanes<256, 8>(_mm256_unpackhi_epi8(av, zero), _mm256_unpackhi_epi8(bv, zero), w);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    // With n = 13 one vector step covers pixels 0..7 and the scalar row the last 5; below 8 pixels
    // the whole row is scalar.
    CrossFadeRow(d + i, a + i, b + i, n - i, opacity);
}

ZAV_AVX2 void MaskWipeAvx2(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int n, int f)
{
    const __m256i zero = _mm256_setzero_si256();
    // m + 256 - f stays within -256..511, inside a signed 16-bit lane, and the arithmetic shift
    // rounds down like the scalar loop.
    const __m128i bias = _mm_set1_epi16(static_cast<short>(256 - f));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i m16 = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + i)));
        __m128i w = _mm_srai_epi16(_mm_add_epi16(m16, bias), 1);
        w = _mm_min_epi16(_mm_max_epi16(w, _mm_setzero_si128()), _mm_set1_epi16(128));
        // Pixels 0-3 and 4-7 as pairs of lanes, then four lanes per pixel:
        // the low unpack of a 256-bit row takes pixels 0, 1 and 4, 5.
        const __m128i first = _mm_unpacklo_epi16(w, w);
        // Each weight now stands twice; the 32-bit unpacks double it again, so wLo serves pixels
        // 0, 1, 4, 5 and wHi 2, 3, 6, 7.
        const __m128i second = _mm_unpackhi_epi16(w, w);
        const __m256i wLo = _mm256_and_si256(
            _mm256_set_m128i(_mm_unpacklo_epi32(second, second), _mm_unpacklo_epi32(first, first)), ColourLanes());
        const __m256i wHi = _mm256_and_si256(
            _mm256_set_m128i(_mm_unpackhi_epi32(second, second), _mm_unpackhi_epi32(first, first)), ColourLanes());
        const __m256i av = Load(a + i);
        const __m256i bv = Load(b + i);
        // The after image is the base because the weight counts towards the before image; weight 0
        // on the alpha lane keeps the after image's alpha.
        const __m256i lo = avx2::MixLanes<128, 7>(_mm256_unpacklo_epi8(bv, zero), _mm256_unpacklo_epi8(av, zero), wLo);
        const __m256i hi = avx2::MixLanes<128, 7>(_mm256_unpackhi_epi8(bv, zero), _mm256_unpackhi_epi8(av, zero), wHi);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    MaskWipeRow(d + i, a + i, b + i, m + i, n - i, f);
}

ZAV_AVX2 void ColourOffsetAvx2(uint32_t* d, const uint32_t* s, int n, uint32_t add, uint32_t sub)
{
    const __m256i up = _mm256_set1_epi32(static_cast<int>(add));
    const __m256i down = _mm256_set1_epi32(static_cast<int>(sub));
    int i = 0;
    // Saturating byte arithmetic does the clamping without wider lanes: 250 + 20 stops at 255 and
    // 10 - 20 at 0.
    for (; i + 8 <= n; i += 8)
        Store(d + i, _mm256_subs_epu8(_mm256_adds_epu8(Load(s + i), up), down));
    ColourOffsetRow(d + i, s + i, n - i, add, sub);
}

} // namespace

// The table exists on every x86 build and no processor check is made here; ActiveTransitionKernels
// picks it by the active pixel path.
const TransitionKernels* Avx2TransitionKernels()
{
    static const TransitionKernels kernels{CrossFadeAvx2, MaskWipeAvx2, ColourOffsetAvx2};
    return &kernels;
}

} // namespace zav

#else

namespace zav {
// On other targets the null makes ActiveTransitionKernels fall back to the scalar set.
const TransitionKernels* Avx2TransitionKernels()
{
    return nullptr;
}
} // namespace zav

#endif
