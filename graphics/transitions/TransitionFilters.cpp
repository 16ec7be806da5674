/*
 * Draws single frames of four picture effects into a 32-bit buffer: averaged square blocks, a
 * sliding row average, averaged runs of random length, and discs of one image moving over another.
 * Each effect first checks its buffers with Matches and returns an empty rectangle, leaving `out`
 * untouched, if they do not fit; otherwise it repaints the whole of `out` and returns its bounds.
 * No frame builds on the one before it. The one state carried between calls is the SmearRandom,
 * which the caller of Smear owns.
 */
#include "graphics/transitions/TransitionFilters.h"

#include "graphics/Blit.h"
#include "graphics/transitions/TransitionTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zav {

namespace {

// The loops below index both images with the same coordinates and no further checks, so equal size
// and 32-bit depth are their precondition.
bool Matches(const CBuffer& out, const CBuffer& image)
{
    return !out.IsEmpty() && !image.IsEmpty() && out.BitsPerPixel() == 32 && image.BitsPerPixel() == 32 &&
           image.Width() == out.Width() && image.Height() == out.Height();
}

// Sums of blue, green and red of some pixels.
struct ColourSum {
    int64_t b = 0;
    int64_t g = 0;
    int64_t r = 0;

    void Add(uint32_t p)
    {
        b += p & 0xFF;
        g += (p >> 8) & 0xFF;
        r += (p >> 16) & 0xFF;
    }
    // `count` must be at least 1. A channel average is at most 255, so the shifted parts cannot
    // run into each other and the top byte stays 0.
    uint32_t Average(int64_t count) const
    {
        return static_cast<uint32_t>(((r / count) << 16) | ((g / count) << 8) | (b / count));
    }
};

} // namespace

Rect Mosaic(CBuffer& out, const CBuffer& source, double s)
{
    if (!Matches(out, source))
        return {};
    // The side is 8 at s = 0, 24 at 0.5 and 40 at 1. With 24, a row of 1280 pixels has 53 full
    // blocks and a last one 8 wide, so the average must divide by the clipped area, not by block *
    // block.
    const int block = static_cast<int>(8 + 32 * std::clamp(s, 0.0, 1.0));
    for (int y0 = 0; y0 < out.Height(); y0 += block) {
        const int y1 = std::min(y0 + block, out.Height());
        for (int x0 = 0; x0 < out.Width(); x0 += block) {
            const int x1 = std::min(x0 + block, out.Width());
            ColourSum sum;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum.Add(source.Row32(y)[x]);
            const uint32_t average = sum.Average(int64_t{x1 - x0} * (y1 - y0));
            for (int y = y0; y < y1; ++y)
                std::fill(out.Row32(y) + x0, out.Row32(y) + x1, average);
        }
    }
    return out.Bounds();
}

Rect HorizontalBlur(CBuffer& out, const CBuffer& source, double s)
{
    if (!Matches(out, source))
        return {};
    const int width = out.Width();
    const int radius = std::min(320, static_cast<int>(320 * std::clamp(s, 0.0, 1.0)));
    if (radius <= 1) {
        CopyRect(out, 0, 0, width, out.Height(), source, 0, 0);
        return out.Bounds();
    }
    // Running sums per channel: prefix[c][x] holds the sum of columns < x.
    std::vector<int32_t> prefix(static_cast<size_t>(width + 1) * 3);
    for (int y = 0; y < out.Height(); ++y) {
        const uint32_t* src = source.Row32(y);
        // Entry 0 keeps its initial zero because writing starts at x + 1; that lets the next row
        // reuse the vector without clearing it.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                prefix[(x + 1) * 3 + c] = prefix[x * 3 + c] + static_cast<int32_t>((src[x] >> (8 * c)) & 0xFF);
        uint32_t* d = out.Row32(y);
        for (int x = 0; x < width; ++x) {
            // The window is [left, right), its sum the difference of two prefix entries, so the
            // cost does not grow with the radius. With radius 10, column 0 averages columns 0 to
            // 10 and divides by 11, not 21, which keeps the row ends from darkening.
            const int left = std::max(0, x - radius);
            const int right = std::min(width, x + radius + 1);
            const int count = right - left;
            uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<uint32_t>((prefix[right * 3 + c] - prefix[left * 3 + c]) / count) << (8 * c);
            d[x] = pixel;
        }
    }
    return out.Bounds();
}

