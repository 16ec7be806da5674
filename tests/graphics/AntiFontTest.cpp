/*
 * Tests the way from a font name to pixels: finding the face, rendering characters into coverage
 * maps, caching the maps, and blending them into 32-bit buffers while the text position advances.
 * The fixture starts with size 24 and a screen-sized layer, and a recording sink collects the
 * messages so that they can be counted. The expected widths are those of IPA Gothic, so these
 * tests first make sure that a Japanese font is installed. Two tests stand apart: one hides the
 * fonts, the other compares a drawn line with a stored picture.
 */
#include "tests/support/GoldenImage.h"
#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "graphics/FontList.h"
#include "base/Cp932.h"
#include "platform/Platform.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

namespace zav::graphics {
namespace {

using test::RecordingSink;
using test::SystemFonts;

// The literals here are UTF-8 while the font reads CP932, where a kana or kanji takes two bytes
// and a half-width kana one.
std::string Sjis(const char* utf8)
{
    return cp932::FromUtf8(utf8);
}

class AntiFontTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test draws with a missing font
    // or without a layer.
    void SetUp() override
    {
        ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
        font.SetFont({24, std::string(FontList::kDefaultFace)});
        ASSERT_EQ(layer.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
    }

    // Bytes of the map of the first character of `text`.
    std::vector<uint8_t> MapOf(const std::string& text)
    {
        // Only the first character counts; the rest of the text is ignored. A character without a
        // map gives an empty vector.
        const auto map = font.GetGlyph(CAntiFont::KeyAt(text).key);
        if (!map)
            return {};
        // A map has one byte per pixel and no padding between rows, so its size is width times
        // rows. It is copied so that the result does not depend on the cache.
        return {map->bytes, map->bytes + static_cast<size_t>(map->width) * map->rows};
    }

    // The sum of the coverage: 0 for an empty or blank map, above 0 as soon as one pixel is
    // touched.
    static int Ink(const std::vector<uint8_t>& map)
    {
        int sum = 0;
        for (uint8_t b : map)
            sum += b;
        return sum;
    }

    // Columns of row `y` of the layer that differ from `background`.
    std::vector<int> InkedColumns(int y, uint32_t background) const
    {
        // Filled from left to right, so the last element is the rightmost drawn column.
        std::vector<int> out;
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.At(x, y) != background)
                out.push_back(x);
        return out;
    }

    // Declared before the font, which is built with it: members are made in this order and
    // destroyed in reverse, so the sink outlives the font.
    RecordingSink sink;
    CAntiFont font{SystemFonts(), sink};
    CBuffer layer;
};

TEST_F(AntiFontTest, SizeAdvanceAndMapWidth)
{
    EXPECT_EQ(font.GlyphSize(), 24);
    EXPECT_EQ(font.Advance(), 25) << "IPA Gothic's あ and ― are narrower than 24, so A = L + 1";
    // Map widths are advances rounded up to a multiple of 8: 25 becomes 32, 24 stays 24 and 65
    // becomes 72.
    EXPECT_EQ(font.MapWidth(), 32);
    EXPECT_EQ(font.Metrics().ascent + font.Metrics().descent, 24);

    struct Row {
        int advance;
        int width;
    };
    for (const Row row : {Row{25, 32}, Row{24, 24}, Row{8, 8}, Row{9, 16}, Row{65, 72}}) {
        SCOPED_TRACE(row.advance);
        EXPECT_EQ(CAntiFont::MapWidthFor(row.advance), row.width);
    }

    // A negative height counts by its size without the sign, so -16 gives glyphs of 16.
    font.SetFont({-16, std::string(FontList::kDefaultFace)});
    EXPECT_EQ(font.GlyphSize(), 16);
    EXPECT_EQ(font.MapWidth(), CAntiFont::MapWidthFor(font.Advance()));
    const auto map = font.GetGlyph(CAntiFont::KeyAt(Sjis("あ")).key);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->rows, 16);
    EXPECT_EQ(map->width, font.MapWidth());
}

