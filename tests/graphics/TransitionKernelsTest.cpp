// The SSE2 and AVX2 transition rows give the scalar reference's bytes on
// random data, for every width from 0 to a few vector lengths.
#include "graphics/Blit.h"
#include "graphics/transitions/TransitionKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zav {
namespace {

struct Rows {
    std::vector<uint32_t> a, b, outScalar, outVector;
    std::vector<uint8_t> mask;
};

Rows RandomRows(int n, std::mt19937& rng)
{
    Rows r;
    for (auto* v : {&r.a, &r.b}) {
        v->resize(n);
        for (auto& p : *v)
            p = rng();
    }
    r.mask.resize(n);
    for (auto& m : r.mask)
        m = static_cast<uint8_t>(rng());
    // Both outputs start at 0, so a pixel one side leaves unwritten shows as a difference unless
    // the other's result is 0 too.
    r.outScalar.assign(n, 0);
    r.outVector.assign(n, 0);
    return r;
}

TEST(TransitionKernels, VectorRowsMatchScalarOnRandomData)
{
    const auto& scalar = ScalarTransitionKernels();
    // The fixed seed repeats a failure with the same data; adding or moving a draw changes all
    // later ones.
    std::mt19937 rng(21);
    int checked = 0;
    for (const TransitionKernels* vector : {Sse2TransitionKernels(), Avx2TransitionKernels()}) {
        if (!vector)
            continue;
        // A table may exist where the processor can't run it, and calling it there would be an
        // illegal instruction.
        if (vector == Avx2TransitionKernels() && !PixelPathSupported(PixelPath::Avx2))
            continue;
        ++checked;
        // Covers the empty row and each tail length: 37 pixels are four 8-pixel AVX2 vectors and 5
        // over.
        for (int n = 0; n <= 37; ++n) {
            SCOPED_TRACE(n);
            Rows r = RandomRows(n, rng);
            const int level = static_cast<int>(rng() % 256);
            scalar.crossFade(r.outScalar.data(), r.a.data(), r.b.data(), n, level);
            vector->crossFade(r.outVector.data(), r.a.data(), r.b.data(), n, level);
            EXPECT_EQ(r.outScalar, r.outVector) << "cross-fade at " << level;

            const int f = static_cast<int>(rng() % 513);
            scalar.maskWipe(r.outScalar.data(), r.a.data(), r.b.data(), r.mask.data(), n, f);
            vector->maskWipe(r.outVector.data(), r.a.data(), r.b.data(), r.mask.data(), n, f);
            EXPECT_EQ(r.outScalar, r.outVector) << "mask wipe at " << f;

            // The masks leave alpha out and give no channel both an addition and a subtraction.
            const uint32_t add = rng() & 0x00FF00FFu;
            const uint32_t sub = rng() & 0x0000FF00u;
            scalar.colourOffset(r.outScalar.data(), r.a.data(), n, add, sub);
            vector->colourOffset(r.outVector.data(), r.a.data(), n, add, sub);
            EXPECT_EQ(r.outScalar, r.outVector) << "colour offset";
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no vector path on this processor";
}

TEST(TransitionKernels, ScalarRowsFollowTheirFormulas)
{
    const auto& k = ScalarTransitionKernels();
    uint32_t out = 0;
    const uint32_t black = 0xFF000000u, white = 0x10FFFFFFu;
    // 255 x 128 / 256 = 127.5 is cut to 127, 0x7F; the differing alphas show whose is kept.
    k.crossFade(&out, &black, &white, 1, 128);
    EXPECT_EQ(out, 0xFF7F7F7Fu) << "half of white over black, before's alpha";

    // Mask level 100 at f = 100: w = 128, the before image whole; at f = 356
    // the pixel is complete (w = 0); half way w = 64.
    const uint8_t level = 100;
    for (auto [f, expected] : {std::pair{100, 0x10000000u}, {356, 0x10FFFFFFu}, {228, 0x107F7F7Fu}}) {
        k.maskWipe(&out, &black, &white, &level, 1, f);
        // At f = 228, w = 128 - (228 - 100) / 2 = 64 and 255 x 64 / 128 = 127.5, cut to 0x7F;
        // alpha is the after pixel's.
        EXPECT_EQ(out, expected) << "f " << f;
    }

    const uint32_t grey = 0x80808080u;
    // 0x80 + 0x90 = 0x110 stops at 0xFF and 0x80 - 0x90 at 0, with no carry into the next channel.
    k.colourOffset(&out, &grey, 1, 0x00000090u, 0x00900000u);
    EXPECT_EQ(out, 0x800080FFu) << "blue saturates up, red down, alpha kept";
}

} // namespace
} // namespace zav
