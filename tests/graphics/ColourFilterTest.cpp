#include "graphics/ColourFilter.h"

#include <gtest/gtest.h>

namespace zav {
namespace {

TEST(ColourFilter, FiltersChangeColoursAndKeepAlpha)
{
    // Red 200, green 100, blue 50: g = (77 * 200 + 151 * 100 + 28 * 50) >> 8 = 124.
    constexpr uint32_t kPixel = 0x80C86432;
    struct Row {
        const char* name;
        int filter;
        uint32_t expected;
    };
    const Row rows[] = {
        {"grey", 1, 0x807C7C7C},
        {"unlisted numbers are grey", 99, 0x807C7C7C},
        {"sepia", 2, 0x80947961},
        {"3", 3, 0x80C85129},
        {"4", 4, 0x80964B4B},
        {"negative", 5, 0x80379BCD},
        {"6", 6, 0x80DC4532},
        {"7", 7, 0x807D7720},
        {"8", 8, 0x80CE190D},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CBuffer buffer;
        ASSERT_EQ(buffer.CreateBuffer(3, 2), kBufferOk);
        buffer.Fill(kPixel);
        ApplyColourFilter(buffer, row.filter);
        EXPECT_EQ(buffer.At(0, 0), row.expected);
        EXPECT_EQ(buffer.At(2, 1), row.expected);
    }
}

TEST(ColourFilter, WhiteAndBlackStayInRange)
{
    // Worked out by hand from each filter's formula; none of them may wrap
    // a channel past 255 or below 0.
    struct Row {
        int filter;
        uint32_t white; // from 0xFFFFFFFF
        uint32_t black; // from 0xFF000000
    };
    const Row rows[] = {
        {1, 0xFFFFFFFF, 0xFF000000}, // grey: (77 + 151 + 28) * 255 >> 8 = 255
        {2, 0xFFFFF8C8, 0xFF2F0000}, // sepia: r 255 + 0, g 255 - 7, b 255 - 55; black r = 765 >> 4 = 47
        {3, 0xFFFFCDCD, 0xFF000000}, // g, b: 255 - (255 * 51 >> 8) = 205
        {4, 0xFFC0C0FF, 0xFF00001F}, // b: 255 + 31 - 31, black 31; r, g: 255 - 63
        {5, 0xFF000000, 0xFFFFFFFF}, // negative
        {6, 0xFFFFB0FF, 0xFF5F0000}, // g: 255 - 79; black r: 765 >> 3 = 95
        {7, 0xFFA0FFA0, 0xFF001F00}, // r, b: 255 - 95; g: 255 + 31 - 31, black 31
        {8, 0xFFFF4040, 0xFF1F0000}, // g, b: 255 - (765 >> 2) = 64; r: 255 + 31 - 31, black 31
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.filter);
        for (const auto& [pixel, expected] : {std::pair{0xFFFFFFFFu, row.white}, std::pair{0xFF000000u, row.black}}) {
            CBuffer buffer;
            ASSERT_EQ(buffer.CreateBuffer(1, 1), kBufferOk);
            buffer.Fill(pixel);
            ApplyColourFilter(buffer, row.filter);
            EXPECT_EQ(buffer.At(0, 0), expected) << std::hex << buffer.At(0, 0);
        }
    }
    CBuffer empty;
    ApplyColourFilter(empty, 1);
}

} // namespace
} // namespace zav