TEST_F(AntiFontTest, OversizedFontShowsItsMessageOnceAndUses64)
{
    font.SetFont({64, std::string(FontList::kDefaultFace)});
    EXPECT_EQ(font.GlyphSize(), 64);
    EXPECT_TRUE(sink.boxes.empty());

    font.SetFont({65, std::string(FontList::kDefaultFace)});
    // Asking again for the same oversized font must stay silent; one box is expected for both
    // calls.
    font.SetFont({65, std::string(FontList::kDefaultFace)});
    EXPECT_EQ(font.GlyphSize(), 64);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].caption, CAntiFont::kMessageCaption);
    EXPECT_EQ(sink.boxes[0].text, CAntiFont::kOversizeMessage);
    // Any height a script may give is taken safely.
    font.SetFont({std::numeric_limits<int>::min(), std::string(FontList::kDefaultFace)});
    // The smallest int has no positive counterpart, so simply changing its sign would overflow. It
    // has to end at the limit of 64 like other large heights.
    EXPECT_EQ(font.GlyphSize(), 64);
    // This height differs from the 65 before, so it brings a message of its own.
    EXPECT_EQ(sink.boxes.size(), 2u);
    font.SetFont({0, std::string(FontList::kDefaultFace)});
    // Height 0 is raised to 1, which keeps the glyph size positive.
    EXPECT_EQ(font.GlyphSize(), 1);
    font.SetFont({64, std::string(FontList::kDefaultFace)});
    // The largest size renders inside its own canvas.
    EXPECT_GT(Ink(MapOf(Sjis("■"))), 0);
}

TEST_F(AntiFontTest, CharactersAdvanceByTheirWidth)
{
    // With an advance of 25, a narrow character takes (25 >> 1) + 1 = 13.
    const int a = font.Advance();
    struct Row {
        const char* name;
        std::string text;
        int advance;
    };
    // An @ with a digit after it is one picture as wide as a kanji; before a letter it is a plain
    // narrow character. The mixed row gives 25 + 13 + 25 = 63. A lead byte with nothing after it
    // counts as one narrow character, and the end of the text must not be passed to look for its
    // partner.
    const Row rows[] = {
        {"single byte", "A", (a >> 1) + 1},
        {"half-width kana", Sjis("ｱ"), (a >> 1) + 1},
        {"double byte", Sjis("あ"), a},
        {"picture glyph", "@1", a},
        {"@ before a letter", "@A", 2 * ((a >> 1) + 1)},
        {"mixed", Sjis("漢a@0"), a + (a >> 1) + 1 + a},
        {"lead byte at the end", std::string("A\x82"), 2 * ((a >> 1) + 1)},
        {"empty", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // DrawText returns the x position after the last character, so an empty text gives back
        // the starting 100.
        EXPECT_EQ(font.DrawText(row.text, layer, 0xFFFFFF, 100, 100), 100 + row.advance);
    }
}

TEST_F(AntiFontTest, PictureGlyphsComeFromTheirBitmaps)
{
    const std::vector<uint8_t> note = MapOf("@1");
    const std::vector<uint8_t> heart = MapOf("@0");
    EXPECT_GT(Ink(note), 0);
    EXPECT_GT(Ink(heart), 0);
    EXPECT_NE(note, heart);
    // Of the digits tried, 1 alone has the note; the others share the picture of 0.
    for (const char* digit : {"@2", "@7", "@9"}) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(MapOf(digit), heart);
    }
    EXPECT_NE(MapOf("@"), heart) << "a lone @ is the character";
}

