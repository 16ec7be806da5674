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

TEST(ColourFilter, ExtremesStayInRange)
{
    for (int filter = 1; filter <= 8; ++filter) {
        SCOPED_TRACE(filter);
        for (const uint32_t pixel : {0xFFFFFFFFu, 0xFF000000u}) {
            CBuffer buffer;
            ASSERT_EQ(buffer.CreateBuffer(1, 1), kBufferOk);
            buffer.Fill(pixel);
            ApplyColourFilter(buffer, filter);
            EXPECT_EQ(buffer.At(0, 0) >> 24, 0xFFu);
        }
    }
    CBuffer empty;
    ApplyColourFilter(empty, 1);
}

} // namespace
} // namespace zav
