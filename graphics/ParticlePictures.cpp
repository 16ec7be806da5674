// The particle art is drawn here rather than stored: each cell is sampled
// 4x4 times per pixel from a small shape function, so the edges are smooth
// at both sizes, and the strip is stored with the engine's own writer.
#include "graphics/ParticlePictures.h"

#include "graphics/Buffer.h"
#include "graphics/PictureWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace zav {

namespace {

constexpr int kSamples = 4;
constexpr double kTau = 2 * std::numbers::pi;

struct Colour {
    double r, g, b;
};

// What a shape gives at one sample: how much it covers and its colour there.
struct Sample {
    double cover = 0;
    Colour colour{0, 0, 0};
};

// Petal-local coordinates u, v in -1 .. 1: an egg-shaped petal with a notch at
// its tip, deeper pink towards its base.
Sample Petal(double u, double v)
{
    const double halfWidth = 0.56 * (0.8 + 0.2 * v); // broader towards the base
    const bool inside = (u / halfWidth) * (u / halfWidth) + (v / 0.82) * (v / 0.82) <= 1.0;
    const bool notch = v < -0.55 && std::abs(u) < (-0.55 - v) * 0.9;
    if (!inside || notch)
        return {};
    const double base = std::clamp((v + 0.2) / 1.0, 0.0, 1.0);
    return {0.92, {255.0 - 10 * base, 196.0 - 46 * base, 210.0 - 30 * base}};
}

Sample PetalCell(double x, double y, int cell)
{
    const double turn = kTau * cell / kParticleCells;
    const double squash = 0.5 + 0.5 * std::abs(std::cos(turn * 2 + 0.6)); // the petal tumbling
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double u = (x * c + y * s) / squash;
    const double v = -x * s + y * c;
    return Petal(u, v);
}

// A thin streak slanting down to the left, fading towards its top.
Sample RainCell(double x, double y, int cell, int size)
{
    const double x0 = 0.18, y0 = -0.85, x1 = -0.18, y1 = 0.85;
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    const double halfWidth = (size >= kParticleLargeSize ? 0.9 : 0.7) * 2.0 / size; // in pixels: 0.7 or 0.9
    if (ex * ex + ey * ey > halfWidth * halfWidth)
        return {};
    const double shimmer = 0.85 + 0.15 * std::sin(kTau * cell / kParticleCells);
    return {(0.45 + 0.55 * t) * shimmer, {215, 230, 255}};
}

// A soft flake whose size breathes a little from cell to cell.
Sample SnowCell(double x, double y, int cell)
{
    const double radius = 0.62 + 0.08 * std::sin(kTau * cell / kParticleCells);
    const double d = std::sqrt(x * x + y * y);
    if (d >= radius)
        return {};
    const double edge = std::clamp((radius - d) / (radius * 0.55), 0.0, 1.0);
    return {0.95 * edge * edge * (3 - 2 * edge), {246, 250, 255}};
}

uint32_t PixelAt(char kind, int size, int cell, int px, int py)
{
    double cover = 0;
    Colour sum{0, 0, 0};
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            // Cell coordinates -1 .. 1 of the sample.
            const double x = ((px + (sx + 0.5) / kSamples) / size) * 2 - 1;
            const double y = ((py + (sy + 0.5) / kSamples) / size) * 2 - 1;
            const Sample s = kind == 'H' ? PetalCell(x, y, cell) : kind == 'R' ? RainCell(x, y, cell, size)
                                                                              : SnowCell(x, y, cell);
            cover += s.cover;
            sum.r += s.colour.r * s.cover;
            sum.g += s.colour.g * s.cover;
            sum.b += s.colour.b * s.cover;
        }
    }
    const int alpha = static_cast<int>(std::lround(255 * cover / (kSamples * kSamples)));
    if (alpha == 0)
        return 0;
    auto channel = [&](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v / cover), 0L, 255L)); };
    return (static_cast<uint32_t>(alpha) << 24) | (channel(sum.r) << 16) | (channel(sum.g) << 8) | channel(sum.b);
}

std::vector<uint8_t> DrawStrip(char kind, int size)
{
    CBuffer strip;
    if (strip.CreateBuffer(size, size * kParticleCells) != kBufferOk)
        return {};
    for (int cell = 0; cell < kParticleCells; ++cell)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                strip.Set(x, cell * size + y, PixelAt(kind, size, cell, x, y));
    return WriteAlphaImage(strip);
}

} // namespace

std::span<const uint8_t> ParticlePictureFile(std::string_view name)
{
    static const std::map<std::string, std::vector<uint8_t>, std::less<>> files = [] {
        std::map<std::string, std::vector<uint8_t>, std::less<>> drawn;
        for (std::string_view n : kParticlePictureNames)
            drawn.emplace(std::string(n), DrawStrip(n[0], n[5] == '1' ? kParticleSmallSize : kParticleLargeSize));
        return drawn;
    }();
    const auto it = files.find(name);
    if (it == files.end())
        return {};
    return it->second;
}

} // namespace zav
