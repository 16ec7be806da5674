// The fades' arithmetic gives the bytes of the tables it replaces, for
// every level, source and destination byte, and so does every pixel path.
#include "graphics/Blit.h"
#include "graphics/FadeArithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zav {
namespace {

// The tables as they were built: MulTable first, BlendTable from it.
struct Tables {
    Tables() : mul(256 * 256), blend(size_t{256} * 256 * 256)
    {
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                mul[(a << 8) | v] = static_cast<uint8_t>(v * (a + 1) / 256);
        for (int a = 0; a < 256; ++a)
            for (int s = 0; s < 256; ++s)
                for (int d = 0; d < 256; ++d)
                    blend[(size_t{static_cast<unsigned>(a)} << 16) | (s << 8) | d] =
                        static_cast<uint8_t>(std::min(255, mul[(a << 8) | s] + mul[((255 - a) << 8) | d]));
    }
    uint8_t Mul(int a, int v) const { return mul[(a << 8) | v]; }
    uint8_t Blend(int a, int s, int d) const { return blend[(size_t{static_cast<unsigned>(a)} << 16) | (s << 8) | d]; }

    std::vector<uint8_t> mul;
    std::vector<uint8_t> blend;
};

const Tables& TheTables()
{
    static const Tables tables;
    return tables;
}

TEST(FadeArithmetic, FollowsTheFormulas)
{
    struct Row {
        int a, s, d;
        int mul, blend;
    };
    const Row rows[] = {
        {255, 255, 0, 255, 255}, // opaque: the source
        {0, 255, 255, 0, 255},   // transparent: the destination
        {128, 200, 0, 100, 100},
        {127, 10, 20, 5, 15},
        {255, 255, 255, 255, 255}, // the largest sum stays a byte
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.a << "," << r.s << "," << r.d);
        EXPECT_EQ(FadeMul(r.a, r.s), r.mul);
        EXPECT_EQ(FadeBlend(r.a, r.s, r.d), r.blend);
    }
}

TEST(FadeArithmetic, GivesTheTablesBytesOnEveryInput)
{
    const Tables& tables = TheTables();
    for (int a = 0; a < 256; ++a)
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(FadeMul(a, v), tables.Mul(a, v)) << a << " " << v;
    for (int a = 0; a < 256; ++a)
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d)
                ASSERT_EQ(FadeBlend(a, s, d), tables.Blend(a, s, d)) << a << " " << s << " " << d;
}

TEST(FadeArithmetic, EveryPixelPathGivesTheTablesBytesOnEveryInput)
{
    // Row s, column d holds source byte s and destination byte d in all
    // four channels; one fade per level covers every input.
    const Tables& tables = TheTables();
    CBuffer src;
    CBuffer dst;
    ASSERT_EQ(src.CreateBuffer(256, 256), kBufferOk);
    ASSERT_EQ(dst.CreateBuffer(256, 256), kBufferOk);
    for (PixelPath path : {PixelPath::Scalar, PixelPath::Sse2, PixelPath::Avx2}) {
        if (!PixelPathSupported(path))
            continue;
        SCOPED_TRACE(static_cast<int>(path));
        ASSERT_TRUE(SetPixelPath(path));
        for (int level = 0; level < 256; ++level) {
            for (int s = 0; s < 256; ++s)
                for (int d = 0; d < 256; ++d) {
                    src.Set(d, s, static_cast<uint32_t>(s) * 0x01010101u);
                    dst.Set(d, s, static_cast<uint32_t>(d) * 0x01010101u);
                }
            BlendTableFade(dst, 0, 0, 256, 256, src, 0, 0, level);
            for (int s = 0; s < 256; ++s)
                for (int d = 0; d < 256; ++d)
                    ASSERT_EQ(dst.At(d, s), tables.Blend(level, s, d) * 0x01010101u) << level << " " << s << " " << d;
            MulTableFade(dst, 0, 0, 256, 256, src, 0, 0, level);
            for (int s = 0; s < 256; ++s)
                ASSERT_EQ(dst.At(0, s), tables.Mul(level, s) * 0x01010101u) << level << " " << s;
        }
    }
    SetPixelPath(PixelPath::Auto);
}

} // namespace
} // namespace zav
