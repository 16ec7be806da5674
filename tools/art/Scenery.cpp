/*
 * Paints scenery by handing Fill a box, a signed distance and a colour, fixed or worked out per
 * point; SepiaGrade and Vignette instead rewrite finished pixels through At, so they belong after
 * the painting. Lights such as stars, glows, beams and glints blend with Screen, while the solid
 * shapes and Halo keep Fill's default mode. The scattering painters and the sepia grain draw from
 * the caller's Random, so adding, dropping or reordering a draw changes all that is later painted
 * from that generator.
 */
#include "Scenery.h"

namespace zav::art {

// Needs at least one stop, since front() and back() are read unchecked. A `t` outside the stops
// takes the nearest end's colour. Two stops at the same place make a hard edge: the earlier colour
// holds at that `t`, and the blend just above it starts from the later one.
Rgba GradientAt(const std::vector<ColourStop>& stops, float t)
{
    if (t <= stops.front().at)
        return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            // With stops at 0.5 and 0.85, t = 0.675 gives 0.175 / 0.35, an even mix of the two.
            const float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].colour, stops[i].colour, span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
        }
    }
    return stops.back().colour;
}

void VerticalGradient(Canvas& canvas, int y0, int y1, const std::vector<ColourStop>& stops)
{
    // At least 1, so that an empty band does not divide by zero.
    const float span = static_cast<float>(std::max(1, y1 - y0));
    // The constant negative distance puts every point inside the shape, so the box alone bounds
    // the band.
    canvas.Fill({0, y0, canvas.Width(), y1}, [](float, float) { return -1.0f; },
                [&](float, float y) { return GradientAt(stops, (y - static_cast<float>(y0)) / span); });
}

void Stars(Canvas& canvas, Random& random, int count, float horizon, float brightness)
{
    const Rgba tints[] = {Hex(0xFFFFFF), Hex(0xDDE6FF), Hex(0xFFF1D6), Hex(0xFFFFFF)};
    // Each star takes five draws whatever its size, so changing the twinkle below does not move
    // the stars after it.
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(0, static_cast<float>(canvas.Width()));
        // The power pulls stars towards the top: a draw of 0.5 gives 0.33, so half of them fall in
        // the upper third.
        const float depth = std::pow(random.Unit(), 1.6f);
        const float y = horizon * depth;
        // Cubing keeps most stars small within 0.45 to 1.75; only draws above about 0.885, roughly
        // one star in nine, pass the 1.35 needed to twinkle.
        const float size = 0.45f + 1.3f * std::pow(random.Unit(), 3.0f);
        const float alpha = brightness * (0.35f + 0.65f * random.Unit()) * (1.0f - 0.65f * depth);
        const Rgba tint = WithAlpha(tints[random.Next() % 4], alpha);
        canvas.Fill(Around(x, y, size, size), [=](float px, float py) { return CircleDistance(px, py, x, y, size); },
                    tint, 1.2f, BlendMode::Screen);
        if (size > 1.35f) {
            // The brightest stars twinkle: a faint halo and a small cross.
            Glow(canvas, x, y, 7.0f, tint, 0.35f * alpha);
            for (const auto& [dx, dy] : {std::pair{6.0f, 0.0f}, std::pair{0.0f, 6.0f}}) {
                const Point a{x - dx, y - dy}, b{x + dx, y + dy};
                canvas.Fill(Around(x, y, 7, 7), [=](float px, float py) { return SegmentDistance(px, py, a, b, 0.3f); },
                            WithAlpha(tint, alpha * 0.6f), 1.0f, BlendMode::Screen);
            }
        }
    }
}

void Glow(Canvas& canvas, float cx, float cy, float radius, const Rgba& colour, float strength)
{
    canvas.Fill(
        Around(cx, cy, radius, radius), [=](float x, float y) { return CircleDistance(x, y, cx, cy, radius); },
        [=](float x, float y) {
            // Squared below, the falloff is a quarter of `strength` halfway out and zero at the
            // rim, so the circle shows no edge. The radius must not be zero.
            const float f = 1.0f - Clamp01(Length(x - cx, y - cy) / radius);
            return WithAlpha(colour, strength * f * f);
        },
        1.0f, BlendMode::Screen);
}

