// Nearest-neighbour and box scaling between 32-bit buffers.
#include "graphics/Blit.h"
#include "graphics/NearestIndex.h"
#include "graphics/PixelPath.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zav {

namespace {

// The row loops address pixels through Row32, so other depths and empty buffers are turned away
// first.
bool Usable(const CBuffer& b)
{
    return !b.IsEmpty() && b.BitsPerPixel() == 32 && b.Width() > 0 && b.Height() > 0;
}

// Widening before subtracting keeps the difference exact even for corners at opposite ends of the
// int range.
int64_t Span(int from, int to)
{
    return static_cast<int64_t>(to) - from;
}

struct Extent {
    int64_t width;
    int64_t height;
};

// A rectangle's width and height, in a range no corners can overflow.
Extent ExtentOf(Rect r)
{
    return {Span(r.left, r.right), Span(r.top, r.bottom)};
}

// Box reduction by `k` (2 or 4) of the visible part of the destination whose
// source blocks lie inside the source.
void BoxReduce(CBuffer& dst, Rect dstRect, const CBuffer& src, Rect srcRect, int k)
{
    const int64_t srcLeft = srcRect.left;
    const int64_t srcTop = srcRect.top;
    // The first block that starts at or after source position 0, rounding up. With start = -3 and
    // k = 2 it gives 2: block 1 covers -1 and 0 and is partly outside, block 2 covers 1 and 2.
    auto firstInside = [k](int64_t start) { return start >= 0 ? int64_t{0} : (-start + k - 1) / k; };
    const int64_t j0 = std::max({int64_t{0}, -int64_t{dstRect.left}, firstInside(srcLeft)});
    // Dividing rounds down, so a last block that would cross the source's right edge is left out
    // and its destination pixel stays untouched.
    const int64_t j1 = std::min({Span(dstRect.left, dstRect.right), Span(dstRect.left, dst.Width()),
                                 (src.Width() - srcLeft) / k});
    const int64_t i0 = std::max({int64_t{0}, -int64_t{dstRect.top}, firstInside(srcTop)});
    const int64_t i1 = std::min({Span(dstRect.top, dstRect.bottom), Span(dstRect.top, dst.Height()),
                                 (src.Height() - srcTop) / k});
    if (j1 <= j0 || i1 <= i0)
        return;
    const auto box = k == 2 ? ActiveKernels().box2 : ActiveKernels().box4;
    const int n = static_cast<int>(j1 - j0);
    const int column = static_cast<int>(srcLeft + k * j0);
    for (int64_t i = i0; i < i1; ++i) {
        // Only the first k pointers are set; the box2 kernel gets two rows and box4 four.
        const uint32_t* rows[4] = {};
        for (int r = 0; r < k; ++r)
            rows[r] = src.Row32(static_cast<int>(srcTop + k * i + r)) + column;
        box(dst.Row32(static_cast<int>(dstRect.top + i)) + dstRect.left + j0, rows, n);
    }
}

} // namespace

// Maps destination positions first to last - 1 to source positions, rounding srcSize * j / dstSize
// to the nearest. Stretching 4 to 8 gives 0, 1, 1, 2, 2, 3, 3, 3; the last would be 4 and is held
// at 3. Needs last >= first, and dstSize, srcSize and limit above 0.
std::vector<int> NearestIndices(int64_t first, int64_t last, int64_t dstSize, int64_t srcStart, int64_t srcSize,
                                int limit)
{
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(last - first));
    for (int64_t j = first; j < last; ++j) {
        const auto offset = static_cast<int64_t>(0.5 + static_cast<double>(srcSize) * static_cast<double>(j) /
                                                           static_cast<double>(dstSize));
        // The first clamp stays inside the source rectangle, the second inside the buffer, so a
        // rectangle hanging over the edge repeats the edge pixels.
        const int64_t inSpan = std::clamp(srcStart + offset, srcStart, srcStart + srcSize - 1);
        indices.push_back(static_cast<int>(std::clamp<int64_t>(inSpan, 0, limit - 1)));
    }
    return indices;
}

void ScaleBlit(CBuffer& dst, Rect dstRect, const CBuffer& src, Rect srcRect, bool blend)
{
    if (!Usable(dst) || !Usable(src))
        return;
    const auto [dstW, dstH] = ExtentOf(dstRect);
    const auto [srcW, srcH] = ExtentOf(srcRect);
    // Reversed or empty rectangles draw nothing, which also keeps dstSize from being 0 in the
    // division.
    if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0)
        return;
    // Only the part of the destination rectangle inside the buffer is drawn;
    // the mapping stays that of the whole rectangle.
    const int64_t j0 = std::max<int64_t>(0, -int64_t{dstRect.left});
    const int64_t j1 = std::min<int64_t>(dstW, Span(dstRect.left, dst.Width()));
    const int64_t i0 = std::max<int64_t>(0, -int64_t{dstRect.top});
    const int64_t i1 = std::min<int64_t>(dstH, Span(dstRect.top, dst.Height()));
    if (j1 <= j0 || i1 <= i0)
        return;
    // The column table is computed once and serves all rows; each row then needs only its own
    // source row index.
    const std::vector<int> columns = NearestIndices(j0, j1, dstW, srcRect.left, srcW, src.Width());
    const std::vector<int> rows = NearestIndices(i0, i1, dstH, srcRect.top, srcH, src.Height());
    const auto row = blend ? ActiveKernels().scaleBlend : ActiveKernels().scaleCopy;
    const int n = static_cast<int>(j1 - j0);
    // Both tables start at the first visible position, so rows is indexed from i - i0, not i.
    for (int64_t i = i0; i < i1; ++i)
        row(dst.Row32(static_cast<int>(dstRect.top + i)) + dstRect.left + j0, src.Row32(rows[i - i0]),
            columns.data(), n);
}

void ScaleBlitBox(CBuffer& dst, Rect dstRect, const CBuffer& src, Rect srcRect, bool quality)
{
    if (!Usable(dst) || !Usable(src))
        return;
    const auto [dstW, dstH] = ExtentOf(dstRect);
    const auto [srcW, srcH] = ExtentOf(srcRect);
    // The size test matters because an empty destination and source would satisfy 0 == k * 0.
    if (quality && dstW > 0 && dstH > 0) {
        for (int k : {2, 4}) {
            // Box averaging needs the same exact factor on both axes: 200x100 to 100x50 uses k =
            // 2, but 200x100 to 100x25 falls through to nearest-neighbour scaling.
            if (srcW == k * dstW && srcH == k * dstH) {
                BoxReduce(dst, dstRect, src, srcRect, k);
                return;
            }
        }
    }
    ScaleBlit(dst, dstRect, src, srcRect, false);
}

} // namespace zav