TEST_F(AntiFontTest, FullCoverageBlendsWhiteOverBlackTo254AndKeepsAlpha)
{
    // An alpha of 0x12 is unlike both 0 and 255, so a blend that wrote alpha would be noticed.
    layer.Fill(0x12000000);
    font.BlendGlyph(Sjis("■"), layer, 0xFFFFFF, 200, 300);
    // The point 12 pixels in is the middle of the filled square. Full coverage gives 255 * 255 >>
    // 8 = 254, or 0xFE, in each colour.
    EXPECT_EQ(layer.At(200 + 12, 300 + 12), 0x12FEFEFEu);
    for (int y = 290; y < 340; ++y)
        for (int x = 190; x < 240; ++x)
            ASSERT_EQ(layer.At(x, y) >> 24, 0x12u) << x << "," << y;

    // Colour references carry red in the low byte.
    layer.Fill(0xFF000000);
    // 0x0000FF is red as a colour reference, whereas the buffer has red in bits 16 to 23, so the
    // two outer bytes must change places.
    font.BlendGlyph(Sjis("■"), layer, 0x0000FF, 200, 300);
    EXPECT_EQ(layer.At(212, 312), 0xFFFE0000u);
}

TEST_F(AntiFontTest, GlyphReachingTheRightOrBottomEdgeIsSkippedButAdvances)
{
    const uint32_t black = 0xFF000000;
    layer.Fill(black);
    // At size 24 the map is 32 wide and the advance 25. The start is then 1280 - 32 - 25 = 1223,
    // and the second map covers 1248 up to 1280.
    const int w = font.MapWidth();
    const int a = font.Advance();
    const std::string two = Sjis("■■");

    // The second glyph's map would end exactly at x = 1280.
    const int x0 = kScreenWidth - w - a;
    // The skipped glyph still moves the position: 1223 + 50 = 1273.
    EXPECT_EQ(font.DrawText(two, layer, 0xFFFFFF, x0, 100), x0 + 2 * a);
    // Row 110 lies 10 rows below the top of the text, inside the 24 rows of the square.
    const std::vector<int> inked = InkedColumns(110, black);
    ASSERT_FALSE(inked.empty());
    EXPECT_LT(inked.back(), x0 + w) << "only the first glyph is drawn";

    // One pixel further left, the second glyph fits and is drawn.
    layer.Fill(black);
    // Starting at 1222, the second map ends at 1279, which is below 1280 and therefore drawn.
    font.DrawText(two, layer, 0xFFFFFF, x0 - 1, 100);
    EXPECT_GE(InkedColumns(110, black).back(), x0 + a);

    // At the bottom: y + L reaching 720 is skipped.
    layer.Fill(black);
    // 696 + 24 is exactly 720, so nothing is drawn; one row higher the sum is 719 and both glyphs
    // appear. Row 715 lies inside the square in both cases.
    font.DrawText(two, layer, 0xFFFFFF, 100, kScreenHeight - font.GlyphSize());
    EXPECT_TRUE(InkedColumns(kScreenHeight - 5, black).empty());
    font.BlendGlyph(two, layer, 0xFFFFFF, 100, kScreenHeight - font.GlyphSize() - 1);
    EXPECT_FALSE(InkedColumns(kScreenHeight - 5, black).empty());
}

TEST_F(AntiFontTest, GlyphOffTheLeftOrTopEdgeIsClipped)
{
    // A 60x60 view inside a 100x100 buffer; anything written outside the
    // view lands on the guard pixels around it.
    CBuffer whole;
    ASSERT_EQ(whole.CreateBuffer(100, 100), kBufferOk);
    const uint32_t guard = 0xFF123456;
    whole.Fill(guard);
    // The view begins at pixel (20, 20) of the buffer. Its pitch counts pixels, not bytes, hence
    // the division by 4, and it is that of the whole buffer, so a step down stays in the same
    // column.
    const PixelTarget view{whole.Row32(20) + 20, 60, 60, whole.Stride() / 4};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            view.pixels[y * view.pitch + x] = 0xFF000000;

    CBuffer reference;
    ASSERT_EQ(reference.CreateBuffer(100, 100), kBufferOk);
    reference.Fill(0xFF000000);
    const std::string text = Sjis("■");
    // Drawn here without touching an edge, to give the whole glyph for comparison.
    font.BlendGlyph(text, reference, 0xFFFFFF, 30, 30);
    font.BlendGlyph(text, view, 0xFFFFFF, -10, -5);

    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inView = x >= 20 && x < 80 && y >= 20 && y < 80;
            if (!inView) {
                ASSERT_EQ(whole.At(x, y), guard) << "written out of bounds at " << x << "," << y;
                continue;
            }
            // The visible part is the glyph's own part, not shifted.
            const int rx = x - 20 + 40;
            // The glyph starts at (-10, -5) in the view and at (30, 30) in the reference, which is
            // 40 and 35 further on. Buffer pixel (20, 20) is the view's (0, 0) and must equal the
            // reference's (40, 35).
            const int ry = y - 20 + 35;
            if (rx < 100 && ry < 100) {
                ASSERT_EQ(whole.At(x, y), reference.At(rx, ry)) << x << "," << y;
            }
        }
    // Without this, a glyph that was dropped entirely might go unnoticed. The pixel is 12 across
    // and 7 down in the square, so it must be inked.
    EXPECT_NE(whole.At(22, 22), 0xFF000000u);
}