void Halo(Canvas& canvas, float cx, float cy, float radius, const Rgba& colour, float strength)
{
    canvas.Fill(Around(cx, cy, radius, radius), [=](float x, float y) { return CircleDistance(x, y, cx, cy, radius); },
                [=](float x, float y) {
                    const float f = 1.0f - Clamp01(Length(x - cx, y - cy) / radius);
                    return WithAlpha(colour, strength * f * f);
                });
}

void Beam(Canvas& canvas, Point origin, float angle, float length, float spread, const Rgba& colour, float strength)
{
    // A unit vector, so the projections in `shape` come out in pixels. Rows count downwards, so an
    // angle of kPi / 2 points down the picture.
    const float dx = std::cos(angle), dy = std::sin(angle);
    const Point far{origin.x + dx * length, origin.y + dy * length};
    // The beam is a wedge; its box must hold the origin and both far corners, which lie this far
    // to either side of the axis.
    const float halfEnd = spread * length + 2.0f;
    const float minX = std::min({origin.x, far.x - std::abs(dy) * halfEnd, far.x + std::abs(dy) * halfEnd});
    const float maxX = std::max({origin.x, far.x - std::abs(dy) * halfEnd, far.x + std::abs(dy) * halfEnd});
    const float minY = std::min({origin.y, far.y - std::abs(dx) * halfEnd, far.y + std::abs(dx) * halfEnd});
    const float maxY = std::max({origin.y, far.y - std::abs(dx) * halfEnd, far.y + std::abs(dx) * halfEnd});
    const Box box{static_cast<int>(minX) - 2, static_cast<int>(minY) - 2, static_cast<int>(maxX) + 3,
                  static_cast<int>(maxY) + 3};
    auto shape = [=](float x, float y, float& along, float& across) {
        along = (x - origin.x) * dx + (y - origin.y) * dy;
        across = std::abs(-(x - origin.x) * dy + (y - origin.y) * dx);
    };
    canvas.Fill(
        box,
        [=](float x, float y) {
            float along = 0, across = 0;
            shape(x, y, along, across);
            // Only the sign matters here, as the colour fades to nothing at the sides and far end.
            // The test on `along` also keeps the base of the power below from going negative
            // inside the beam.
            return (along > 0 && along < length && across < spread * along + 2.0f) ? -1.0f : 1.0f;
        },
        [=](float x, float y) {
            float along = 0, across = 0;
            shape(x, y, along, across);
            const float fade = std::pow(1.0f - along / length, 1.4f);
            const float edge = 1.0f - Clamp01(across / (spread * along + 2.0f));
            return WithAlpha(colour, strength * fade * edge * edge);
        },
        1.0f, BlendMode::Screen);
}

void WaterGlints(Canvas& canvas, Random& random, float centreX, float top, float bottom, float width, int count,
                 const Rgba& colour, float strength)
{
    for (int i = 0; i < count; ++i) {
        // Depth stands in for perspective: glints near `top` gather within a quarter of `width`
        // and are 1.2 to 8.8 pixels in half length, those near `bottom` spread over all of it and
        // reach about 30.
        const float depth = random.Unit();
        const float y = top + (bottom - top) * depth;
        const float x = centreX + random.Range(-1.0f, 1.0f) * width * (0.25f + 0.75f * depth);
        const float half = random.Range(3.0f, 22.0f) * (0.4f + depth);
        const float thick = 0.6f + 1.1f * depth;
        const float alpha = strength * random.Range(0.3f, 1.0f);
        const Point a{x - half, y}, b{x + half, y};
        canvas.Fill(Around(x, y, half, thick), [=](float px, float py) { return SegmentDistance(px, py, a, b, thick); },
                    WithAlpha(colour, alpha), 1.5f, BlendMode::Screen);
    }
}

void Cloud(Canvas& canvas, float cx, float cy, float width, float height, const Rgba& body, const Rgba& light)
{
    const float w = width * 0.5f, h = height * 0.5f;
    auto distance = [=](float x, float y) {
        // A wide, low base first, then three puffs melted into it at the left, the middle and the
        // right.
        float d = EllipseDistance(x, y, cx, cy + h * 0.3f, w, h * 0.55f);
        d = SmoothUnion(d, EllipseDistance(x, y, cx - w * 0.35f, cy, w * 0.45f, h * 0.7f), h * 0.4f);
        d = SmoothUnion(d, EllipseDistance(x, y, cx + w * 0.2f, cy - h * 0.25f, w * 0.4f, h * 0.85f), h * 0.4f);
        d = SmoothUnion(d, EllipseDistance(x, y, cx + w * 0.6f, cy + h * 0.1f, w * 0.3f, h * 0.55f), h * 0.4f);
        return d;
    };
    // The top of the middle puff, 0.25 + 0.85 half heights above the centre; the light colour
    // starts here and has turned into `body` 0.7 half heights below the centre.
    const float top = cy - h * 1.1f;
    canvas.Fill(Around(cx, cy, w * 1.05f, h * 1.2f, 10.0f), distance,
                [=](float, float y) { return Mix(light, body, Clamp01((y - top) / (height * 0.9f))); },
                std::max(4.0f, height * 0.18f));
}

