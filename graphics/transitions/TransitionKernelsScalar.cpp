/*
 * Blends, wipes and offsets one row of pixels in plain integer arithmetic, and picks which set of
 * row loops the primitives run. The vector loops end by calling these same rows for their leftover
 * pixels, so a change in rounding here must be made there too or a seam appears within a row.
 * ActiveTransitionKernels asks for the pixel path on each call.
 */
#include "graphics/Blit.h"
#include "graphics/transitions/TransitionKernels.h"

#include <algorithm>

namespace zav {

namespace {

int Channel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

} // namespace

void CrossFadeRow(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, int opacity)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t pa = a[i];
        const uint32_t pb = b[i];
        uint32_t out = pa & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int ca = Channel(pa, shift);
            // The shift rounds down, also for negative differences: at opacity 255, 0 towards 255
            // ends at 254, while 255 towards 0 reaches 0.
            const int v = ca + (((Channel(pb, shift) - ca) * opacity) >> 8);
            out |= static_cast<uint32_t>(v) << shift;
        }
        d[i] = out;
    }
}

void MaskWipeRow(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int n, int f)
{
    for (int i = 0; i < n; ++i) {
        // With f = 256 a mask level of 100 gives w = 50, so a = 200 over b = 100 yields 100 +
        // (5000 >> 7) = 139. Weights 128 and 0 give exactly a and b.
        const int w = std::clamp((m[i] - f + 256) >> 1, 0, 128);
        const uint32_t pa = a[i];
        const uint32_t pb = b[i];
        uint32_t out = pb & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int cb = Channel(pb, shift);
            const int v = cb + (((Channel(pa, shift) - cb) * w) >> 7);
            out |= static_cast<uint32_t>(v) << shift;
        }
        d[i] = out;
    }
}

void ColourOffsetRow(uint32_t* d, const uint32_t* s, int n, uint32_t add, uint32_t sub)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int v = std::min(255, Channel(p, shift) + Channel(add, shift)) - Channel(sub, shift);
            out |= static_cast<uint32_t>(std::max(0, v)) << shift;
        }
        d[i] = out;
    }
}

const TransitionKernels& ScalarTransitionKernels()
{
    static const TransitionKernels kernels{CrossFadeRow, MaskWipeRow, ColourOffsetRow};
    return kernels;
}

const TransitionKernels& ActiveTransitionKernels()
{
    const TransitionKernels* chosen = nullptr;
    switch (ActivePixelPath()) {
    case PixelPath::Avx2: chosen = Avx2TransitionKernels(); break;
    case PixelPath::Sse2: chosen = Sse2TransitionKernels(); break;
    default: break;
    }
    // A null set, from a target without those instructions, ends up at the scalar loops like the
    // default path.
    return chosen ? *chosen : ScalarTransitionKernels();
}

} // namespace zav
