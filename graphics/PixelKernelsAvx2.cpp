// AVX2 row loops: eight pixels per step, the same 16-bit-lane arithmetic as
// the SSE2 loops. Unpacking and packing stay inside each 128-bit half, so
// pixel order is kept except where the box reductions permute it back.
#include "graphics/PixelKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "graphics/Avx2Lanes.h"

namespace zav {

namespace {

using avx2::ColourLanes;
using avx2::Load;
using avx2::Store;

ZAV_AVX2 inline __m256i AlphaMask()
{
    // The mask is meant for packed pixels, where alpha is the top byte of each 32 bits; the 16-bit
    // lanes use ColourLanes instead.
    return _mm256_set1_epi32(static_cast<int>(0xFF000000u));
}

ZAV_AVX2 inline __m256i BroadcastAlpha(__m256i v16)
{
    // Selector 0xFF picks word 3 for all four words of a group. The low shuffle handles the first
    // pixel of each 128-bit half and the high shuffle the second, so each pixel gets its own alpha
    // in its four lanes.
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v16, 0xFF), 0xFF);
}

// (d * (256 - w) + s * w) >> 8 per lane.
ZAV_AVX2 inline __m256i Mix(__m256i d16, __m256i s16, __m256i w16)
{
    return avx2::MixLanes<256, 8>(d16, s16, w16);
}

// Blends the colour lanes by alpha but hands the source alpha through. Lane 3 gets weight 256, so
// there (d * 0 + s * 256) >> 8 gives s exactly; using the alpha itself as weight would mix the two
// alphas instead.
ZAV_AVX2 inline __m256i MixTakeSourceAlpha(__m256i d16, __m256i s16, __m256i a16)
{
    const __m256i w =
        _mm256_or_si256(_mm256_and_si256(a16, ColourLanes()), _mm256_set1_epi64x(0x0100000000000000LL));
    return Mix(d16, s16, w);
}

ZAV_AVX2 void AlphaBlendAvx2(uint32_t* d, const uint32_t* s, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i dv = Load(d + i);
        const __m256i sLo = _mm256_unpacklo_epi8(sv, zero);
        const __m256i sHi = _mm256_unpackhi_epi8(sv, zero);
        const __m256i lo = MixTakeSourceAlpha(_mm256_unpacklo_epi8(dv, zero), sLo, BroadcastAlpha(sLo));
        const __m256i hi = MixTakeSourceAlpha(_mm256_unpackhi_epi8(dv, zero), sHi, BroadcastAlpha(sHi));
        // The unpacks split the pixels as 0 1 | 4 5 and 2 3 | 6 7, and the pack joins them within
        // the same halves, so the order comes out as 0 to 7 without a permute.
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    AlphaBlendRow(d + i, s + i, n - i);
}

ZAV_AVX2 inline __m256i OpacityHalf(__m256i d16, __m256i s16, __m256i opacity16)
{
    // Alpha times opacity is at most 255 * 255 = 65025, which fits an unsigned lane but would be
    // negative in a signed one, so the shift has to be the logical one. Alpha 200 at opacity 128
    // gives 25600 >> 8 = 100.
    const __m256i a = _mm256_srli_epi16(_mm256_mullo_epi16(BroadcastAlpha(s16), opacity16), 8);
    const __m256i s = _mm256_or_si256(_mm256_and_si256(s16, ColourLanes()), _mm256_andnot_si256(ColourLanes(), a));
    return MixTakeSourceAlpha(d16, s, a);
}

ZAV_AVX2 void AlphaBlendOpacityAvx2(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i op = _mm256_set1_epi16(static_cast<short>(opacity));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i dv = Load(d + i);
        const __m256i lo = OpacityHalf(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero), op);
        const __m256i hi = OpacityHalf(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero), op);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    AlphaBlendOpacityRow(d + i, s + i, n - i, opacity);
}

ZAV_AVX2 void BlendConstantAvx2(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    const __m256i zero = _mm256_setzero_si256();
    // The cleared alpha lane has weight 0, and (d * 256) >> 8 = d keeps the destination alpha. The
    // source alpha plays no part.
    const __m256i w = _mm256_and_si256(_mm256_set1_epi16(static_cast<short>(opacity)), ColourLanes());
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i dv = Load(d + i);
        const __m256i lo = Mix(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero), w);
        const __m256i hi = Mix(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero), w);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    BlendConstantRow(d + i, s + i, n - i, opacity);
}

