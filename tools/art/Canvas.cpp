/*
 * Blends floating-point colours into a canvas and turns the result into 8-bit RGBA. Composite and
 * the header's Fill clip their box first and then hand each pixel to Blend, which does not check
 * the position itself. PasteAt goes round Blend and overwrites, alpha included. Nothing is rounded
 * before ToRgba8, so many layers can be stacked without building up 8-bit errors.
 */
#include "Canvas.h"

namespace zav::art {

namespace {

float Screen(float d, float s) { return 1.0f - (1.0f - d) * (1.0f - s); }

// 4x4 ordered-dither offsets in 1/16 steps around zero.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint8_t ToByte(float v, float offset)
{
    const float scaled = Clamp01(v) * 255.0f + offset;
    return static_cast<uint8_t>(std::clamp(std::lround(scaled), 0L, 255L));
}

} // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
{
}

Box Canvas::Clip(const Box& box) const
{
    // A box wholly outside gives a start at or past its end, so the callers' loops do not run.
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, m_width), std::min(box.y1, m_height)};
}

void Canvas::Blend(int x, int y, const Rgba& colour, float coverage, BlendMode mode)
{
    Rgba& d = m_pixels[Index(x, y)];
    const float sa = Clamp01(colour.a * coverage);
    if (sa <= 0.0f)
        return;
    if (mode == BlendMode::Screen) {
        // Light adds to what is there; the pixel's own opacity is kept.
        d.r = Mix(d.r, Screen(d.r, colour.r), sa);
        d.g = Mix(d.g, Screen(d.g, colour.g), sa);
        d.b = Mix(d.b, Screen(d.b, colour.b), sa);
        return;
    }
    // `sa` is above zero here, so `outA` is too and the divisions are defined.
    const float outA = sa + d.a * (1.0f - sa);
    const float keep = d.a * (1.0f - sa);
    d.r = (colour.r * sa + d.r * keep) / outA;
    d.g = (colour.g * sa + d.g * keep) / outA;
    d.b = (colour.b * sa + d.b * keep) / outA;
    d.a = outA;
}

void Canvas::Composite(const Canvas& picture, int x, int y)
{
    const Box b = Clip({x, y, x + picture.Width(), y + picture.Height()});
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px)
            Blend(px, py, picture.At(px - x, py - y), 1.0f);
}

void Canvas::PasteAt(const Canvas& cell, int top)
{
    // Cuts off at the bottom and right only, so `top` must not be negative.
    for (int y = 0; y < cell.Height() && top + y < m_height; ++y)
        for (int x = 0; x < cell.Width() && x < m_width; ++x)
            m_pixels[Index(x, top + y)] = cell.At(x, y);
}

std::vector<uint8_t> Canvas::ToRgba8(bool dither) const
{
    std::vector<uint8_t> out(m_pixels.size() * 4);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgba& p = m_pixels[Index(x, y)];
            // Offsets run from -7.5/16 to +7.5/16, just under half a step: an exact level of 100
            // stays 100, while 100.5 becomes 100 or 101 depending on the position.
            const float offset = dither ? (static_cast<float>(kBayer[y & 3][x & 3]) - 7.5f) / 16.0f : 0.0f;
            uint8_t* o = &out[Index(x, y) * 4];
            o[3] = ToByte(p.a, 0.0f);
            if (o[3] == 0) {
                o[0] = o[1] = o[2] = 0;
                continue;
            }
            o[0] = ToByte(p.r, offset);
            o[1] = ToByte(p.g, offset);
            o[2] = ToByte(p.b, offset);
        }
    }
    return out;
}

} // namespace zav::art