TEST_F(AntiFontTest, CacheKeepsMapsPerSizeAndFaceAndEmptiesAtItsLimit)
{
    const uint16_t key = CAntiFont::KeyAt(Sjis("永")).key;
    const auto first = font.GetGlyph(key);
    ASSERT_TRUE(first);
    // Comparing the addresses, not the contents, shows that the second call found the stored map
    // instead of rendering it again.
    EXPECT_EQ(font.GetGlyph(key)->bytes, first->bytes);
    const size_t entries = font.CachedGlyphs();

    font.SetFont({32, std::string(FontList::kDefaultFace)});
    font.GetGlyph(key);
    EXPECT_EQ(font.CachedGlyphs(), entries + 1) << "changing the font keeps the cache";
    font.SetFont({24, std::string(FontList::kDefaultFace)});
    // Back at size 24 the old map is found at its old address, so the size must be part of what
    // the cache looks up.
    EXPECT_EQ(font.GetGlyph(key)->bytes, first->bytes);

    // Fill the cache with large glyphs until the limit is reached.
    font.SetFont({64, std::string(FontList::kDefaultFace)});
    // The codes run upwards, so each one adds a new map and the loop ends once the stored bytes
    // reach the limit.
    for (uint16_t code = 0x889F; font.CacheBytes() < CAntiFont::kCacheLimit; ++code)
        ASSERT_TRUE(font.GetGlyph(code));
    // The first new glyph after the limit empties the cache and is then stored itself, which
    // leaves one entry.
    font.GetGlyph(0x82A0);
    EXPECT_EQ(font.CachedGlyphs(), 1u);
}

TEST(GlyphBlend, VectorFormMatchesTheScalarReference)
{
    // The fixed seed makes a failing round repeat exactly.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> any;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The widths go from 8 to 40 in steps of 8, as the maps' widths are multiples of 8.
        const int mapWidth = 8 * (1 + round % 5);
        const int rows = 3 + round % 7;
        std::vector<uint8_t> coverage(static_cast<size_t>(mapWidth) * rows);
        for (uint8_t& c : coverage) {
            const uint32_t v = any(random);
            // A quarter of the bytes become 0, three eighths 255 and the rest take a random value,
            // so that empty, full and partial coverage come side by side.
            c = (v & 3) == 0 ? 0 : (v & 4) ? 255 : static_cast<uint8_t>(v >> 8);
        }
        std::vector<uint32_t> a(64 * 16);
        for (uint32_t& p : a)
            p = any(random);
        std::vector<uint32_t> b = a;
        const CoverageMap map{coverage.data(), mapWidth, rows};
        const uint32_t colour = any(random) & 0xFFFFFF;
        // x runs from -10 to 59 and y from -5 to 14 on a target of 64 by 16, which brings in
        // cut-off glyphs as well as ones reaching the right and bottom edges.
        const int x = static_cast<int>(any(random) % 70) - 10;
        const int y = static_cast<int>(any(random) % 20) - 5;
        BlendCoverage({a.data(), 64, 16, 64}, map, colour, x, y);
        BlendCoverageScalar({b.data(), 64, 16, 64}, map, colour, x, y);
        ASSERT_EQ(a, b);
    }
}