// The state must not be zero, since xorshift would then stay at zero; the constructor sees to
// that. From seed 1 the state becomes 270369, and with limit 16 the result is 1 + 270369 % 16 = 2.
// A limit of 1 or less still advances the state.
int SmearRandom::Next(int limit)
{
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return limit <= 1 ? 1 : 1 + static_cast<int>(m_state % static_cast<uint32_t>(limit));
}

Rect Smear(CBuffer& out, const CBuffer& source, double s, bool vertical, SmearRandom& random)
{
    if (!Matches(out, source))
        return {};
    const int longest = static_cast<int>(256 * std::clamp(s, 0.0, 1.0) + 16);
    const int lines = vertical ? out.Width() : out.Height();
    const int length = vertical ? out.Height() : out.Width();
    // A line is `length` pixels `step` pixels apart from its first one.
    const ptrdiff_t step = vertical ? out.Stride() / 4 : 1;
    const ptrdiff_t sourceStep = vertical ? source.Stride() / 4 : 1;
    for (int line = 0; line < lines; ++line) {
        uint32_t* d = vertical ? out.Row32(0) + line : out.Row32(line);
        const uint32_t* src = vertical ? source.Row32(0) + line : source.Row32(line);
        for (int start = 0; start < length;) {
            // Next returns at least 1, so every run moves `start` on and the loop ends; it also
            // keeps the divisor of the average above zero.
            const int end = std::min(length, start + random.Next(longest));
            ColourSum sum;
            for (int i = start; i < end; ++i)
                sum.Add(src[i * sourceStep]);
            const uint32_t average = sum.Average(end - start);
            for (int i = start; i < end; ++i)
                d[i * step] = average;
            start = end;
        }
    }
    return out.Bounds();
}

Rect BubbleFrame(CBuffer& out, const CBuffer& before, const CBuffer& after, double t)
{
    if (!Matches(out, before) || !Matches(out, after))
        return {};
    t = std::clamp(t, 0.0, 1.0);
    CopyWhole(out, after);
    // Falls from 9 at t = 0 to 0 once t passes 8/9; from there the after image alone is the frame.
    const int radius = static_cast<int>((1.0 - t) * 9.0);
    if (radius <= 0)
        return out.Bounds();
    const BubbleTable& bubbles = Bubbles();
    const double sx = out.Width() / 800.0;
    const double sy = out.Height() / 600.0;
    for (int i = 0; i < BubbleTable::kCount; ++i) {
        const double x0 = bubbles.startX[i] * sx;
        const double y0 = bubbles.startY[i] * sy;
        // Linear path in screen pixels: at width 1280 a bubble going from table x 12 to 391 runs
        // from 19.2 to 625.6 and stands at 322 when t = 0.5.
        const int cx = static_cast<int>(x0 - t * (x0 - bubbles.endX[i] * sx));
        const int cy = static_cast<int>(y0 - t * (y0 - bubbles.endY[i] * sy));
        for (int dy = -radius; dy <= radius; ++dy) {
            const int y = cy + dy;
            if (y < 0 || y >= out.Height())
                continue;
            const int half = static_cast<int>(std::sqrt(double(radius * radius - dy * dy)));
            const int left = std::max(0, cx - half);
            const int right = std::min(out.Width(), cx + half + 1);
            // A disc wholly beyond the left or right edge gives right <= left; without the test
            // the negative width would turn into a huge size_t.
            if (right > left)
                std::memcpy(out.Row32(y) + left, before.Row32(y) + left, static_cast<size_t>(right - left) * 4);
        }
    }
    return out.Bounds();
}

} // namespace zav
