/*
 * Checks the operations that copy, blend, fade, scale and convert pixel buffers. The BlitTest
 * fixture holds the scalar path in place and compares its results with values worked out by hand
 * or by a formula in the test. The last test then takes that scalar path as the reference and runs
 * the same operations on the vector paths the processor supports. The chosen path is shared state,
 * so it is set back to automatic afterwards.
 */
#include "graphics/Blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zav {
namespace {

// Uses EXPECT because an ASSERT returns without a value and so cannot stand in a function that
// returns a buffer.
CBuffer Solid(int w, int h, uint32_t value)
{
    CBuffer b;
    EXPECT_EQ(b.CreateBuffer(w, h), kBufferOk);
    b.Fill(value);
    return b;
}

// Fills all four bytes of each pixel, alpha included. It takes width times height numbers from the
// shared generator, so an added call changes the pictures made after it.
CBuffer Random(int w, int h, std::mt19937& rng)
{
    CBuffer b;
    EXPECT_EQ(b.CreateBuffer(w, h), kBufferOk);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Set(x, y, rng());
    return b;
}

// Compares row by row over the width alone, which leaves padding between rows out. The sizes are
// not compared: the second buffer must be at least as large as the first.
bool SameBytes(const CBuffer& a, const CBuffer& b)
{
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), static_cast<size_t>(a.Width()) * 4) != 0)
            return false;
    return true;
}

// Runs every test body on the scalar reference path, whatever the machine has.
class BlitTest : public ::testing::Test {
protected:
    // The path applies to the whole program, not to one buffer, which is why it is set before each
    // test and given back after it.
    void SetUp() override { ASSERT_TRUE(SetPixelPath(PixelPath::Scalar)); }
    void TearDown() override { SetPixelPath(PixelPath::Auto); }
};

