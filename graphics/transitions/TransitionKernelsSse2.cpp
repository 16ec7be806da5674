// SSE2 transition rows: four pixels per step in 16-bit lanes. Both blends
// use the exact form (x * (W - w) + y * w) >> k of x + ((y - x) * w) >> k,
// whose sums stay below 65536.
#include "graphics/transitions/TransitionKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "graphics/Sse2Lanes.h"

namespace zav {

namespace {

using sse2::ColourLanes;
using sse2::Load;
using sse2::Store;

// Bytes are widened to 16-bit lanes, two pixels in each of lo and hi, mixed with one weight for
// the whole row and packed back in order. Results never exceed 255, so the pack's saturation
// changes nothing.
ZAV_SSE2 void CrossFadeSse2(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, int opacity)
{
    const __m128i zero = _mm_setzero_si128();
    // Weight 0 on the alpha lane keeps a's alpha.
    const __m128i w = _mm_and_si128(_mm_set1_epi16(static_cast<short>(opacity)), ColourLanes());
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i av = Load(a + i);
        const __m128i bv = Load(b + i);
        const __m128i lo = sse2::MixLanes<256, 8>(_mm_unpacklo_epi8(av, zero), _mm_unpacklo_epi8(bv, zero), w);
        const __m128i hi = sse2::MixLanes<256, 8>(_mm_unpackhi_epi8(av, zero), _mm_unpackhi_epi8(bv, zero), w);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    // The leftover 0 to 3 pixels go through the scalar loop, so no load or store runs past the
    // row's end.
    CrossFadeRow(d + i, a + i, b + i, n - i, opacity);
}

ZAV_SSE2 void MaskWipeSse2(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int n, int f)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(static_cast<short>(256 - f));
    const __m128i most = _mm_set1_epi16(128);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        int packed;
        // Copies exactly four mask bytes, one per pixel, from an address that need not be aligned.
        __builtin_memcpy(&packed, m + i, 4);
        const __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
        __m128i w = _mm_srai_epi16(_mm_add_epi16(m16, bias), 1);
        // The clamp makes the wipe's ends exact: level 0 at f = 0 gives 128, all before image, and
        // level 255 at f = 512 gives -1, raised to 0, all after image.
        w = _mm_min_epi16(_mm_max_epi16(w, zero), most);
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        // The weights w0 w0 w1 w1 w2 w2 w3 w3 become four copies each, matching the four channel
        // lanes of a pixel: pixels 0 and 1 here, 2 and 3 in wHi.
        const __m128i wLo = _mm_and_si128(_mm_unpacklo_epi32(pairs, pairs), ColourLanes());
        const __m128i wHi = _mm_and_si128(_mm_unpackhi_epi32(pairs, pairs), ColourLanes());
        const __m128i av = Load(a + i);
        const __m128i bv = Load(b + i);
        const __m128i lo = sse2::MixLanes<128, 7>(_mm_unpacklo_epi8(bv, zero), _mm_unpacklo_epi8(av, zero), wLo);
        const __m128i hi = sse2::MixLanes<128, 7>(_mm_unpackhi_epi8(bv, zero), _mm_unpackhi_epi8(av, zero), wHi);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    MaskWipeRow(d + i, a + i, b + i, m + i, n - i, f);
}

ZAV_SSE2 void ColourOffsetSse2(uint32_t* d, const uint32_t* s, int n, uint32_t add, uint32_t sub)
{
    const __m128i up = _mm_set1_epi32(static_cast<int>(add));
    const __m128i down = _mm_set1_epi32(static_cast<int>(sub));
    int i = 0;
    // The add saturates before the subtract, the same order as the scalar row. With the alpha
    // bytes of both offsets 0, alpha passes through unchanged.
    for (; i + 4 <= n; i += 4)
        Store(d + i, _mm_subs_epu8(_mm_adds_epu8(Load(s + i), up), down));
    ColourOffsetRow(d + i, s + i, n - i, add, sub);
}

} // namespace

// The static table lives for the whole program, so callers may keep the pointer and must not free
// it.
const TransitionKernels* Sse2TransitionKernels()
{
    static const TransitionKernels kernels{CrossFadeSse2, MaskWipeSse2, ColourOffsetSse2};
    return &kernels;
}

} // namespace zav

#else

namespace zav {
// Null marks the set as absent on this target; callers have to test for it before use.
const TransitionKernels* Sse2TransitionKernels()
{
    return nullptr;
}
} // namespace zav

#endif