ZAV_AVX2 inline __m256i KeepAlpha(__m256i colour, __m256i dv)
{
    return _mm256_or_si256(_mm256_andnot_si256(AlphaMask(), colour), _mm256_and_si256(AlphaMask(), dv));
}

ZAV_AVX2 void AddSaturateAvx2(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dv = Load(d + i);
        // The byte-wise add also saturates the alpha bytes, which is why KeepAlpha puts the old
        // ones back. 200 + 100 stops at 255 without carrying into the next channel.
        Store(d + i, KeepAlpha(_mm256_adds_epu8(dv, Load(s + i)), dv));
    }
    AddSaturateRow(d + i, s + i, n - i);
}

ZAV_AVX2 void SubSaturateAvx2(uint32_t* d, const uint32_t* s, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dv = Load(d + i);
        Store(d + i, KeepAlpha(_mm256_subs_epu8(dv, Load(s + i)), dv));
    }
    SubSaturateRow(d + i, s + i, n - i);
}

ZAV_AVX2 void MulTableFadeAvx2(uint32_t* d, const uint32_t* s, int n, int level)
{
    const __m256i zero = _mm256_setzero_si256();
    // Level 0..255 becomes a multiplier 1..256, so the largest product, 65280, still fits a lane.
    // Level 255 returns the source unchanged and level 0 gives 0 in each channel, alpha included.
    const __m256i m = _mm256_set1_epi16(static_cast<short>(level + 1));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), m), 8);
        const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), m), 8);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    MulTableFadeRow(d + i, s + i, n - i, level);
}

// Shifts each product before adding, since one shift of the sum would round differently. With
// level 100, s = 200 and d = 100 this gives (20200 >> 8) + (15600 >> 8) = 78 + 60 = 138, while
// 35800 >> 8 would be 139.
ZAV_AVX2 inline __m256i TableBlendHalf(__m256i d16, __m256i s16, __m256i ms, __m256i md)
{
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, md), 8));
}

ZAV_AVX2 void BlendTableFadeAvx2(uint32_t* d, const uint32_t* s, int n, int level)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ms = _mm256_set1_epi16(static_cast<short>(level + 1));
    // The two multipliers add up to 257, not 256: level 0 yields the destination unchanged and
    // level 255 the source.
    const __m256i md = _mm256_set1_epi16(static_cast<short>(256 - level));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i dv = Load(d + i);
        const __m256i lo = TableBlendHalf(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero), ms, md);
        const __m256i hi = TableBlendHalf(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero), ms, md);
        Store(d + i, _mm256_packus_epi16(lo, hi));
    }
    BlendTableFadeRow(d + i, s + i, n - i, level);
}

// Reads eight column indices at once and fetches srcRow[index] for each; the scale of 4 turns an
// index into a byte offset. No index is checked, so each must lie inside the source row.
ZAV_AVX2 inline __m256i Gather(const uint32_t* srcRow, const int* columns)
{
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(srcRow), index, 4);
}

ZAV_AVX2 void ScaleCopyAvx2(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    int j = 0;
    for (; j + 8 <= n; j += 8)
        Store(d + j, KeepAlpha(Gather(srcRow, columns + j), Load(d + j)));
    // Columns are positions counted from the start of the source row, so the tail advances columns
    // and d but leaves srcRow where it is.
    ScaleCopyRow(d + j, srcRow, columns + j, n - j);
}

ZAV_AVX2 inline __m256i ScaleBlendHalf(__m256i d16, __m256i s16)
{
    return Mix(d16, s16, _mm256_and_si256(BroadcastAlpha(s16), ColourLanes()));
}

ZAV_AVX2 void ScaleBlendAvx2(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m256i sv = Gather(srcRow, columns + j);
        const __m256i dv = Load(d + j);
        const __m256i lo = ScaleBlendHalf(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero));
        const __m256i hi = ScaleBlendHalf(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero));
        Store(d + j, _mm256_packus_epi16(lo, hi));
    }
    ScaleBlendRow(d + j, srcRow, columns + j, n - j);
}