TEST_F(BlitTest, BlendArithmeticOnSinglePixels)
{
    struct Case {
        const char* name;
        uint32_t dst;
        uint32_t src;
        std::function<void(CBuffer&, const CBuffer&)> op;
        uint32_t expected;
    };
    // The blends add (source - destination) * alpha >> 8 to the destination. White over black
    // gives 255 * 255 >> 8 = 254, and 200 at alpha 128 gives 100, or 0x64. For black over white,
    // -255 * 128 >> 8 rounds down to -128, which leaves 127. Opacity 128 first turns alpha 255
    // into 127, and 200 * 127 >> 8 is 99, or 0x63.
    const Case cases[] = {
        {"opaque white over black stays one below", 0xFF000000, 0xFFFFFFFF,
         [](CBuffer& d, const CBuffer& s) { AlphaBlend(d, 0, 0, 1, 1, s, 0, 0); }, 0xFFFEFEFE},
        {"alpha 128 of 200 over 0", 0x00000000, 0x80C8C8C8,
         [](CBuffer& d, const CBuffer& s) { AlphaBlend(d, 0, 0, 1, 1, s, 0, 0); }, 0x80646464},
        {"darker source uses an arithmetic shift", 0x00FFFFFF, 0x80000000,
         [](CBuffer& d, const CBuffer& s) { AlphaBlend(d, 0, 0, 1, 1, s, 0, 0); }, 0x807F7F7F},
        {"opacity 255 is AlphaBlend", 0xFF000000, 0xFFFFFFFF,
         [](CBuffer& d, const CBuffer& s) { AlphaBlendOpacity(d, 0, 0, 1, 1, s, 0, 0, 255); }, 0xFFFEFEFE},
        {"opacity 0 keeps colour, alpha 0", 0xFF102030, 0xFFFFFFFF,
         [](CBuffer& d, const CBuffer& s) { AlphaBlendOpacity(d, 0, 0, 1, 1, s, 0, 0, 0); }, 0x00102030},
        {"negative opacity counts as 0", 0xFF102030, 0xFFFFFFFF,
         [](CBuffer& d, const CBuffer& s) { AlphaBlendOpacity(d, 0, 0, 1, 1, s, 0, 0, -7); }, 0x00102030},
        {"opacity 128 halves the alpha", 0x00000000, 0xFFC8C8C8,
         [](CBuffer& d, const CBuffer& s) { AlphaBlendOpacity(d, 0, 0, 1, 1, s, 0, 0, 128); }, 0x7F636363},
        {"constant blend keeps destination alpha", 0x12000000, 0x00C8C8C8,
         [](CBuffer& d, const CBuffer& s) { BlendConstant(d, 0, 0, 1, 1, s, 0, 0, 128); }, 0x12646464},
        {"constant opacity above 255 clamps", 0x12000000, 0x00FFFFFF,
         [](CBuffer& d, const CBuffer& s) { BlendConstant(d, 0, 0, 1, 1, s, 0, 0, 999); }, 0x12FEFEFE},
        {"add saturates and keeps alpha", 0x40F01010, 0xFF201020,
         [](CBuffer& d, const CBuffer& s) { AddSaturate(d, 0, 0, 1, 1, s, 0, 0); }, 0x40FF2030},
        {"subtract saturates and keeps alpha", 0x40F01010, 0xFF201020,
         [](CBuffer& d, const CBuffer& s) { SubSaturate(d, 0, 0, 1, 1, s, 0, 0); }, 0x40D00000},
        {"mul fade touches all four bytes", 0x00000000, 0xFF80FF40,
         [](CBuffer& d, const CBuffer& s) { MulTableFade(d, 0, 0, 1, 1, s, 0, 0, 127); }, 0x7F407F20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since the operation writes into it.
        CBuffer dst = Solid(1, 1, c.dst);
        const CBuffer src = Solid(1, 1, c.src);
        c.op(dst, src);
        EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << dst.At(0, 0);
    }
}

TEST_F(BlitTest, TableFadesFollowTheirFormulas)
{
    // Worked out here, not read from the engine's tables: a fade of level a
    // multiplies by (a + 1) / 256, rounding down; a blend adds the source
    // at a and the destination at 255 - a, at most 255.
    const auto mul = [](int a, int v) { return v * (a + 1) / 256; };
    // The two weights, (a + 1) and (256 - a), add up to 257. At level 128, white on white gives
    // 128 + 127 = 255 after both have been rounded down.
    const auto blend = [&mul](int a, int s, int d) { return std::min(255, mul(a, s) + mul(255 - a, d)); };
    struct Row {
        int level, s, d;
        int mul, blend;
    };
    const Row rows[] = {
        {255, 200, 50, 200, 200}, // opaque: the source
        {0, 200, 50, 0, 50},      // transparent: 200 / 256 rounds to 0, 50 * 256 / 256
        {127, 200, 100, 100, 150}, // 200 * 128 / 256, 100 * 129 / 256 = 50.4
        {128, 255, 255, 128, 255},
        {31, 64, 128, 8, 120},     // 64 * 32 / 256, 128 * 225 / 256 = 112.5
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The factor repeats the value in all four bytes, so one comparison checks the three
        // colours and alpha.
        CBuffer src = Solid(1, 1, r.s * 0x01010101u);
        CBuffer dst = Solid(1, 1, r.d * 0x01010101u);
        BlendTableFade(dst, 0, 0, 1, 1, src, 0, 0, r.level);
        EXPECT_EQ(dst.At(0, 0), r.blend * 0x01010101u) << std::hex << dst.At(0, 0);
        // Works on the buffer the blend has just written: the multiplying fade replaces the
        // destination, so what was there does not matter.
        MulTableFade(dst, 0, 0, 1, 1, src, 0, 0, r.level);
        EXPECT_EQ(dst.At(0, 0), r.mul * 0x01010101u) << std::hex << dst.At(0, 0);
    }

    CBuffer src, dst;
    ASSERT_EQ(src.CreateBuffer(256, 256), kBufferOk);
    for (int level : {0, 1, 31, 127, 128, 200, 254, 255}) {
        SCOPED_TRACE(level);
        ASSERT_EQ(dst.CreateBuffer(256, 256), kBufferOk);
        // Pixel (d, s) holds the pair of source s and destination d, so one 256 by 256 picture
        // covers all 65536 pairs at this level.
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d) {
                src.Set(d, s, s * 0x01010101u);
                dst.Set(d, s, d * 0x01010101u);
            }
        BlendTableFade(dst, 0, 0, 256, 256, src, 0, 0, level);
        for (int s = 0; s < 256; ++s)
            for (int d = 0; d < 256; ++d)
                ASSERT_EQ(dst.At(d, s), static_cast<uint32_t>(blend(level, s, d)) * 0x01010101u) << s << " " << d;
        MulTableFade(dst, 0, 0, 256, 256, src, 0, 0, level);
        // The result no longer depends on d, so one pixel in each row is enough, and the diagonal
        // meets each s once.
        for (int s = 0; s < 256; ++s)
            ASSERT_EQ(dst.At(s, s), static_cast<uint32_t>(mul(level, s)) * 0x01010101u);
    }
}

