/*
 * Draws one step of a transition from finished images into an output buffer, keeping no state
 * between calls. The functions that combine images first check sizes and depth, and return an
 * empty rectangle without drawing when these do not fit. Progress values are clamped to their
 * range, then the picture is built row by row, either through the active transition kernels or by
 * plain loops here. The returned rectangle tells the caller which area was drawn.
 */
#include "graphics/transitions/TransitionBlends.h"

#include "graphics/Blit.h"
#include "graphics/transitions/TransitionKernels.h"
#include "graphics/transitions/TransitionTables.h"

#include <algorithm>

namespace zav {

namespace {

// The row loops take their width and height from `out` alone, so this check is what keeps them
// inside the other images.
bool Matches(const CBuffer& out, const CBuffer& image)
{
    return !out.IsEmpty() && !image.IsEmpty() && out.BitsPerPixel() == 32 && image.BitsPerPixel() == 32 &&
           image.Width() == out.Width() && image.Height() == out.Height();
}

} // namespace

Rect CrossFade(CBuffer& out, const CBuffer& before, const CBuffer& after, int opacity)
{
    if (!Matches(out, before) || !Matches(out, after))
        return {};
    const auto fade = ActiveTransitionKernels().crossFade;
    const int level = std::clamp(opacity, 0, 255);
    for (int y = 0; y < out.Height(); ++y)
        fade(out.Row32(y), before.Row32(y), after.Row32(y), out.Width(), level);
    return out.Bounds();
}

Rect MaskWipe(CBuffer& out, const CBuffer& before, const CBuffer& after, const uint8_t* mask, int f)
{
    if (!mask || !Matches(out, before) || !Matches(out, after))
        return {};
    const auto wipe = ActiveTransitionKernels().maskWipe;
    // Both ends are exact: at 0 even mask level 0 has weight 128, all before, and at 512 even
    // level 255 has weight 0, all after. In between, level 100 at f = 228 gives (100 - 228 + 256)
    // >> 1 = 64, an even mix.
    const int level = std::clamp(f, 0, 512);
    const int width = out.Width();
    for (int y = 0; y < out.Height(); ++y)
        wipe(out.Row32(y), before.Row32(y), after.Row32(y), mask + static_cast<size_t>(y) * width, width, level);
    return out.Bounds();
}

Rect ColourOffset(CBuffer& out, const CBuffer& source, Rect rect, int dr, int dg, int db)
{
    if (!Matches(out, source))
        return {};
    // Clipping to `out` covers the source too, because Matches has shown both to be the same size.
    rect = rect.Intersect(out.Bounds());
    if (rect.IsEmpty())
        return {};
    uint32_t add = 0;
    uint32_t sub = 0;
    // Blue comes first because it is the lowest byte of a pixel.
    const int offsets[3] = {db, dg, dr};
    for (int c = 0; c < 3; ++c) {
        // The sign picks the word, so each channel is non-zero in at most one of them: dr = -40
        // puts 40 into bits 16..23 of `sub` and leaves that byte of `add` at 0.
        const int v = std::clamp(offsets[c], -255, 255);
        (v >= 0 ? add : sub) |= static_cast<uint32_t>(v >= 0 ? v : -v) << (8 * c);
    }
    const auto offset = ActiveTransitionKernels().colourOffset;
    for (int y = rect.top; y < rect.bottom; ++y)
        offset(out.Row32(y) + rect.left, source.Row32(y) + rect.left, rect.Width(), add, sub);
    return rect;
}

Rect FillColourRef(CBuffer& buffer, int x, int y, int w, int h, uint32_t colourRef)
{
    if (buffer.IsEmpty() || buffer.BitsPerPixel() != 32)
        return {};
    const Rect rect = Rect::FromSize(x, y, std::max(w, 0), std::max(h, 0)).Intersect(buffer.Bounds());
    // Swaps the red and blue bytes: 0x00112233, with red 0x33, becomes the pixel 0x00332211.
    const uint32_t pixel = ((colourRef & 0xFF) << 16) | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
    for (int row = rect.top; row < rect.bottom; ++row)
        std::fill_n(buffer.Row32(row) + rect.left, rect.Width(), pixel);
    return rect;
}

Rect TableBlend(CBuffer& out, const CBuffer& a, const CBuffer& b, const uint8_t* table)
{
    if (!table || !Matches(out, a) || !Matches(out, b))
        return {};
    const int bytes = out.Width() * 4;
    for (int y = 0; y < out.Height(); ++y) {
        uint8_t* d = out.Row(y);
        const uint8_t* pa = a.Row(y);
        const uint8_t* pb = b.Row(y);
        // Alpha bytes go through the same rule as colours. The first image's byte picks the table
        // row, so a = 2 and b = 3 read entry 515.
        for (int i = 0; i < bytes; ++i)
            d[i] = pa[i] == pb[i] ? pa[i] : table[pa[i] * 256 + pb[i]];
    }
    return out.Bounds();
}

Rect Dissolve(CBuffer& out, const CBuffer& before, const CBuffer& after, int level)
{
    if (!Matches(out, before) || !Matches(out, after))
        return {};
    const auto& bits = DitherTable()[std::clamp(level, 0, 15)];
    const int width = out.Width();
    for (int y = 0; y < out.Height(); ++y) {
        // The pattern repeats every 16 pixels both ways, and its bits are stored column by column:
        // the block at x0 = 20, y = 9 has column 1, row 2 and uses bit 1 * 4 + 2 = 6.
        const int by = (y / 4) % 4;
        uint32_t* d = out.Row32(y);
        const uint32_t* keep = before.Row32(y);
        const uint32_t* show = after.Row32(y);
        for (int x0 = 0; x0 < width; x0 += 4) {
            const uint32_t* from = bits[((x0 / 4) % 4) * 4 + by] ? keep : show;
            // The last block is cut short when the width is not a multiple of 4.
            std::copy_n(from + x0, std::min(4, width - x0), d + x0);
        }
    }
    return out.Bounds();
}

Rect Shutter(CBuffer& out, const CBuffer& before, const CBuffer& after, int t256, bool vertical)
{
    if (!Matches(out, before) || !Matches(out, after))
        return {};
    const int size = vertical ? out.Height() : out.Width();
    const int half = size / 2;
    const int e = static_cast<int>(static_cast<int64_t>(std::clamp(t256, 0, 256)) * size / 256);
    const bool firstHalf = e <= half;
    const CBuffer& whole = firstHalf ? before : after;
    const CBuffer& bands = firstHalf ? after : before;
    // With size 720, t256 = 64 gives e = 180 and after bands of 180; 192 gives e = 540 and before
    // bands of 720 - 540 = 180. An odd size can make 2 * half - e negative at the end, hence the
    // clamp.
    const int band = std::clamp(firstHalf ? e : 2 * half - e, 0, half);
    // The whole image must be in place first, as the fades below read `out` as their first input.
    CopyWhole(out, whole);
    if (band == 0)
        return out.Bounds();
    const auto fade = ActiveTransitionKernels().crossFade;
    for (int y = 0; y < out.Height(); ++y) {
        uint32_t* d = out.Row32(y);
        const uint32_t* s = bands.Row32(y);
        if (vertical) {
            // The band is at most half the size, so the two edge bands never overlap and no pixel
            // is blended twice.
            if (y < band || y >= size - band)
                fade(d, d, s, out.Width(), 128);
        } else {
            fade(d, d, s, band, 128);
            fade(d + size - band, d + size - band, s + size - band, band, 128);
        }
    }
    return out.Bounds();
}

} // namespace zav
