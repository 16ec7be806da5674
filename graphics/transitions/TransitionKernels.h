// Row loops behind the transition primitives (private to graphics/). Each
// works on `n` 32-bit pixels of one row. The scalar set is the reference;
// the SSE2 and AVX2 sets give the same bytes and hand their last few pixels
// to the scalar loops. The set in use follows the pixel path of Blit.h.
#pragma once

#include <cstdint>

namespace zav {

// d <- a + ((b - a) * opacity) >> 8 on blue, green, red; d.alpha <- a.alpha.
// Opacity 0..255. The same bytes as a copy of a and BlendConstant of b.
using CrossFadeFn = void (*)(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, int opacity);
// w = clamp((m - f + 256) >> 1, 0, 128) per pixel; d <- b + ((a - b) * w) >> 7
// on blue, green, red; d.alpha <- b.alpha. f is 0..512.
using MaskWipeFn = void (*)(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int n, int f);
// d <- max(0, min(255, s + add) - sub) per byte; `add` and `sub` hold one
// byte per channel (alpha byte 0), at most one of them non-zero per channel.
using ColourOffsetFn = void (*)(uint32_t* d, const uint32_t* s, int n, uint32_t add, uint32_t sub);

struct TransitionKernels {
    CrossFadeFn crossFade;
    MaskWipeFn maskWipe;
    ColourOffsetFn colourOffset;
};

const TransitionKernels& ScalarTransitionKernels();
// Null where the build target has no such instruction set.
const TransitionKernels* Sse2TransitionKernels();
const TransitionKernels* Avx2TransitionKernels();
// The set of the active pixel path.
const TransitionKernels& ActiveTransitionKernels();

// The scalar row loops, also used for the tails of the vector loops.
void CrossFadeRow(uint32_t* d, const uint32_t* a, const uint32_t* b, int n, int opacity);
void MaskWipeRow(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int n, int f);
void ColourOffsetRow(uint32_t* d, const uint32_t* s, int n, uint32_t add, uint32_t sub);

} // namespace zav