void Silhouette(Canvas& canvas, float x0, float x1, const std::function<float(float)>& height, const Rgba& colour,
                float softness)
{
    float top = static_cast<float>(canvas.Height());
    // Sampled every second pixel, so a narrow peak can fall between samples; the three spare rows
    // in the box leave room for it.
    for (float x = x0; x <= x1; x += 2.0f)
        top = std::min(top, height(x));
    const Box box{static_cast<int>(x0), static_cast<int>(top) - 3, static_cast<int>(x1) + 1, canvas.Height()};
    // This is the vertical gap to the curve, not the true distance, so the soft edge looks thinner
    // on steep slopes.
    canvas.Fill(box, [&](float x, float y) { return height(x) - y; }, colour, softness);
}

void Grass(Canvas& canvas, Random& random, float x0, float x1, const std::function<float(float)>& ground, int count,
           float tallest, const Rgba& colour)
{
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(x0, x1);
        // Roots sit up to 6 pixels below the curve, so the tufts do not line up along it.
        const float base = ground(x) + random.Range(0.0f, 6.0f);
        const int blades = 3 + static_cast<int>(random.Next() % 3);
        for (int k = 0; k < blades; ++k) {
            const float tall = tallest * random.Range(0.4f, 1.0f);
            const float lean = random.Range(-0.5f, 0.5f) * tall;
            const Point a{x + random.Range(-3.0f, 3.0f), base};
            const Point tip{a.x + lean, base - tall};
            // The control point has a fifth of the lean at 0.6 of the height, so a blade rises
            // almost straight and bends near its tip.
            const std::vector<Point> blade = CurvePoints(a, {a.x + lean * 0.2f, base - tall * 0.6f}, tip, 8);
            const float thick = random.Range(0.7f, 1.4f);
            canvas.Fill(Around(a.x + lean * 0.5f, base - tall * 0.5f, std::abs(lean) * 0.5f + 3, tall * 0.5f + 3),
                        [&](float px, float py) { return PolylineDistance(px, py, blade, thick); }, colour, 1.0f);
        }
    }
}

void SepiaGrade(Canvas& canvas, Random& random)
{
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgba& p = canvas.At(x, y);
            const float g = 0.30f * p.r + 0.59f * p.g + 0.11f * p.b;
            // Lifts black to 0.10 and holds white at 0.94, for a faded print.
            const float lifted = 0.10f + 0.84f * g;
            const Rgba sepia{lifted * 1.12f + 0.04f, lifted * 0.94f + 0.01f, lifted * 0.70f - 0.02f, p.a};
            // One draw per pixel, added equally to all three channels, so the grain changes
            // brightness by at most 0.0175 and does not speckle in colour. The clamp is needed
            // even without it: white gives a red of about 1.09.
            const float grain = (random.Unit() - 0.5f) * 0.035f;
            p = sepia;
            p.r = Clamp01(p.r + grain);
            p.g = Clamp01(p.g + grain);
            p.b = Clamp01(p.b + grain);
        }
    }
    Vignette(canvas, 0.42f);
}

void Vignette(Canvas& canvas, float strength)
{
    const float cx = static_cast<float>(canvas.Width()) * 0.5f, cy = static_cast<float>(canvas.Height()) * 0.5f;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Scaled by the half sizes, so the shading is an ellipse that fits the picture: 1 at
            // the middle of each side, about 1.41 in the corners, just short of the 1.45 where it
            // is full. Alpha stays as it was.
            const float d = Length((static_cast<float>(x) - cx) / cx, (static_cast<float>(y) - cy) / cy);
            const float k = 1.0f - strength * SmoothStep(0.55f, 1.45f, d);
            Rgba& p = canvas.At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
    }
}

} // namespace zav::art
