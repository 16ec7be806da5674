// SSE2 row loops: four pixels per step in 16-bit lanes. Every blend is the
// exact form (d * (256 - w) + s * w) >> 8 of d + ((s - d) * w) >> 8, whose sum
// never exceeds 65280, so 16-bit lanes give the reference bytes.
#include "graphics/PixelKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "graphics/Sse2Lanes.h"

namespace zav {

namespace {

using sse2::ColourLanes;
using sse2::Load;
using sse2::Store;

ZAV_SSE2 inline __m128i AlphaMask()
{
    return _mm_set1_epi32(static_cast<int>(0xFF000000u));
}

// Each pixel's lane 3 copied to its four lanes.
ZAV_SSE2 inline __m128i BroadcastAlpha(__m128i v16)
{
    // 0xFF selects word 3 four times; shufflelo handles the first pixel and shufflehi the second,
    // each leaving the other 64 bits as they were.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, 0xFF), 0xFF);
}

// (d * (256 - w) + s * w) >> 8 per lane.
ZAV_SSE2 inline __m128i Mix(__m128i d16, __m128i s16, __m128i w16)
{
    return sse2::MixLanes<256, 8>(d16, s16, w16);
}

// Alpha blend of two pixels in 16-bit lanes with weight `a16` (already in
// every lane); lane 3 of the result is lane 3 of `s16`.
ZAV_SSE2 inline __m128i MixTakeSourceAlpha(__m128i d16, __m128i s16, __m128i a16)
{
    // Weight 256 on lane 3 turns the formula into (d * 0 + s * 256) >> 8 = s, so alpha passes
    // through unmixed. _mm_set_epi16 lists the highest lane first, which puts the 256s in lanes 7
    // and 3.
    const __m128i w = _mm_or_si128(_mm_and_si128(a16, ColourLanes()), _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0));
    return Mix(d16, s16, w);
}

// Widens four pixels into two registers of two, blends each pixel with its own alpha and packs
// them again. The last 0 to 3 pixels, or a whole row shorter than four, go to AlphaBlendRow.
ZAV_SSE2 void AlphaBlendSse2(uint32_t* d, const uint32_t* s, int n)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i dv = Load(d + i);
        const __m128i sLo = _mm_unpacklo_epi8(sv, zero);
        const __m128i sHi = _mm_unpackhi_epi8(sv, zero);
        const __m128i lo = MixTakeSourceAlpha(_mm_unpacklo_epi8(dv, zero), sLo, BroadcastAlpha(sLo));
        const __m128i hi = MixTakeSourceAlpha(_mm_unpackhi_epi8(dv, zero), sHi, BroadcastAlpha(sHi));
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    AlphaBlendRow(d + i, s + i, n - i);
}

// Source pixels with their alpha lane replaced by (opacity * alpha) >> 8,
// which then becomes both the weight and the destination alpha.
ZAV_SSE2 inline __m128i OpacityHalf(__m128i d16, __m128i s16, __m128i opacity16)
{
    // mullo keeps the low 16 bits, which is enough since 255 * 255 = 65025, and the logical shift
    // reads them as unsigned. Alpha 255 at opacity 254 gives 64770 >> 8 = 253.
    const __m128i a = _mm_srli_epi16(_mm_mullo_epi16(BroadcastAlpha(s16), opacity16), 8);
    const __m128i s = _mm_or_si128(_mm_and_si128(s16, ColourLanes()), _mm_andnot_si128(ColourLanes(), a));
    return MixTakeSourceAlpha(d16, s, a);
}

// The opacity is applied to the alpha before the blend, so it both thins the colours and lowers
// the alpha written to the destination. Opacity 0 leaves the colours as they are but sets the
// destination alpha to 0.
ZAV_SSE2 void AlphaBlendOpacitySse2(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i op = _mm_set1_epi16(static_cast<short>(opacity));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i dv = Load(d + i);
        const __m128i lo = OpacityHalf(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), op);
        const __m128i hi = OpacityHalf(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), op);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    AlphaBlendOpacityRow(d + i, s + i, n - i, opacity);
}