TEST(FontList, ListsJapaneseFixedPitchFacesWithTheSettingsDefault)
{
    ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
    const FontList& fonts = SystemFonts();
    EXPECT_EQ(FontList::kDefaultFace, Sjis("ＭＳ ゴシック"));
    // The default face need not be installed under its own name: the lookup leads to the entry of
    // IPA Gothic, which its English name finds too.
    const int index = fonts.FindFont(Sjis("ＭＳ ゴシック"));
    ASSERT_GE(index, 0);
    std::string name;
    ASSERT_TRUE(fonts.FontAt(static_cast<size_t>(index), name));
    EXPECT_EQ(name, Sjis("IPAゴシック"));
    EXPECT_EQ(fonts.FindFont("IPAGothic"), index);
    EXPECT_EQ(fonts.FindFont(Sjis("IPAPゴシック")), -1) << "proportional faces are not listed";
    EXPECT_EQ(fonts.FindFont("No Such Face"), -1);
    // Count() is one past the last index and must be refused.
    EXPECT_FALSE(fonts.FontAt(fonts.Count(), name));
    for (size_t i = 0; i < fonts.Count(); ++i) {
        ASSERT_TRUE(fonts.FontAt(i, name));
        // Names beginning with @ are the faces for vertical writing, which the list leaves out.
        EXPECT_NE(name.front(), '@');
        EXPECT_EQ(fonts.FindFont(name), static_cast<int>(i)) << "names are listed once";
    }
    // An unknown face draws with the default one.
    EXPECT_EQ(fonts.Resolve("No Such Face"), fonts.FaceAt(static_cast<size_t>(index)));
}

TEST(FontList, NoFontAtAllIsReportedAndTextStillAdvances)
{
    const auto dir = std::filesystem::path(ZAV_BINARY_DIR) / "no-fonts";
    std::filesystem::create_directories(dir / "fonts");
    const auto config = dir / "fonts.conf";
    // The configuration names a single empty directory, so fontconfig finds none of the system's
    // fonts.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
                          << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";

    RecordingSink sink;
    FontList fonts;
    EXPECT_EQ(fonts.Enumerate(sink, config.string()), 0u);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, FontList::kNoFontMessage);
    // With no face listed, even the default resolves to null, and the font below has to work
    // without one.
    EXPECT_EQ(fonts.Resolve(FontList::kDefaultFace), nullptr);

    CAntiFont font(fonts, sink);
    font.SetFont({24, std::string(FontList::kDefaultFace)});
    CBuffer layer;
    ASSERT_EQ(layer.CreateBuffer(200, 50), kBufferOk);
    // The advances are the same as with a font at size 24: 25 for the kana, 13 for the letter and
    // 25 for the picture.
    EXPECT_EQ(font.DrawText(Sjis("あA@1"), layer, 0xFFFFFF, 0, 0), 25 + 13 + 25);
    bool inked = false;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            inked = inked || layer.At(x, y) != 0;
    EXPECT_TRUE(inked) << "the picture glyph needs no font";
}

TEST(AntiFontGolden, LineOfKanaKanjiAndPunctuation)
{
    ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
    RecordingSink sink;
    CAntiFont font(SystemFonts(), sink);
    font.SetFont({CAntiFont::kDefaultGlyphSize, std::string(FontList::kDefaultFace)});
    CBuffer picture;
    ASSERT_EQ(picture.CreateBuffer(840, 40), kBufferOk);
    picture.Fill(0xFF102040);
    // The colour has red in its low byte, so this is red 0xFF with green and blue 0xF0. The text
    // mixes full-width, narrow and picture characters in one line.
    font.DrawText(Sjis("「吾輩は猫である。名前はまだ無い。」――ｇｊ？！、ＡＢｃ 12@0@1"), picture, 0xF0F0FF, 4, 8);
    const testing::GoldenResult result = testing::CompareWithGolden("antifont-line", picture);
    EXPECT_TRUE(result.matches) << result.detail;
}

} // namespace
} // namespace zav::graphics
