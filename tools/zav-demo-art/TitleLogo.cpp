// The title's emblem: a ring of light around a small lighthouse, and the
// game's name in Latin capitals drawn as fine strokes.
#include "Lighthouse.h"
#include "Pictures.h"

#include <map>

namespace zav::demoart {

namespace {

constexpr int kLogoWidth = 720;
constexpr int kLogoHeight = 300;
const Rgba kGold = Hex(0xFFE6AE);

// A letter as strokes in a box one unit high; `width` is its advance.
struct Letter {
    float width;
    std::vector<std::vector<Point>> strokes;
};

// Built on the first call and kept. It holds just the letters the logo needs and the space;
// looking up another character with at() throws std::out_of_range, so new text may need new
// letters here.
const std::map<char, Letter>& Letters()
{
    static const std::map<char, Letter> letters = [] {
        std::map<char, Letter> m;
        m['A'] = {0.62f, {{{0, 1}, {0.31f, 0}, {0.62f, 1}}, {{0.13f, 0.64f}, {0.49f, 0.64f}}}};
        m['K'] = {0.56f, {{{0, 0}, {0, 1}}, {{0.54f, 0}, {0, 0.6f}}, {{0.19f, 0.42f}, {0.58f, 1}}}};
        // The R's stem and bowl are one stroke: up the stem, along the top, round a half circle
        // from (0.3, 0) to (0.3, 0.52), and back to the stem.
        std::vector<Point> r{{0, 1}, {0, 0}, {0.3f, 0}};
        for (const Point& p : ArcPoints(0.3f, 0.26f, 0.26f, 0.26f, -kPi / 2, kPi / 2, 12))
            r.push_back(p);
        r.push_back({0, 0.52f});
        m['R'] = {0.58f, {r, {{0.28f, 0.52f}, {0.58f, 1}}}};
        m['I'] = {0.0f, {{{0, 0}, {0, 1}}}};
        m['N'] = {0.58f, {{{0, 1}, {0, 0}, {0.58f, 1}, {0.58f, 0}}}};
        m['O'] = {0.7f, {ArcPoints(0.35f, 0.5f, 0.35f, 0.5f, 0, 2 * kPi, 40)}};
        m['M'] = {0.74f, {{{0, 1}, {0, 0}, {0.37f, 0.72f}, {0.74f, 0}, {0.74f, 1}}}};
        // The upper arc runs anticlockwise from the right over the top and ends at (0.29, 0.5).
        // The lower arc starts at that same point and turns the other way, so the two join into
        // one smooth S.
        std::vector<Point> s = ArcPoints(0.29f, 0.25f, 0.27f, 0.25f, -0.55f, -kPi * 1.5f, 20);
        for (const Point& p : ArcPoints(0.29f, 0.75f, 0.29f, 0.25f, -kPi / 2, kPi * 0.82f, 20))
            s.push_back(p);
        m['S'] = {0.58f, {s}};
        m[' '] = {0.3f, {}};
        return m;
    }();
    return letters;
}

// Draws `text` centred on `centreX` with its top at `top`, letters `height` tall.
void StrokeText(Canvas& canvas, std::string_view text, float centreX, float top, float height, float tracking,
                float weight, const Rgba& colour)
{
    float total = 0;
    for (const char c : text)
        total += Letters().at(c).width * height + tracking;
    // Each letter added tracking after itself; dropping the last one centres the visible text. The
    // logo's name comes to about 384 pixels, from x = 168 to 552.
    total -= tracking;
    float x = centreX - total * 0.5f;
    for (const char c : text) {
        const Letter& letter = Letters().at(c);
        for (const auto& stroke : letter.strokes) {
            std::vector<Point> placed;
            for (const Point& p : stroke)
                placed.push_back({x + p.x * height, top + p.y * height});
            // The margin leaves room for the glow, which reaches past the letter's box by the
            // stroke's radius plus 2.5 pixels and its soft edge.
            const Box box{static_cast<int>(x) - 6, static_cast<int>(top) - 6,
                          static_cast<int>(x + letter.width * height) + 7, static_cast<int>(top + height) + 7};
            // A soft glow under each stroke, then the stroke itself.
            canvas.Fill(box, [&](float px, float py) { return PolylineDistance(px, py, placed, weight + 2.5f); },
                        WithAlpha(colour, 0.25f), 5.0f);
            canvas.Fill(box, [&](float px, float py) { return PolylineDistance(px, py, placed, weight); }, colour, 1.0f);
        }
        x += letter.width * height + tracking;
    }
}

} // namespace

// Layers are painted back to front. Light is laid on with Halo, since Glow would not show on the
// transparent parts of the canvas.
Canvas PaintTitleLogo()
{
    Canvas canvas(kLogoWidth, kLogoHeight);
    constexpr float cx = kLogoWidth / 2.0f, cy = 112;
    // The ring of light, with a glow inside it.
    Halo(canvas, cx, cy, 120, kGold, 0.35f);
    // A band 3 pixels wide centred on radius 78, so from 76.5 to 79.5. The land below is cut off
    // at radius 77 to end within this ring.
    canvas.Fill(Around(cx, cy, 84, 84), [=](float x, float y) { return Outline(CircleDistance(x, y, cx, cy, 78), 3.0f); },
                kGold, 1.2f);
    canvas.Fill(Around(cx, cy, 92, 92), [=](float x, float y) { return Outline(CircleDistance(x, y, cx, cy, 88), 1.2f); },
                WithAlpha(kGold, 0.6f), 1.2f);
    // The lighthouse on a sliver of land, sending its beams sideways.
    canvas.Fill(Around(cx, cy + 62, 60, 12),
                [=](float x, float y) { return Intersect(EllipseDistance(x, y, cx, cy + 74, 62, 18), CircleDistance(x, y, cx, cy, 77)); },
                Hex(0x2A2E52));
    // The foot stands 4 pixels below the land's crest at cy + 56, so no gap shows. The tower comes
    // before the beams because they start from the lamp position it returns.
    const Point lamp = Tower(canvas, {cx, cy + 60}, 96, 13, 8.5f, false);
    for (const float side : {-1.0f, 1.0f}) {
        // A triangle with its tip at the lamp, ending 300 pixels away between 26 above and 12
        // below it, so the beam tilts slightly upwards. Its colour fades to nothing over the same
        // 300 pixels.
        const std::vector<Point> beam{{lamp.x, lamp.y}, {lamp.x + side * 300, lamp.y - 26}, {lamp.x + side * 300, lamp.y + 12}};
        canvas.Fill({0, static_cast<int>(lamp.y) - 40, kLogoWidth, static_cast<int>(lamp.y) + 30},
                    [&](float x, float y) { return PolygonDistance(x, y, beam); },
                    [&](float x, float) { return WithAlpha(kGold, 0.5f * (1.0f - Clamp01(std::abs(x - lamp.x) / 300.0f))); },
                    2.0f);
    }
    Halo(canvas, lamp.x, lamp.y, 30, Hex(0xFFF6DA), 0.9f);
    // The name, and a fine rule with a star under it.
    StrokeText(canvas, "AKARI NO MISAKI", cx, 224, 34, 11, 1.6f, Hex(0xFFF2D6));
    for (const float side : {-1.0f, 1.0f}) {
        // Each half starts 16 pixels from the centre, leaving a gap for the star, whose points
        // reach 8.
        const Point a{cx + side * 16, 280}, b{cx + side * 200, 280};
        canvas.Fill({0, 274, kLogoWidth, 287}, [&](float x, float y) { return SegmentDistance(x, y, a, b, 0.8f); },
                    [&](float x, float) { return WithAlpha(kGold, 0.8f * (1.0f - Clamp01(std::abs(x - cx) / 200.0f))); });
    }
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // Eight corners, 45 degrees apart, alternate between the two radii, giving four long
        // points along the axes with notches between them.
        const float r = i % 2 == 0 ? 8.0f : 2.6f;
        star.push_back({cx + r * std::cos(a), 280 + r * std::sin(a)});
    }
    canvas.Fill(Around(cx, 280, 9, 9), [&](float x, float y) { return PolygonDistance(x, y, star); }, kGold);
    return canvas;
}

} // namespace zav::demoart
