// Reference row loops: the arithmetic every other form must reproduce.
#include "graphics/FadeArithmetic.h"
#include "graphics/PixelKernels.h"

#include <algorithm>

namespace zav {

namespace {

// Selects the top byte, the alpha; colour bytes lie below it with blue lowest, so channel c sits
// at bit 8 * c.
constexpr uint32_t kAlphaMask = 0xFF000000u;

inline int Channel(uint32_t p, int c)
{
    return static_cast<int>((p >> (8 * c)) & 0xFF);
}

// d + ((s - d) * a) >> 8 on blue, green and red (arithmetic shift); the
// alpha byte of the result is zero.
inline uint32_t MixColour(uint32_t d, uint32_t s, int a)
{
    uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const int dc = Channel(d, c);
        const int v = dc + (((Channel(s, c) - dc) * a) >> 8);
        out |= static_cast<uint32_t>(v) << (8 * c);
    }
    return out;
}

} // namespace

void AlphaBlendRow(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t a = s[i] >> 24;
        // The source alpha replaces the destination's, so a source pixel with alpha 0 leaves the
        // colour alone but still clears the alpha byte.
        d[i] = MixColour(d[i], s[i], static_cast<int>(a)) | (a << 24);
    }
}

void AlphaBlendOpacityRow(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    for (int i = 0; i < n; ++i) {
        // The two factors are reduced to one weight before mixing, and that truncated weight is
        // also stored as alpha: opacity 128 with alpha 255 gives 32640 >> 8 = 127.
        const uint32_t a = (static_cast<uint32_t>(opacity) * (s[i] >> 24)) >> 8;
        d[i] = MixColour(d[i], s[i], static_cast<int>(a)) | (a << 24);
    }
}

// The source alpha plays no part here; one opacity weighs the whole row and the destination keeps
// its alpha.
void BlendConstantRow(uint32_t* d, const uint32_t* s, int n, int opacity)
{
    for (int i = 0; i < n; ++i)
        d[i] = MixColour(d[i], s[i], opacity) | (d[i] & kAlphaMask);
}

void AddSaturateRow(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        uint32_t out = d[i] & kAlphaMask;
        // Each channel is capped before it is shifted into place, since a sum such as 200 + 100 =
        // 300 would otherwise carry into the next channel.
        for (int c = 0; c < 3; ++c)
            out |= static_cast<uint32_t>(std::min(255, Channel(d[i], c) + Channel(s[i], c))) << (8 * c);
        d[i] = out;
    }
}

void SubSaturateRow(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n; ++i) {
        uint32_t out = d[i] & kAlphaMask;
        // The floor at 0 comes before the unsigned cast; a negative difference would set the bits
        // of every higher channel.
        for (int c = 0; c < 3; ++c)
            out |= static_cast<uint32_t>(std::max(0, Channel(d[i], c) - Channel(s[i], c))) << (8 * c);
        d[i] = out;
    }
}

void MulTableFadeRow(uint32_t* d, const uint32_t* s, int n, int level)
{
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        // All four bytes are faded, alpha included, and the old destination is not read.
        for (int c = 0; c < 4; ++c)
            out |= static_cast<uint32_t>(FadeMul(level, Channel(s[i], c))) << (8 * c);
        d[i] = out;
    }
}

void BlendTableFadeRow(uint32_t* d, const uint32_t* s, int n, int level)
{
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
            out |= static_cast<uint32_t>(FadeBlend(level, Channel(s[i], c), Channel(d[i], c))) << (8 * c);
        d[i] = out;
    }
}

void ScaleCopyRow(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    for (int j = 0; j < n; ++j)
        d[j] = (d[j] & kAlphaMask) | (srcRow[columns[j]] & ~kAlphaMask);
}

// The source alpha is used as the weight only; unlike AlphaBlendRow, the destination alpha
// survives.
void ScaleBlendRow(uint32_t* d, const uint32_t* srcRow, const int* columns, int n)
{
    for (int j = 0; j < n; ++j) {
        const uint32_t s = srcRow[columns[j]];
        d[j] = MixColour(d[j], s, static_cast<int>(s >> 24)) | (d[j] & kAlphaMask);
    }
}

namespace {

template <int K>
void BoxRow(uint32_t* d, const uint32_t* const* rows, int n)
{
    // The shift divides by the K * K samples: 4 for K = 2, 16 for K = 4. It truncates, so samples
    // 1, 2, 2, 2 sum to 7 and give 1. Each of the K rows must hold K * n pixels.
    constexpr int kShift = K == 2 ? 2 : 4;
    for (int j = 0; j < n; ++j) {
        uint32_t out = d[j] & kAlphaMask;
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int r = 0; r < K; ++r)
                for (int k = 0; k < K; ++k)
                    sum += Channel(rows[r][K * j + k], c);
            out |= static_cast<uint32_t>(sum >> kShift) << (8 * c);
        }
        d[j] = out;
    }
}

} // namespace

void Box2Row(uint32_t* d, const uint32_t* const* rows, int n)
{
    BoxRow<2>(d, rows, n);
}

void Box4Row(uint32_t* d, const uint32_t* const* rows, int n)
{
    BoxRow<4>(d, rows, n);
}

const PixelKernels& ScalarKernels()
{
    // The entries are matched to the fields by position, so they must follow the order in
    // PixelKernels; swapping two of the same function type would still compile.
    static const PixelKernels kernels{
        AlphaBlendRow,  AlphaBlendOpacityRow, BlendConstantRow, AddSaturateRow, SubSaturateRow, MulTableFadeRow,
        BlendTableFadeRow, ScaleCopyRow,     ScaleBlendRow,    Box2Row,        Box4Row,
    };
    return kernels;
}

} // namespace zav