TEST_F(BlitTest, ClipsOnAllFourSidesAndAgainstTheSource)
{
    std::mt19937 rng(5);
    const CBuffer src = Random(40, 30, rng);
    struct Case {
        const char* name;
        int dx, dy, w, h, sx, sy;
        int expectDx, expectDy, expectSx, expectSy, expectW, expectH;
    };
    // Cutting one side must move the other along. A destination start of -10, -5 begins reading
    // the source at 10, 5 and leaves 10 by 15 of 20 by 20. At 25, 15 in a 32 by 20 buffer, 7 by 5
    // remain. A source start of -2, -3 moves the destination from 3, 3 to 5, 6 and shrinks 8 by 8
    // to 6 by 5.
    const Case cases[] = {
        {"negative destination start", -10, -5, 20, 20, 0, 0, 0, 0, 10, 5, 10, 15},
        {"right and bottom edges", 25, 15, 20, 20, 0, 0, 25, 15, 0, 0, 7, 5},
        {"source runs out", 0, 0, 20, 20, 30, 25, 0, 0, 30, 25, 10, 5},
        {"negative source start", 3, 3, 8, 8, -2, -3, 5, 6, 0, 0, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuffer dst = Solid(32, 20, 0x11223344);
        CBuffer expected = Solid(32, 20, 0x11223344);
        AlphaBlend(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        // The same blend, already clipped by hand.
        AlphaBlend(expected, c.expectDx, c.expectDy, c.expectW, c.expectH, src, c.expectSx, c.expectSy);
        EXPECT_TRUE(SameBytes(dst, expected));
        // If both calls had drawn nothing, the buffers would also be equal; a changed first pixel
        // rules that out.
        EXPECT_NE(dst.At(c.expectDx, c.expectDy), 0x11223344u);
        // The copy must clip as the blend does, so its first visible pixel comes from the same
        // place in the source.
        CopyRect(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
        EXPECT_EQ(dst.At(c.expectDx, c.expectDy), src.At(c.expectSx, c.expectSy));
    }
    CBuffer dst = Solid(32, 20, 0x11223344);
    const CBuffer before = Solid(32, 20, 0x11223344);
    // Nothing may be drawn by these four: one starts right of the buffer, one ends at -30, one has
    // a negative width and one lies at the ends of the int range.
    AlphaBlend(dst, 40, 0, 5, 5, src, 0, 0);
    AlphaBlend(dst, -50, 0, 20, 5, src, 0, 0);
    CopyRect(dst, 0, 0, -3, 5, src, 0, 0);
    // The start and the size add up to -1, so the rectangle ends just before the buffer. A
    // difference such as 0 - INT32_MIN would not fit an int.
    AlphaBlend(dst, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, src, 0, 0);
    EXPECT_TRUE(SameBytes(dst, before));
}

// Each pixel of `dst` is the source's inside `copied`, else the fill colour.
void ExpectCopiedOnly(const CBuffer& dst, const CBuffer& src, const Rect& copied, uint32_t fill)
{
    // An empty rectangle contains no point, so the whole buffer must then show the fill. The
    // ASSERT leaves this helper at the first wrong pixel, and the calling test goes on.
    for (int y = 0; y < dst.Height(); ++y)
        for (int x = 0; x < dst.Width(); ++x)
            ASSERT_EQ(dst.At(x, y), copied.Contains({x, y}) ? src.At(x, y) : fill) << x << "," << y;
}

TEST_F(BlitTest, CopyAreaCopiesOnlyThePartInsideBothBuffers)
{
    std::mt19937 rng(9);
    const CBuffer src = Random(24, 30, rng); // narrower and taller than the destination
    struct Case {
        const char* name;
        Rect area;
        Rect copied;
    };
    // The area has the same coordinates in both buffers, so it is cut to the smaller width, 24 of
    // the source, and the smaller height, 20 of the destination. The area from 20 to 31 across
    // thus stops at 24, and the one down to 40 stops at 20.
    const Case cases[] = {
        {"inside", {2, 3, 10, 8}, {2, 3, 10, 8}},
        {"off the left and top", {-5, -4, 6, 7}, {0, 0, 6, 7}},
        {"off the destination's bottom", {4, 15, 12, 40}, {4, 15, 12, 20}},
        {"off the source's right", {20, 2, 31, 5}, {20, 2, 24, 5}},
        {"wholly off", {40, 0, 50, 10}, {}},
        {"inverted", {10, 10, 5, 5}, {}},
        {"the ends of the int range", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 24, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuffer dst = Solid(32, 20, 0x11223344);
        CopyArea(dst, src, c.area);
        ExpectCopiedOnly(dst, src, c.copied, 0x11223344);
    }
}

TEST_F(BlitTest, CopyWholeCopiesAsFarAsBothBuffersReach)
{
    std::mt19937 rng(10);
    const CBuffer src = Random(24, 30, rng);
    CBuffer dst = Solid(32, 20, 0x11223344);
    CopyWhole(dst, src);
    // The same common part, 24 by 20, is copied without an area being given; the rest keeps its
    // fill.
    ExpectCopiedOnly(dst, src, {0, 0, 24, 20}, 0x11223344);
}

TEST_F(BlitTest, ScaleBlitUsesTheRoundedNearestColumnAndStaysInside)
{
    CBuffer src;
    ASSERT_EQ(src.CreateBuffer(4, 1), kBufferOk);
    for (int x = 0; x < 4; ++x)
        src.Set(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    // Enlarging 4 -> 8: 0.5 + 4j/8 gives columns 0 1 1 2 2 3 3 4, the last kept at 3.
    CBuffer dst = Solid(8, 2, 0x55000000);
    // The single source row is stretched over two, and the second is the one checked below.
    ScaleBlit(dst, {0, 0, 8, 2}, src, {0, 0, 4, 1}, false);
    const uint32_t columns[] = {0, 1, 1, 2, 2, 3, 3, 3};
    // The source has alpha 0xFF, yet 0x55 must remain: the opaque scaling takes the colours and
    // keeps the destination's alpha.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dst.At(x, 1), 0x55000000u | columns[x]) << x;
    // A destination rectangle hanging off the left keeps its mapping.
    CBuffer part = Solid(8, 1, 0x55000000);
    // The columns cut off at the left still count. The first visible one is number 4 of the
    // rectangle, not number 0, so the picture does not slide when it leaves the edge.
    ScaleBlit(part, {-4, 0, 4, 1}, src, {0, 0, 4, 1}, false);
    EXPECT_EQ(part.At(0, 0), 0x55000002u); // j = 4 of 8
    ScaleBlit(part, {-2, 0, 4, 1}, src, {0, 0, 4, 1}, false);
    EXPECT_EQ(part.At(0, 0), 0x55000001u); // j = 2: 0.5 + 8/6 -> column 1
}

TEST_F(BlitTest, BoxReductionAveragesExactRatiosOnly)
{
    std::mt19937 rng(9);
    const CBuffer screen = Random(1280, 720, rng);
    CBuffer thumb = Solid(320, 180, 0xAB000000);
    // 1280 by 720 to 320 by 180 is 4 to 1 both ways, so each result pixel is the average of 16.
    ScaleBlitBox(thumb, {0, 0, 320, 180}, screen, {0, 0, 1280, 720}, true);
    // Two opposite corners and one point inside, which would show a wrong offset or a wrong step
    // between blocks.
    for (auto [x, y] : {std::pair{0, 0}, {319, 179}, {100, 77}}) {
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int r = 0; r < 4; ++r)
                for (int k = 0; k < 4; ++k)
                    sum += (screen.At(4 * x + k, 4 * y + r) >> (8 * c)) & 0xFF;
            // Dividing by 16 with a shift rounds down; the largest sum, 16 * 255 = 4080, gives 255
            // again.
            EXPECT_EQ((thumb.At(x, y) >> (8 * c)) & 0xFF, static_cast<uint32_t>(sum >> 4));
        }
        EXPECT_EQ(thumb.At(x, y) >> 24, 0xABu);
    }
    // 400x225 is not an exact reduction: nearest neighbour.
    CBuffer odd = Solid(400, 225, 0);
    // 1280 / 400 is 3.2, so there are no whole blocks to average, and the result must equal that
    // of the plain scaling.
    ScaleBlitBox(odd, {0, 0, 400, 225}, screen, {0, 0, 1280, 720}, true);
    CBuffer nearest = Solid(400, 225, 0);
    ScaleBlit(nearest, {0, 0, 400, 225}, screen, {0, 0, 1280, 720}, false);
    EXPECT_TRUE(SameBytes(odd, nearest));
    // Without quality even an exact ratio is nearest neighbour.
    CBuffer plain = Solid(320, 180, 0xAB000000);
    ScaleBlitBox(plain, {0, 0, 320, 180}, screen, {0, 0, 1280, 720}, false);
    // Column 1 maps to 0.5 + 4 * 1, which is cut to 4. Alpha is masked out because the destination
    // keeps its own.
    EXPECT_EQ(plain.At(1, 1) & 0xFFFFFF, screen.At(4, 4) & 0xFFFFFF);
}

TEST_F(BlitTest, ConvertsFileBitmapsWithTheFlipRule)
{
    // 2x2, 24-bit, rows padded to 8 bytes; stored row 0 is blue, row 1 red.
    const std::vector<uint8_t> bits24 = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    // A positive height means the rows are stored from the bottom up, a negative one from the top
    // down, as in Windows bitmaps.
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        CBuffer dst = Solid(2, 2, 0x7F000000);
        Convert24To32(dst, {bits24, 2, height});
        // From the bottom up, the stored row 1, red, comes out on top. The bytes are stored blue,
        // green, red, and the 0x7F of the destination stays.
        const uint32_t top = height > 0 ? 0x7FFF0000u : 0x7F0000FFu;
        EXPECT_EQ(dst.At(1, 0), top);
        EXPECT_EQ(dst.At(0, 1), height > 0 ? 0x7F0000FFu : 0x7FFF0000u);
    }
    // Two entries of four bytes, blue first: entry 1 is 9, 8, 7 and becomes 0x070809.
    const std::vector<uint8_t> table = {1, 2, 3, 0, 9, 8, 7, 0};
    const std::vector<uint8_t> bits8 = {1, 0, 200, 0}; // one row of 3, padded; 200 is past the table
    CBuffer dst = Solid(3, 1, 0);
    Convert8To32(dst, {bits8, 3, -1}, table);
    EXPECT_EQ(dst.At(0, 0), 0x00070809u);
    EXPECT_EQ(dst.At(1, 0), 0x00030201u);
    // Index 200 has no entry in the table and gives black instead of reading past its end.
    EXPECT_EQ(dst.At(2, 0), 0u);
    // Missing rows are left as they were.
    CBuffer tall = Solid(3, 3, 0x01010101);
    // The height promises three rows but the data hold one. That row is converted with the
    // destination's alpha kept, and the others are not touched.
    Convert8To32(tall, {bits8, 3, -3}, table);
    EXPECT_EQ(tall.At(0, 0), 0x01070809u);
    EXPECT_EQ(tall.At(0, 2), 0x01010101u);

    // Two rows of 8 bytes, 6 for the pixels and 2 of padding. The 0xEE shows whether the padding
    // has been written to.
    std::vector<uint8_t> out(16, 0xEE);
    CBuffer view24;
    // The buffer writes straight into the vector, which must therefore stay alive and keep its
    // size while the view is used.
    view24.Attach(2, 24, 2, out.data());
    const CBuffer src = [] {
        CBuffer b = Solid(2, 2, 0xFF112233);
        b.Set(0, 0, 0xFFAABBCC);
        return b;
    }();
    // With the flip, the top row goes to offset 8, the second stored row, so its blue 0xCC is
    // found there and the bottom row's 0x33 at offset 0.
    Convert32To24(view24, src, true);
    EXPECT_EQ(out[8], 0xCC); // top row written last
    EXPECT_EQ(out[0], 0x33);
    EXPECT_EQ(out[6], 0xEE); // padding untouched
}

// The vector forms must give exactly the reference bytes, on odd widths and
// with unaligned starts.
TEST(BlitSimd, EveryVectorPrimitiveMatchesTheScalarReference)
{
    using Op = std::function<void(CBuffer&, const CBuffer&, int dx, int w)>;
    struct Case {
        const char* name;
        Op op;
    };
    // Reading starts at columns such as 1, 3 and 5, so the vector code cannot count on aligned
    // addresses. The opacities and levels lie between the ends, where rounding differences would
    // show.
    const Case cases[] = {
        {"AlphaBlend", [](CBuffer& d, const CBuffer& s, int dx, int w) { AlphaBlend(d, dx, 1, w, 9, s, 3, 2); }},
        {"AlphaBlendOpacity",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { AlphaBlendOpacity(d, dx, 1, w, 9, s, 3, 2, 173); }},
        {"BlendConstant",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { BlendConstant(d, dx, 1, w, 9, s, 3, 2, 77); }},
        {"AddSaturate", [](CBuffer& d, const CBuffer& s, int dx, int w) { AddSaturate(d, dx, 1, w, 9, s, 3, 2); }},
        {"SubSaturate", [](CBuffer& d, const CBuffer& s, int dx, int w) { SubSaturate(d, dx, 1, w, 9, s, 3, 2); }},
        {"MulTableFade",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { MulTableFade(d, dx, 1, w, 9, s, 3, 2, 190); }},
        {"BlendTableFade",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { BlendTableFade(d, dx, 1, w, 9, s, 3, 2, 61); }},
        {"ScaleBlit opaque",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { ScaleBlit(d, {dx, 0, dx + w, 11}, s, {1, 1, 50, 9}, false); }},
        {"ScaleBlit blend",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { ScaleBlit(d, {dx, 0, dx + w, 11}, s, {5, 0, 21, 12}, true); }},
        {"ScaleBlitBox 2",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { ScaleBlitBox(d, {dx, 1, dx + w, 5}, s, {1, 2, 1 + 2 * w, 10}, true); }},
        {"ScaleBlitBox 4",
         [](CBuffer& d, const CBuffer& s, int dx, int w) { ScaleBlitBox(d, {dx, 0, dx + w, 3}, s, {3, 0, 3 + 4 * w, 12}, true); }},
    };
    std::vector<PixelPath> vectorPaths;
    // Paths the processor lacks are left out; with none remaining the test is skipped instead of
    // passing without a comparison.
    for (PixelPath p : {PixelPath::Sse2, PixelPath::Avx2})
        if (PixelPathSupported(p))
            vectorPaths.push_back(p);
    if (vectorPaths.empty())
        GTEST_SKIP() << "no vector path on this processor";
    std::mt19937 rng(1234);
    for (const Case& c : cases) {
        // The widths lie on and beside multiples of 4, 8 and 16. An SSE2 register holds 4 pixels
        // and an AVX2 register 8, so the leftover pixels at the end of a row are tried too.
        for (int width : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33}) {
            for (int dx : {0, 1, 5}) {
                SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width) + " at " + std::to_string(dx));
                // 140 columns are enough for the widest read, 3 + 4 * 33 = 135 in the 4 to 1
                // reduction, and 48 for the widest write, 5 + 33 = 38.
                const CBuffer src = Random(140, 13, rng);
                const CBuffer start = Random(48, 12, rng);
                CBuffer expected = Random(48, 12, rng);
                // The blends read the destination as well, so both results must begin from the
                // same picture. The copy covers the whole buffer and replaces its random content.
                CopyRect(expected, 0, 0, 48, 12, start, 0, 0);
                // Has to be set for each combination, because the loop below leaves a vector path
                // chosen.
                ASSERT_TRUE(SetPixelPath(PixelPath::Scalar));
                c.op(expected, src, dx, width);
                for (PixelPath p : vectorPaths) {
                    CBuffer got = Random(48, 12, rng);
                    CopyRect(got, 0, 0, 48, 12, start, 0, 0);
                    ASSERT_TRUE(SetPixelPath(p));
                    c.op(got, src, dx, width);
                    // The whole buffers are compared, so a vector write beyond the given width is
                    // found as well as a wrong colour.
                    EXPECT_TRUE(SameBytes(got, expected)) << "path " << static_cast<int>(p);
                }
            }
        }
    }
    // This test does not use the fixture, so it gives the path back itself for the tests that
    // follow.
    SetPixelPath(PixelPath::Auto);
}

} // namespace
} // namespace zav
