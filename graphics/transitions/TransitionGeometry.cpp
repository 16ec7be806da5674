/*
 * Moves, scales, rotates or cuts up whole images row by row to make one frame of a transition.
 * Each drawing function checks its images through Matches and then works out spans or source
 * positions for each row. Zoom and SpinZoom share ZoomTarget for the area they cover, Wave and
 * RasterScroll share ShiftRow, and Circle takes its spans from ChordHalfWidth. Circle can also
 * build on the picture already in `out`, so its calls must follow each other with the right
 * previous radius.
 */
#include "graphics/transitions/TransitionGeometry.h"

#include "graphics/Blit.h"
#include "graphics/transitions/TransitionTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace zav {

namespace {

bool Matches(const CBuffer& out, const CBuffer& image)
{
    return !out.IsEmpty() && !image.IsEmpty() && out.BitsPerPixel() == 32 && image.BitsPerPixel() == 32 &&
           image.Width() == out.Width() && image.Height() == out.Height();
}

// Row `y` of `source` into `out` moved right by `shift` (left when
// negative), the uncovered part black.
void ShiftRow(CBuffer& out, const CBuffer& source, int y, int shift)
{
    const int width = out.Width();
    uint32_t* d = out.Row32(y);
    const uint32_t* s = source.Row32(y);
    // Nothing of the row remains visible at a full width or more, and the lengths below would go
    // negative before the cast to size_t.
    if (shift >= width || shift <= -width) {
        std::fill_n(d, width, 0u);
        return;
    }
    if (shift >= 0) {
        // The move comes before the fill, so a row can also be shifted within its own buffer. With
        // width 10, shift 3 puts columns 0..6 at 3..9 and blackens 0..2; shift -3 puts columns
        // 3..9 at 0..6 and blackens 7..9.
        std::memmove(d + shift, s, static_cast<size_t>(width - shift) * 4);
        std::fill_n(d, shift, 0u);
    } else {
        std::memmove(d, s - shift, static_cast<size_t>(width + shift) * 4);
        std::fill_n(d + width + shift, -shift, 0u);
    }
}

// Half-width of the circle's chord on the row `dy` rows from the centre:
// pixels cx - w .. cx + w - 1 are inside; 0 outside the circle.
int ChordHalfWidth(int radius, int dy)
{
    if (radius <= 0)
        return 0;
    // 64-bit squares keep a large radius from overflowing. Radius 5 with dy = 3 gives sqrt(25 - 9)
    // = 4.
    const int64_t r2 = int64_t{radius} * radius;
    const int64_t d2 = int64_t{dy} * dy;
    if (d2 >= r2)
        return 0;
    return static_cast<int>(std::sqrt(static_cast<double>(r2 - d2)));
}

} // namespace

Rect ZoomTarget(const CBuffer& out, double z)
{
    if (z >= 1.0)
        return out.Bounds();
    // z = 0.5 on 1280x720 gives 640x360 at (320, 180). Sides are truncated, so a tiny z such as
    // 0.001 gives 1 by 0, which the zooms treat as nothing to draw.
    const int w = static_cast<int>(out.Width() * std::max(z, 0.0));
    const int h = static_cast<int>(out.Height() * std::max(z, 0.0));
    return Rect::FromSize((out.Width() - w) / 2, (out.Height() - h) / 2, w, h);
}

Rect Zoom(CBuffer& out, const CBuffer& source, double z)
{
    if (!Matches(out, source) || !(z > 0.0))
        return {};
    const Rect target = ZoomTarget(out, z);
    if (target.IsEmpty())
        return {};
    Rect from = source.Bounds();
    if (z > 1.0) {
        // z = 2 reads the middle 640x360 of a 1280x720 source; the minimum of 1 keeps a pixel to
        // read at very large z.
        const int w = std::max(1, static_cast<int>(std::lround(out.Width() / z)));
        const int h = std::max(1, static_cast<int>(std::lround(out.Height() / z)));
        from = Rect::FromSize((out.Width() - w) / 2, (out.Height() - h) / 2, w, h);
    }
    ScaleBlit(out, target, source, from, false);
    return target;
}

