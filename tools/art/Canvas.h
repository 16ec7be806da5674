// A floating-point RGBA picture that the picture painters draw on. Shapes are
// given as signed distance functions (negative inside), so every edge is
// anti-aliased and any edge can be made soft by widening its ramp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zav::art {

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A colour from 0xRRGGBB and an opacity.
constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = alpha;
    return c;
}
inline float SmoothStep(float e0, float e1, float x)
{
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Pixel rectangle, half-open: x0 <= x < x1, y0 <= y < y1.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A box around a centre with a margin for soft edges.
inline Box Around(float cx, float cy, float halfW, float halfH, float margin = 3.0f)
{
    return {static_cast<int>(std::floor(cx - halfW - margin)), static_cast<int>(std::floor(cy - halfH - margin)),
            static_cast<int>(std::ceil(cx + halfW + margin)) + 1, static_cast<int>(std::ceil(cy + halfH + margin)) + 1};
}

enum class BlendMode {
    Over,   // ordinary painting
    Screen, // light: brightens, never darkens (glows, beams)
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Box Bounds() const { return {0, 0, m_width, m_height}; }
    const Rgba& At(int x, int y) const { return m_pixels[Index(x, y)]; }
    Rgba& At(int x, int y) { return m_pixels[Index(x, y)]; }

    // Lays `colour` over pixel (x, y) with the given coverage (0..1).
    void Blend(int x, int y, const Rgba& colour, float coverage, BlendMode mode = BlendMode::Over);

    // Paints every pixel of `box` whose centre lies inside the shape:
    // `distance(x, y)` is the signed distance to the shape's edge in pixels,
    // `paint(x, y)` the colour there. `softness` is the width of the edge ramp
    // (1 = a crisp anti-aliased edge, more = a soft edge).
    template <class Distance, class Paint>
    void Fill(const Box& box, Distance distance, Paint paint, float softness = 1.0f,
              BlendMode mode = BlendMode::Over)
    {
        const Box b = Clip(box);
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float coverage = Clamp01(0.5f - distance(px, py) / softness);
                if (coverage > 0.0f)
                    Blend(x, y, paint(px, py), coverage, mode);
            }
        }
    }

    // The same with one colour.
    template <class Distance>
    void Fill(const Box& box, Distance distance, const Rgba& colour, float softness = 1.0f,
              BlendMode mode = BlendMode::Over)
    {
        Fill(box, distance, [&](float, float) { return colour; }, softness, mode);
    }

    // Paints the whole canvas with `paint(x, y)`.
    template <class Paint>
    void Wash(Paint paint, BlendMode mode = BlendMode::Over)
    {
        Fill(Bounds(), [](float, float) { return -1.0f; }, paint, 1.0f, mode);
    }

    // Lays `picture` over this canvas with its top-left corner at (x, y).
    void Composite(const Canvas& picture, int x, int y);

    // Stacks `cell` below the cells already in this canvas: cell k of a strip
    // occupies rows k * cellHeight onwards.
    void PasteAt(const Canvas& cell, int top);

    // 8-bit RGBA rows, top row first. Opaque pictures get a small ordered
    // dither so that gradients do not band; fully transparent pixels become
    // all zero so that the engine's run-length coding packs them tightly.
    std::vector<uint8_t> ToRgba8(bool dither) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x); }
    Box Clip(const Box& box) const;

    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

} // namespace zav::art
