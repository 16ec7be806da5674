// Conversions between file bitmaps (8- and 24-bit, padded rows, either row
// order) and 32-bit buffers.
#include "graphics/Blit.h"

#include <algorithm>
#include <cstdint>

namespace zav {

namespace {

size_t PaddedRow(int64_t width, int bytesPerPixel)
{
    // The 64-bit width keeps a huge value from a file from overflowing the product. Three 24-bit
    // pixels take 9 bytes and are padded to 12.
    return static_cast<size_t>((width * bytesPerPixel + 3) & ~int64_t{3});
}

// Calls row(dstRow, srcBytes, w) for each row present in both, top-down.
template <typename RowFn>
void ForEachBitmapRow(CBuffer& dst, const PackedBits& src, int bytesPerPixel, RowFn row)
{
    if (dst.IsEmpty() || dst.BitsPerPixel() != 32 || src.width <= 0)
        return;
    const int64_t rows = src.Rows();
    const size_t stride = PaddedRow(src.width, bytesPerPixel);
    const int w = static_cast<int>(std::min<int64_t>(dst.Width(), src.width));
    const int h = static_cast<int>(std::min<int64_t>(dst.Height(), rows));
    const size_t rowBytes = static_cast<size_t>(w) * bytesPerPixel;
    for (int y = 0; y < h; ++y) {
        // Counts from the full source height, not the clipped h, so a shorter destination still
        // gets the top of the picture. With 4 bottom-up rows, y = 0 reads stored row 3.
        const auto stored = static_cast<size_t>(src.BottomUp() ? rows - 1 - y : y);
        const size_t offset = stored * stride;
        // The first test keeps the subtraction from wrapping. Only the pixels used must be
        // present, so a last row without its padding is accepted. A missing row is skipped rather
        // than ending the loop, because in bottom-up data cut short the missing rows come first.
        if (offset > src.bits.size() || src.bits.size() - offset < rowBytes)
            continue;
        row(dst.Row(y), src.bits.data() + offset, w);
    }
}

} // namespace

void Convert24To32(CBuffer& dst, const PackedBits& src)
{
    ForEachBitmapRow(dst, src, 3, [](uint8_t* d, const uint8_t* s, int w) {
        // d[3] is not written, so the destination keeps the alpha it had.
        for (int x = 0; x < w; ++x, d += 4, s += 3) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    });
}

void Convert8To32(CBuffer& dst, const PackedBits& src, std::span<const uint8_t> colourTable)
{
    const size_t entries = colourTable.size() / 4;
    ForEachBitmapRow(dst, src, 1, [&](uint8_t* d, const uint8_t* s, int w) {
        for (int x = 0; x < w; ++x, d += 4) {
            const size_t index = s[x];
            // A pixel index past the end of a short colour table becomes black instead of reading
            // beyond it.
            if (index < entries) {
                const uint8_t* entry = colourTable.data() + 4 * index;
                d[0] = entry[0];
                d[1] = entry[1];
                d[2] = entry[2];
            } else {
                d[0] = d[1] = d[2] = 0;
            }
        }
    });
}

void Convert32To24(CBuffer& dst, const CBuffer& src, bool bottomUp)
{
    if (dst.IsEmpty() || src.IsEmpty() || dst.BitsPerPixel() != 24 || src.BitsPerPixel() != 32)
        return;
    const int w = std::min(dst.Width(), src.Width());
    const int h = std::min(dst.Height(), src.Height());
    for (int y = 0; y < h; ++y) {
        // Uses the destination's own height, so a smaller picture sits at the top: with 10 rows
        // bottom-up, source row 0 goes to stored row 9.
        uint8_t* d = dst.Row(bottomUp ? dst.Height() - 1 - y : y);
        const uint8_t* s = src.Row(y);
        for (int x = 0; x < w; ++x, d += 3, s += 4) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

} // namespace zav