Rect SpinZoom(CBuffer& out, const CBuffer& source, double z, double degrees)
{
    if (!Matches(out, source) || !(z > 0.0))
        return {};
    const Rect target = ZoomTarget(out, z);
    if (target.IsEmpty())
        return {};
    const double radians = degrees * std::numbers::pi / 180.0;
    const int c = static_cast<int>(std::cos(radians) * 128.0);
    const int s = static_cast<int>(std::sin(radians) * 128.0);
    const int cx = out.Width() / 2;
    const int cy = out.Height() / 2;
    // 1 / z in 16.16 fixed point.
    const int64_t inverse = static_cast<int64_t>(65536.0 / z);
    const int width = source.Width();
    const int height = source.Height();
    for (int y = target.top; y < target.bottom; ++y) {
        uint32_t* d = out.Row32(y);
        const int dy = y - cy;
        for (int x = target.left; x < target.right; ++x) {
            const int dx = x - cx;
            // The shift by 7 removes the factor 128. At 90 degrees c is 0 and s is 128, so at z =
            // 1 a pixel 10 right of the centre reads the one 10 above it: the picture turns
            // clockwise.
            const int rx = (dx * c + dy * s) >> 7;
            const int ry = (dy * c - dx * s) >> 7;
            // The product is 64-bit because 1 / z grows large as z nears 0. At z = 0.5 the factor
            // is 131072, so an offset of 10 reads 20 pixels from the centre.
            const int64_t sx = cx + ((rx * inverse) >> 16);
            const int64_t sy = cy + ((ry * inverse) >> 16);
            d[x] = (sx >= 0 && sx < width && sy >= 0 && sy < height)
                       ? source.Row32(static_cast<int>(sy))[sx]
                       : 0u;
        }
    }
    return target;
}

Rect Circle(CBuffer& out, const CBuffer& inside, const CBuffer& outside, int radius, int previous)
{
    if (!Matches(out, inside) || !Matches(out, outside))
        return {};
    const int width = out.Width();
    const int cx = width / 2;
    const int cy = out.Height() / 2;
    Rect changed;
    for (int y = 0; y < out.Height(); ++y) {
        const int dy = y - cy;
        // Limiting the half-width to cx keeps the spans inside the row once the circle is wider
        // than the picture.
        const int now = std::min(ChordHalfWidth(radius, dy), cx);
        const int left = cx - now;
        const int right = std::min(cx + now, width);
        uint32_t* d = out.Row32(y);
        if (previous < 0) {
            std::memcpy(d, outside.Row32(y), static_cast<size_t>(width) * 4);
            std::memcpy(d + left, inside.Row32(y) + left, static_cast<size_t>(right - left) * 4);
            continue;
        }
        // This path relies on `out` still holding the circle of `previous` drawn from the same two
        // images; rows whose chord is unchanged are left alone.
        const int before = std::min(ChordHalfWidth(previous, dy), cx);
        if (before == now)
            continue;
        // The ring on this row: two spans between the old and the new chord,
        // from the inside image when the circle grew, else the outside one.
        const CBuffer& from = now > before ? inside : outside;
        // Growing from radius 100 to 110 on the centre row of a 1280 wide picture copies columns
        // 530..539 and 740..749.
        const int inner = std::min(before, now);
        const int outer = std::max(before, now);
        const int spanLeft = cx - outer;
        const int spanRight = std::min(cx + outer, width);
        std::memcpy(d + spanLeft, from.Row32(y) + spanLeft, static_cast<size_t>(outer - inner) * 4);
        std::memcpy(d + cx + inner, from.Row32(y) + cx + inner, static_cast<size_t>(spanRight - cx - inner) * 4);
        changed = changed.Union({spanLeft, y, spanRight, y + 1});
    }
    return previous < 0 ? out.Bounds() : changed;
}

