#include "graphics/GlyphBitmaps.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zav {

namespace {

// Inside-test of a shape at a point of the 88x88 square (y down).
using Shape = std::function<bool(double x, double y)>;

// Each pixel's grey level is the share of its 4x4 sample points inside.
GreyBitmap Rasterise(const Shape& inside)
{
    constexpr int kSamples = 4;
    GreyBitmap bitmap{kGlyphBitmapSide, kGlyphBitmapSide, {}};
    bitmap.pixels.resize(static_cast<size_t>(kGlyphBitmapSide) * kGlyphBitmapSide);
    for (int y = 0; y < kGlyphBitmapSide; ++y)
        for (int x = 0; x < kGlyphBitmapSide; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
            bitmap.pixels[static_cast<size_t>(y) * kGlyphBitmapSide + x] =
                static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    return bitmap;
}

// The classic heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3, scaled to fill the square.
bool InHeart(double px, double py)
{
    const double x = (px - 44.0) / 31.0;
    const double y = (44.0 - py) / 31.0;
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// An eighth note: a tilted oval head, a stem on its right, a flag from the
// top of the stem.
bool InNote(double px, double py)
{
    constexpr double kTilt = -0.45;
    const double hx = px - 30.0;
    const double hy = py - 68.0;
    const double u = hx * std::cos(kTilt) + hy * std::sin(kTilt);
    const double v = -hx * std::sin(kTilt) + hy * std::cos(kTilt);
    if ((u * u) / (17.0 * 17.0) + (v * v) / (11.5 * 11.5) <= 1.0)
        return true;
    if (px >= 40.0 && px <= 47.0 && py >= 8.0 && py <= 66.0)
        return true;
    // The flag: a stroke that thins from 6 to 2 pixels along its curve.
    constexpr double kFlag[][2] = {{44, 10}, {52, 20}, {66, 28}, {72, 40}, {68, 56}};
    constexpr int kSegments = 4;
    for (int i = 0; i < kSegments; ++i) {
        const double width = 6.0 - 4.0 * i / (kSegments - 1);
        if (DistanceToSegment(px, py, kFlag[i][0], kFlag[i][1], kFlag[i + 1][0], kFlag[i + 1][1]) <= width / 2 + 1.0)
            return true;
    }
    return false;
}

} // namespace

const GreyBitmap* FindBitmapResource(std::string_view name)
{
    static const GreyBitmap heart = Rasterise(InHeart);
    static const GreyBitmap note = Rasterise(InNote);
    if (name == "FONT00")
        return &heart;
    if (name == "FONT01")
        return &note;
    return nullptr;
}

} // namespace zav