// Within each 128-bit half: the sum of its two pixels, in the half's low 64 bits.
ZAV_AVX2 inline __m256i PairSum(__m256i v16)
{
    // The byte shift does not cross the 128-bit halves. The upper 64 bits of each half are left
    // holding a single pixel, and the later unpacklo_epi64 drops them.
    return _mm256_add_epi16(v16, _mm256_srli_si256(v16, 8));
}

ZAV_AVX2 void Box2Avx2(uint32_t* d, const uint32_t* const* rows, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        // Each load of eight source pixels gives destination pixels
        // (0, 2 | 1, 3) + 4 * half across its unpacked low and high registers.
        __m256i sums[4];
        for (int half = 0; half < 2; ++half) {
            const __m256i a = Load(rows[0] + 2 * j + 8 * half);
            const __m256i b = Load(rows[1] + 2 * j + 8 * half);
            sums[2 * half] = PairSum(_mm256_add_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero)));
            sums[2 * half + 1] =
                PairSum(_mm256_add_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero)));
        }
        // Four bytes add up to at most 1020, so the lanes cannot overflow, and the shift by 2
        // averages them, rounding down. Joining the low 64 bits gives pixels 0 1 | 2 3 here and 4
        // 5 | 6 7 in hi.
        const __m256i lo = _mm256_srli_epi16(_mm256_unpacklo_epi64(sums[0], sums[1]), 2);
        const __m256i hi = _mm256_srli_epi16(_mm256_unpacklo_epi64(sums[2], sums[3]), 2);
        // Packed order is 0 1 4 5 | 2 3 6 7; put the 64-bit pairs back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
        Store(d + j, KeepAlpha(packed, Load(d + j)));
    }
    const uint32_t* tail[2] = {rows[0] + 2 * j, rows[1] + 2 * j};
    Box2Row(d + j, tail, n - j);
}

ZAV_AVX2 void Box4Avx2(uint32_t* d, const uint32_t* const* rows, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        // Load k covers destination pixels 2k (low half) and 2k + 1 (high half).
        __m256i sums[4];
        for (int k = 0; k < 4; ++k) {
            __m256i lo = zero;
            __m256i hi = zero;
            for (int r = 0; r < 4; ++r) {
                const __m256i v = Load(rows[r] + 4 * j + 8 * k);
                lo = _mm256_add_epi16(lo, _mm256_unpacklo_epi8(v, zero));
                hi = _mm256_add_epi16(hi, _mm256_unpackhi_epi8(v, zero));
            }
            // Adding lo and hi pairs source pixel 0 with 2 and 1 with 3 in each half, and PairSum
            // completes the 4x4 block: at most 16 * 255 = 4080 per lane.
            sums[k] = PairSum(_mm256_add_epi16(lo, hi));
        }
        const __m256i lo = _mm256_srli_epi16(_mm256_unpacklo_epi64(sums[0], sums[1]), 4);
        const __m256i hi = _mm256_srli_epi16(_mm256_unpacklo_epi64(sums[2], sums[3]), 4);
        // Packed order is 0 2 4 6 | 1 3 5 7.
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order);
        Store(d + j, KeepAlpha(packed, Load(d + j)));
    }
    const uint32_t* tail[4] = {rows[0] + 4 * j, rows[1] + 4 * j, rows[2] + 4 * j, rows[3] + 4 * j};
    Box4Row(d + j, tail, n - j);
}

} // namespace

// Hands out one shared table. The entries are positional and must follow the member order of
// PixelKernels; swapping two with the same signature, such as add and subtract, would still
// compile. A non-null result says that these loops were built, not that the running processor has
// AVX2, which must be known before calling through the table.
const PixelKernels* Avx2Kernels()
{
    static const PixelKernels kernels{
        AlphaBlendAvx2,     AlphaBlendOpacityAvx2, BlendConstantAvx2, AddSaturateAvx2, SubSaturateAvx2, MulTableFadeAvx2,
        BlendTableFadeAvx2, ScaleCopyAvx2,         ScaleBlendAvx2,    Box2Avx2,        Box4Avx2,
    };
    return &kernels;
}

} // namespace zav

#else

namespace zav {
const PixelKernels* Avx2Kernels()
{
    return nullptr;
}
} // namespace zav

#endif