Rect SweepQuadrants(CBuffer& out, const CBuffer& before, const CBuffer& after, const std::array<double, 4>& degrees)
{
    if (!Matches(out, before) || !Matches(out, after))
        return {};
    const int width = out.Width();
    const int cx = width / 2;
    const int cy = out.Height() / 2;
    std::array<double, 4> tangent{};
    for (int q = 0; q < 4; ++q)
        tangent[q] = std::tan(std::clamp(degrees[q], 0.0, 90.0) * std::numbers::pi / 180.0);
    // Columns of a half row swept when the sweep line makes angle a with the
    // quadrant's first edge: from the centre out (`fromCentre`) a run of
    // distance * tan(a), else the far part beyond distance / tan(a).
    const auto reach = [cx](double distance, double tanA, bool fromCentre) {
        // The clamp comes before the cast because the tangent near 90 degrees is far beyond the
        // range of int. Distance 100.5 with tangent 2 gives a run of 201 columns.
        if (fromCentre)
            return static_cast<int>(std::clamp(std::floor(distance * tanA + 0.5), 0.0, double(cx)));
        // At 0 degrees nothing is swept yet, and the division below would be by zero.
        if (tanA <= 0.0)
            return 0;
        // Distance 100.5 with tangent 2 meets the sweep line at column 50, leaving 590 of 640
        // columns swept; near 90 degrees the crossing falls to 0 and the whole half row is swept.
        return cx - static_cast<int>(std::clamp(std::floor(distance / tanA + 0.5), 0.0, double(cx)));
    };
    for (int y = 0; y < out.Height(); ++y) {
        const bool top = y < cy;
        // Distances run to the middle of a row, so the rows just above and below the centre are
        // both 0.5 away and the halves mirror exactly.
        const double distance = top ? cy - y - 0.5 : y + 0.5 - cy;
        // Right half: top right sweeps out from the vertical edge, bottom
        // right in from the far side; the left half mirrors them.
        const int rightRun = top ? reach(distance, tangent[0], true) : reach(distance, tangent[1], false);
        const int leftRun = top ? reach(distance, tangent[3], false) : reach(distance, tangent[2], true);
        uint32_t* d = out.Row32(y);
        const uint32_t* keep = before.Row32(y);
        const uint32_t* show = after.Row32(y);
        std::memcpy(d, keep, static_cast<size_t>(width) * 4);
        if (top) {
            std::memcpy(d + cx, show + cx, static_cast<size_t>(rightRun) * 4);
            std::memcpy(d, show, static_cast<size_t>(leftRun) * 4);
        } else {
            std::memcpy(d + width - rightRun, show + width - rightRun, static_cast<size_t>(rightRun) * 4);
            std::memcpy(d + cx - leftRun, show + cx - leftRun, static_cast<size_t>(leftRun) * 4);
        }
    }
    return out.Bounds();
}

Rect Wave(CBuffer& out, const CBuffer& source, double s, double phase)
{
    if (!Matches(out, source))
        return {};
    const double amplitude = out.Width() * std::clamp(s, 0.0, 1.0);
    for (int y = 0; y < out.Height(); ++y)
        ShiftRow(out, source, y, static_cast<int>(std::floor(amplitude * std::sin(phase + 0.05 * y))));
    return out.Bounds();
}

Rect Squeeze(CBuffer& out, const CBuffer& source, double s, bool vertical)
{
    if (!Matches(out, source))
        return {};
    s = std::clamp(s, 0.0, 1.0);
    const int width = out.Width();
    const int height = out.Height();
    // At s = 0.5 the vertical form on 1280x720 has band 180 and crop 320: source columns 320..959
    // land on rows 180..539.
    const int band = static_cast<int>(s * (vertical ? height : width) / 2);
    const int crop = static_cast<int>(s * (vertical ? width : height) / 2);
    // Clearing first supplies the black bands, and at s = 1, where the target is empty, the whole
    // black frame.
    out.Fill(0);
    const Rect target = vertical ? Rect{0, band, width, height - band} : Rect{band, 0, width - band, height};
    const Rect from = vertical ? Rect{crop, 0, width - crop, height} : Rect{0, crop, width, height - crop};
    if (!target.IsEmpty() && !from.IsEmpty())
        ScaleBlit(out, target, source, from, false);
    return out.Bounds();
}

Rect RasterScroll(CBuffer& out, const CBuffer& source, int amplitude, int phase)
{
    if (!Matches(out, source))
        return {};
    const auto& sine = SineTable();
    for (int y = 0; y < out.Height(); ++y) {
        // The second modulo lifts negative remainders into 0..63: phase -5 on row 0 gives 59.
        // Halving y lets two rows share an entry, so the pattern repeats every 128 rows.
        const int p = ((phase + y / 2) % 64 + 64) % 64;
        // Negated because ShiftRow moves right for positive values: amplitude 64 and a table entry
        // of 40 give 64 * 8 / 128 = 4 columns to the left.
        ShiftRow(out, source, y, -(amplitude * (sine[p] - 32) / 128));
    }
    return out.Bounds();
}

} // namespace zav