// Uses one weight for the whole row and ignores the source alpha. Opacity 255 is not a full copy:
// source 255 over destination 0 gives 65025 >> 8 = 254.
ZAV_SSE2 void BlendConstantSse2(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    const __m128i zero = _mm_setzero_si128();
    // Weight 0 on the alpha lane keeps the destination alpha.
    const __m128i w = _mm_and_si128(_mm_set1_epi16(static_cast<short>(opacity)), ColourLanes());
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i dv = Load(d + i);
        const __m128i lo = Mix(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), w);
        const __m128i hi = Mix(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), w);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    BlendConstantRow(d + i, s + i, n - i, opacity);
}

// Joins the colour bytes of one register with the alpha bytes of dv, for loops that must not
// change the destination alpha. _mm_andnot_si128 inverts its first operand, so the mask has to
// come first.
ZAV_SSE2 inline __m128i KeepAlpha(__m128i colour, __m128i dv)
{
    return _mm_or_si128(_mm_andnot_si128(AlphaMask(), colour), _mm_and_si128(AlphaMask(), dv));
}

ZAV_SSE2 void AddSaturateSse2(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i);
        // Bytes saturate on their own, so no widening is needed; the sum in the alpha byte is
        // thrown away by KeepAlpha.
        Store(d + i, KeepAlpha(_mm_adds_epu8(dv, Load(s + i)), dv));
    }
    AddSaturateRow(d + i, s + i, n - i);
}

ZAV_SSE2 void SubSaturateSse2(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = Load(d + i);
        // The floor is 0: 50 - 80 gives 0, not the wrapped 226.
        Store(d + i, KeepAlpha(_mm_subs_epu8(dv, Load(s + i)), dv));
    }
    SubSaturateRow(d + i, s + i, n - i);
}

ZAV_SSE2 void MulTableFadeSse2(uint32_t* d, const uint32_t* s, int n, int level)
{
    const __m128i zero = _mm_setzero_si128();
    // The multiplier runs from 1 to 256, which keeps the product within 65280. A channel of 200 at
    // level 127 becomes 25600 >> 8 = 100; alpha fades with the colours.
    const __m128i m = _mm_set1_epi16(static_cast<short>(level + 1));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), m), 8);
        const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), m), 8);
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    MulTableFadeRow(d + i, s + i, n - i, level);
}

ZAV_SSE2 inline __m128i TableBlendHalf(__m128i d16, __m128i s16, __m128i ms, __m128i md)
{
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
}

ZAV_SSE2 void BlendTableFadeSse2(uint32_t* d, const uint32_t* s, int n, int level)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ms = _mm_set1_epi16(static_cast<short>(level + 1));
    const __m128i md = _mm_set1_epi16(static_cast<short>(256 - level));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i dv = Load(d + i);
        const __m128i lo = TableBlendHalf(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), ms, md);
        const __m128i hi = TableBlendHalf(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), ms, md);
        Store(d + i, _mm_packus_epi16(lo, hi)); // saturates at 255 as the table does
    }
    BlendTableFadeRow(d + i, s + i, n - i, level);
}

// SSE2 has no gather instruction, so the pixels are read one by one. _mm_set_epi32 takes the
// highest lane first, hence columns[3] leads and columns[0] lands in pixel 0.
ZAV_SSE2 inline __m128i Gather(const uint32_t* srcRow, const int* columns)
{
    return _mm_set_epi32(static_cast<int>(srcRow[columns[3]]), static_cast<int>(srcRow[columns[2]]),
                         static_cast<int>(srcRow[columns[1]]), static_cast<int>(srcRow[columns[0]]));
}

ZAV_SSE2 void ScaleCopySse2(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    int j = 0;
    for (; j + 4 <= n; j += 4)
        Store(d + j, KeepAlpha(Gather(srcRow, columns + j), Load(d + j)));
    ScaleCopyRow(d + j, srcRow, columns + j, n - j);
}

// The source alpha weights the colours, and lane 3 gets weight 0 so that the destination keeps its
// own alpha.
ZAV_SSE2 inline __m128i ScaleBlendHalf(__m128i d16, __m128i s16)
{
    return Mix(d16, s16, _mm_and_si128(BroadcastAlpha(s16), ColourLanes()));
}

ZAV_SSE2 void ScaleBlendSse2(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m128i sv = Gather(srcRow, columns + j);
        const __m128i dv = Load(d + j);
        const __m128i lo = ScaleBlendHalf(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero));
        const __m128i hi = ScaleBlendHalf(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero));
        Store(d + j, _mm_packus_epi16(lo, hi));
    }
    ScaleBlendRow(d + j, srcRow, columns + j, n - j);
}

// Sum of the two pixels of a 16-bit-lane register, in its low half.
ZAV_SSE2 inline __m128i PairSum(__m128i v16)
{
    return _mm_add_epi16(v16, _mm_srli_si128(v16, 8));
}

ZAV_SSE2 void Box2Sse2(uint32_t* d, const uint32_t* const* rows, int n)
{
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        // sums[m] collects the 2x2 block of destination pixel j + m: each load of four source
        // pixels covers two blocks, one in the low unpack and one in the high.
        __m128i sums[4];
        for (int half = 0; half < 2; ++half) {
            const __m128i a = Load(rows[0] + 2 * j + 4 * half);
            const __m128i b = Load(rows[1] + 2 * j + 4 * half);
            sums[2 * half] = PairSum(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
            sums[2 * half + 1] = PairSum(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
        }
        // Four bytes sum to at most 1020, and >> 2 is their average rounded down. The sums are
        // already in pixel order, so the pack needs no permute here, unlike the AVX2 loop.
        const __m128i lo = _mm_srli_epi16(_mm_unpacklo_epi64(sums[0], sums[1]), 2);
        const __m128i hi = _mm_srli_epi16(_mm_unpacklo_epi64(sums[2], sums[3]), 2);
        Store(d + j, KeepAlpha(_mm_packus_epi16(lo, hi), Load(d + j)));
    }
    const uint32_t* tail[2] = {rows[0] + 2 * j, rows[1] + 2 * j};
    Box2Row(d + j, tail, n - j);
}

ZAV_SSE2 void Box4Sse2(uint32_t* d, const uint32_t* const* rows, int n)
{
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        __m128i sums[4];
        for (int k = 0; k < 4; ++k) {
            __m128i lo = zero;
            __m128i hi = zero;
            for (int r = 0; r < 4; ++r) {
                // Four source pixels fill one register and make up one row of a single 4x4 block,
                // so load k belongs to destination pixel j + k.
                const __m128i v = Load(rows[r] + 4 * (j + k));
                lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(v, zero));
                hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(v, zero));
            }
            sums[k] = PairSum(_mm_add_epi16(lo, hi));
        }
        // Sixteen bytes reach at most 4080, far inside a lane; >> 4 takes their average, rounding
        // down.
        const __m128i lo = _mm_srli_epi16(_mm_unpacklo_epi64(sums[0], sums[1]), 4);
        const __m128i hi = _mm_srli_epi16(_mm_unpacklo_epi64(sums[2], sums[3]), 4);
        Store(d + j, KeepAlpha(_mm_packus_epi16(lo, hi), Load(d + j)));
    }
    // The tail starts 4 * j columns in, as each destination pixel takes four source columns from
    // each of the four rows.
    const uint32_t* tail[4] = {rows[0] + 4 * j, rows[1] + 4 * j, rows[2] + 4 * j, rows[3] + 4 * j};
    Box4Row(d + j, tail, n - j);
}

} // namespace

// The table is built once, on the first call, and stays in place for the rest of the run, so the
// pointer can be kept. Its entries must stay in the member order of PixelKernels.
const PixelKernels* Sse2Kernels()
{
    static const PixelKernels kernels{
        AlphaBlendSse2,     AlphaBlendOpacitySse2, BlendConstantSse2, AddSaturateSse2, SubSaturateSse2, MulTableFadeSse2,
        BlendTableFadeSse2, ScaleCopySse2,         ScaleBlendSse2,    Box2Sse2,        Box4Sse2,
    };
    return &kernels;
}

} // namespace zav

#else

namespace zav {
const PixelKernels* Sse2Kernels()
{
    return nullptr;
}
} // namespace zav

#endif
