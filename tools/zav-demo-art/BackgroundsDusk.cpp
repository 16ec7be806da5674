// The evening pictures: the slope down to the sea where the story opens, the
// beach and the shopping street of the two routes, and the sepia summer day
// of the flashback.
#include "Lighthouse.h"
#include "Pictures.h"
#include "Scenery.h"

namespace zav::demoart {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A box across the full width for shapes bounded only by rows. The extra pixels leave room for
// soft edges, and the lower bound gets one more because boxes end before their last coordinate:
// 430 to 720 becomes 428 to 723.
Box WholeRows(float top, float bottom) { return {0, static_cast<int>(top) - 2, kWidth, static_cast<int>(bottom) + 3}; }

// A four-cornered patch (any quadrilateral) in one colour.
void Quad(Canvas& canvas, const std::vector<Point>& corners, const Rgba& colour, float softness = 1.0f)
{
    // The bounds start inside out, so the first corner replaces all four of them. An empty corner
    // list would leave them that way, so callers pass real corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    canvas.Fill({static_cast<int>(x0) - 2, static_cast<int>(y0) - 2, static_cast<int>(x1) + 3, static_cast<int>(y1) + 3},
                [&](float x, float y) { return PolygonDistance(x, y, corners); }, colour, softness);
}

// A wooden utility pole with its cross-arm; returns the top of the pole.
Point UtilityPole(Canvas& canvas, float x, float foot, float height, float thick, const Rgba& colour)
{
    // `thick` is the full width of the pole, so the distance takes half of it. y grows downwards,
    // which is why the height is subtracted from the foot.
    const Point a{x, foot}, b{x, foot - height};
    canvas.Fill(Around(x, foot - height * 0.5f, thick, height * 0.5f),
                [=](float px, float py) { return SegmentDistance(px, py, a, b, thick * 0.5f); }, colour);
    // The arm reaches five thicknesses to either side and sits at 93 percent of the height. With
    // foot 735, height 640 and thickness 16, that is y 139.8 and 80 pixels each way.
    const float armY = foot - height * 0.93f;
    const Point l{x - thick * 5, armY}, r{x + thick * 5, armY};
    canvas.Fill(Around(x, armY, thick * 5.5f, thick),
                [=](float px, float py) { return SegmentDistance(px, py, l, r, thick * 0.3f); }, colour);
    // The wires are hung from this point, the middle of the cross-arm.
    return {x, armY};
}

// A sagging wire between two points.
void Wire(Canvas& canvas, Point a, Point b, float sag, const Rgba& colour)
{
    // The control point lies twice the sag below the middle, because a quadratic curve only goes
    // halfway to it. The fill box below relies on this when it adds just one sag to the lower end;
    // a deeper curve would be cut off.
    const std::vector<Point> wire = CurvePoints(a, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + sag * 2}, b, 30);
    canvas.Fill({static_cast<int>(std::min(a.x, b.x)) - 2, static_cast<int>(std::min(a.y, b.y)) - 2,
                 static_cast<int>(std::max(a.x, b.x)) + 3, static_cast<int>(std::max(a.y, b.y) + sag) + 3},
                [&](float x, float y) { return PolylineDistance(x, y, wire, 0.6f); }, colour);
}

// A house seen from the side of the road: wall, roof and a lit window.
void House(Canvas& canvas, float x, float ground, float width, float height, const Rgba& wall, const Rgba& roof,
           bool lit)
{
    // All parts scale with the width and height given, so the same house can be drawn at any
    // distance. `x` is the left edge of the wall, not its middle.
    Quad(canvas, {{x, ground}, {x + width, ground}, {x + width, ground - height}, {x, ground - height}}, wall);
    const float eave = width * 0.12f;
    // The roof overhangs the wall by 12 percent of the width on both sides and narrows to a ridge
    // between 30 and 62 percent, a little left of centre.
    Quad(canvas, {{x - eave, ground - height}, {x + width + eave, ground - height},
                  {x + width * 0.62f, ground - height - width * 0.34f}, {x + width * 0.3f, ground - height - width * 0.34f}},
         roof);
    if (lit) {
        const float wx = x + width * 0.3f, wy = ground - height * 0.55f;
        canvas.Fill(Around(wx, wy, width * 0.12f, height * 0.16f),
                    [=](float px, float py) { return RoundedBoxDistance(px, py, wx, wy, width * 0.11f, height * 0.15f, 1.5f); },
                    Hex(0xFFD890));
        // The glow comes after the wall and the window so that it spills over both.
        Glow(canvas, wx, wy, width * 0.5f, Hex(0xFFB060), 0.35f);
    }
}

// A paper lantern hanging at (x, y), `size` pixels tall, with its glow.
void Lantern(Canvas& canvas, float x, float y, float size, const Rgba& colour)
{
    const float rx = size * 0.36f, ry = size * 0.5f;
    // The glow is painted first and stays behind the paper; the other way round it would wash out
    // the shading of the body.
    Glow(canvas, x, y, size * 2.2f, Hex(0xFF9A50), 0.45f);
    canvas.Fill(Around(x, y, rx, ry), [=](float px, float py) { return EllipseDistance(px, py, x, y, rx, ry); },
                [=](float px, float py) {
                    // Runs from 0 in the middle to 1 at the rim. The inner fifth keeps the pale
                    // flame colour, and from there it turns into the lantern's own colour.
                    const float edge = Clamp01(Length((px - x) / rx, (py - y) / ry));
                    return Mix(Hex(0xFFE6A8), colour, SmoothStep(0.2f, 1.0f, edge));
                });
    // One dark cap at the top and one at the bottom, centred on the ends of the ellipse, so they
    // cover its tips.
    for (const float cap : {-ry, ry}) {
        const float cy = y + cap;
        canvas.Fill(Around(x, cy, rx * 0.6f, size * 0.07f),
                    [=](float px, float py) { return RoundedBoxDistance(px, py, x, cy, rx * 0.55f, size * 0.06f, 1.0f); },
                    Hex(0x2A1A20));
    }
}

} // namespace

// Paints from back to front straight into the pixels: sky, sun, cape, sea, hillside, houses, road,
// bank, poles, bush. There is no depth, so moving a call changes what hides what.
Canvas PaintSlopeBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x5107E);
    constexpr float horizon = 340.0f;
    // The sky runs one row past the horizon, where the sea gradient starts, so that no black line
    // from the empty canvas shows between them.
    VerticalGradient(canvas, 0, static_cast<int>(horizon) + 1,
                     {{0.0f, Hex(0x3A3C8A)}, {0.35f, Hex(0x9A5C9C)}, {0.68f, Hex(0xEE8A6E)}, {0.9f, Hex(0xFFC486)}, {1.0f, Hex(0xFFDA9C)}});
    Cloud(canvas, 300, 90, 360, 56, Hex(0xC0709A, 0.6f), Hex(0xFFC0A8, 0.7f));
    Cloud(canvas, 760, 150, 300, 40, Hex(0xD07890, 0.55f), Hex(0xFFD0A8, 0.7f));
    Cloud(canvas, 1120, 70, 380, 60, Hex(0xB06898, 0.55f), Hex(0xFFB8A8, 0.65f));
    Cloud(canvas, 520, 240, 240, 26, Hex(0xF09888, 0.5f), Hex(0xFFE0B0, 0.7f));
    Glow(canvas, 900, 318, 420, Hex(0xFF9A60), 0.35f);
    Glow(canvas, 900, 318, 130, Hex(0xFFE4A8), 0.6f);
    // The sun is a disc of radius 38 reaching down to y 356. The sea is painted over it from y
    // 340, which hides the lowest 16 pixels and makes it look half set.
    canvas.Fill(Around(900, 318, 40, 40), [](float x, float y) { return CircleDistance(x, y, 900, 318, 38); },
                Hex(0xFFF4D6), 1.5f);
    // The cape far away on the left, its lighthouse not lit yet.
    Silhouette(canvas, 0, 330, [](float x) { return horizon + 2 - 22.0f * (1.0f - SmoothStep(120.0f, 330.0f, x)); },
               Hex(0x5A4068), 1.2f);
    // The foot at y 321 matches the outline of the cape, which is also about 321 at x 150.
    // Changing one means changing the other.
    Tower(canvas, {150, horizon - 19}, 34, 5, 3.5f, false);
    VerticalGradient(canvas, static_cast<int>(horizon), kHeight,
                     {{0.0f, Hex(0xF4A47C)}, {0.15f, Hex(0xBA7A92)}, {0.5f, Hex(0x5A4C8A)}, {1.0f, Hex(0x4A3C78)}});
    WaterGlints(canvas, random, 900, horizon + 3, 520, 80, 170, Hex(0xFFE8B8), 0.6f);
    // The town's hillside, falling from the left down to the shore.
    Silhouette(canvas, 0, kWidth, [](float x) { return x < 700.0f ? 436.0f + (700.0f - x) * 0.24f : 436.0f + (x - 700.0f) * 3.0f; },
               Hex(0x3E2C4C), 1.2f);
    // Houses stepping down towards the sea on the left.
    const Rgba wall = Hex(0x4C3456), roof = Hex(0x2E2040);
    // The houses climb down in size and up the picture with `t`: the first stands at x 20, ground
    // 610 and is 150 wide, the last at x 540, ground 410 and is 70 wide. Walls also get lighter
    // with distance, and every second house has its window lit.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const float x = 20.0f + t * 520.0f, ground = 610.0f - t * 200.0f;
        const float w = 150.0f - t * 80.0f;
        House(canvas, x, ground, w, w * 0.7f, Mix(wall, Hex(0x7A5068), t * 0.5f), roof, i % 2 == 0);
    }
    // The road down the slope, with its centre line.
    Quad(canvas, {{330, 722}, {1090, 722}, {720, 430}, {650, 430}}, Hex(0x5E4868));
    // The sky's light on the road, strongest at the far end and gone at the bottom edge. The
    // distance is negative between the two road edges, which are worked out per row to follow the
    // road's sides.
    canvas.Fill(WholeRows(430, 720), [](float x, float y) {
        const float t = (y - 430.0f) / 290.0f;
        const float left = 650.0f + (330.0f - 650.0f) * t, right = 720.0f + (1090.0f - 720.0f) * t;
        return std::max(left - x, x - right);
    }, [](float, float y) { return WithAlpha(Hex(0xE08A7A), 0.35f * (1.0f - (y - 430.0f) / 290.0f)); });
    // The power of 1.6 crowds the dashes towards the far end: the second starts near y 443, the
    // last near y 657. Length and width grow with `t0` too, and the centre moves from 685 to 710
    // because the road's middle does.
    for (int i = 0; i < 7; ++i) {
        const float t0 = std::pow(static_cast<float>(i) / 7.0f, 1.6f), t1 = t0 + 0.04f + 0.05f * t0;
        const float y0 = 430.0f + 290.0f * t0, y1 = 430.0f + 290.0f * t1;
        const float x0 = 685.0f + 25.0f * t0, x1 = 685.0f + 25.0f * t1;
        const float w0 = 1.0f + 5.0f * t0, w1 = 1.0f + 5.0f * t1;
        Quad(canvas, {{x0 - w0, y0}, {x0 + w0, y0}, {x1 + w1, y1}, {x1 - w1, y1}}, Hex(0xF4E4D0, 0.85f));
    }
    // The bank on the right with its guard rail.
    Silhouette(canvas, 760, kWidth, [](float x) { return 440.0f + (x - 760.0f) * 0.45f - 40.0f * SmoothStep(900, 1280, x); },
               Hex(0x3C2C48), 1.2f);
    // Uses the same outline as the bank above, so the blades stand on its edge; keep the two
    // formulas equal.
    Grass(canvas, random, 770, kWidth, [](float x) { return 440.0f + (x - 760.0f) * 0.45f - 40.0f * SmoothStep(900, 1280, x); },
          90, 18, Hex(0x2E2038));
    // Rail posts, spaced wider as they come nearer by the power of 1.5. They grow from 10 to 50
    // pixels tall while their half-width goes from 0.8 to 3.
    for (int i = 0; i < 9; ++i) {
        const float t = std::pow(static_cast<float>(i) / 8.0f, 1.5f);
        const float x = 740.0f + 420.0f * t, y = 452.0f + 260.0f * t, h = 10.0f + 40.0f * t;
        const Point a{x, y}, b{x, y - h};
        canvas.Fill(Around(x, y - h * 0.5f, 4, h * 0.5f + 2),
                    [=](float px, float py) { return SegmentDistance(px, py, a, b, 0.8f + 2.2f * t); }, Hex(0xE8D8D8));
    }
    // The rail is a single widening patch, drawn after the posts so that it crosses in front of
    // them.
    Quad(canvas, {{738, 443}, {742, 443}, {1180, 680}, {1160, 690}}, Hex(0xF0E2E0), 1.0f);
    // Utility poles and their wires across the sky.
    const Rgba pole = Hex(0x2A2034);
    // Three poles of falling height and thickness give the depth. Their returned points carry the
    // wires, so moving a pole takes its wires along.
    const Point p1 = UtilityPole(canvas, 250, 735, 640, 16, pole);
    const Point p2 = UtilityPole(canvas, 470, 565, 330, 9, pole);
    const Point p3 = UtilityPole(canvas, 585, 478, 175, 5, pole);
    // Two wires per span. Their spacing shrinks with distance, from 10 pixels at the first pole to
    // 6 at the second and 3 at the third. The x offsets of 70, 40 and 22 stay within the arms,
    // which reach 80, 45 and 25.
    for (const float dy : {0.0f, 10.0f}) {
        Wire(canvas, {p1.x - 80, p1.y + dy}, {p1.x - 60, p1.y + dy}, 2, pole);
        Wire(canvas, {p1.x + 70, p1.y + dy}, {p2.x + 40, p2.y + dy * 0.6f}, 26, pole);
        Wire(canvas, {p2.x + 40, p2.y + dy * 0.6f}, {p3.x + 22, p3.y + dy * 0.3f}, 9, pole);
        // Ends at x -10, outside the picture, so the wire seems to go on to a pole nearer the
        // viewer.
        Wire(canvas, {p1.x - 70, p1.y + dy}, {-10, p1.y + 60 + dy}, 20, pole);
    }
    // A dark bush in the near corner frames the view.
    canvas.Fill({0, 560, 360, kHeight}, [](float x, float y) {
        // The smooth union melts the two ellipses into one outline, where a plain union would
        // leave a sharp notch between them.
        return SmoothUnion(EllipseDistance(x, y, 60, 720, 220, 120), EllipseDistance(x, y, 250, 740, 120, 80), 30);
    }, Hex(0x22182C), 2.0f);
    // Comes last so that the corners darken over everything painted before.
    Vignette(canvas, 0.25f);
    return canvas;
}

Canvas PaintBeachBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0xBEAC4);
    constexpr float horizon = 330.0f;
    VerticalGradient(canvas, 0, static_cast<int>(horizon) + 1,
                     {{0.0f, Hex(0x4A58A4)}, {0.45f, Hex(0xA07CC2)}, {0.8f, Hex(0xF0A6B6)}, {1.0f, Hex(0xFFD4AC)}});
    // Five thin clouds step down to the right, from (150, 60) to (1190, 240), alternating between
    // 18 and 22 in height.
    for (int i = 0; i < 5; ++i) {
        const float y = 60.0f + 45.0f * static_cast<float>(i);
        Cloud(canvas, 150.0f + 260.0f * static_cast<float>(i), y, 420, 18 + 4.0f * static_cast<float>(i % 2),
              Hex(0xE49AB8, 0.45f), Hex(0xFFD8C0, 0.55f));
    }
    Glow(canvas, 640, horizon, 520, Hex(0xFFB088), 0.38f);
    // The cape with the lighthouse, far off on the right.
    Silhouette(canvas, 900, kWidth, [](float x) { return horizon + 2 - 30.0f * SmoothStep(930.0f, 1120.0f, x); },
               Hex(0x5C4C7E), 1.2f);
    // The tower stands at y 302, where the cape's outline has levelled off. It is drawn unlit, so
    // the small glow on the returned lamp point is the only light it shows.
    const Point lamp = Tower(canvas, {1150, horizon - 28}, 46, 6, 4, false);
    Glow(canvas, lamp.x, lamp.y, 26, Hex(0xFFF0C8), 0.5f);
    // The sea goes on to row 640, well below the shoreline, which stays between 507 and 583. The
    // sand covers the rest, so no gap can open at the water's edge.
    VerticalGradient(canvas, static_cast<int>(horizon), 640,
                     {{0.0f, Hex(0xEAAAB2)}, {0.22f, Hex(0xAA8AC0)}, {0.8f, Hex(0x5A72B2)}, {1.0f, Hex(0x50689E)}});
    WaterGlints(canvas, random, 640, horizon + 3, 520, 240, 160, Hex(0xFFE6D0), 0.45f);
    // Long low waves rolling in.
    for (int i = 0; i < 7; ++i) {
        // The rows spread out towards the viewer: 380, 404, 432 and so on to 584, with steps
        // growing from 24 to 44 pixels.
        const float y = 380.0f + 22.0f * static_cast<float>(i) + 2.0f * static_cast<float>(i * i);
        // Drawn once per wave, outside the lambda, so that all pixels of a wave agree on its
        // shape. The glass below uses the same generator, so an extra draw here would move every
        // piece of it.
        const float phase = random.Range(0, 6.28f);
        canvas.Fill(WholeRows(y - 4, y + 4), [=](float x, float py) {
            const float gap = std::sin(x * 0.011f + phase) + 0.6f * std::sin(x * 0.031f + phase * 2);
            // Where the two sines add up to less than -0.3 the pixel counts as outside, which
            // breaks the crest into uneven stretches. Elsewhere the line sways by 2 pixels and
            // thickens with each row, still within the 4 allowed by the fill box.
            return gap < -0.3f ? 1.0f : std::abs(py - y - 2.0f * std::sin(x * 0.02f + phase)) - 0.8f - 0.1f * static_cast<float>(i);
        }, Hex(0xFFF0F0, 0.35f + 0.05f * static_cast<float>(i)), 1.5f);
    }
    // The sand with its wet edge and a line of foam.
    auto shore = [](float x) { return 545.0f + 28.0f * std::sin(x * 0.004f + 1.0f) + 10.0f * std::sin(x * 0.013f); };
    Silhouette(canvas, 0, kWidth, shore, Hex(0xC29C9E), 2.0f);
    // The dry sand begins 22 pixels below the same shoreline, and the strip left between the two
    // is the wet edge.
    Silhouette(canvas, 0, kWidth, [&](float x) { return shore(x) + 22.0f; }, Hex(0xE2C0AE), 3.0f);
    // A constant distance of -1 puts every pixel inside, so the colour function alone decides. The
    // shade starts at y 580 and reaches an opacity of about 0.52 at the bottom of the picture.
    canvas.Fill(WholeRows(560, kHeight), [](float, float) { return -1.0f; },
                [](float, float y) { return WithAlpha(Hex(0xB48A7E), 0.6f * SmoothStep(580.0f, 760.0f, y)); });
    // The foam follows the shoreline too and has to come after both layers of sand, which would
    // cover its lower half.
    canvas.Fill(WholeRows(505, 590), [&](float x, float y) { return std::abs(y - shore(x) - 1.0f) - 1.6f; },
                Hex(0xFFFFFF, 0.8f), 2.5f);
    // Bits of sea glass catching the last light, and a piece of driftwood.
    const Rgba glass[] = {Hex(0x8EE0D0), Hex(0xB8F0A8), Hex(0xF0D090), Hex(0xA8C8F8)};
    for (int i = 0; i < 18; ++i) {
        const float x = random.Range(40, 1240), y = random.Range(600, 710);
        const float r = random.Range(3.0f, 6.0f);
        canvas.Fill(Around(x, y, r * 1.4f, r), [=](float px, float py) { return EllipseDistance(px, py, x, y, r * 1.4f, r); },
                    WithAlpha(glass[i % 4], 0.85f), 1.2f);
        Glow(canvas, x - r * 0.4f, y - r * 0.4f, r * 2.5f, Hex(0xFFFFFF), 0.5f);
    }
    const std::vector<Point> log = CurvePoints({130, 672}, {300, 640}, {470, 660}, 24);
    // The shading depends on the picture's y, light at 640 and dark from 670, so moving the log
    // means moving these numbers and the box as well.
    canvas.Fill({100, 620, 500, 700}, [&](float x, float y) { return PolylineDistance(x, y, log, 13); },
                [](float, float y) { return Mix(Hex(0x9A7468), Hex(0x5E4446), Clamp01((y - 640.0f) / 30.0f)); });
    Vignette(canvas, 0.25f);
    return canvas;
}

Canvas PaintStreetBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x57EE7);
    // The strip of evening sky between the roofs.
    VerticalGradient(canvas, 0, 420, {{0.0f, Hex(0x4A4488)}, {0.6f, Hex(0xC47A8C)}, {1.0f, Hex(0xF4A67C)}});
    Cloud(canvas, 640, 120, 360, 40, Hex(0xC07898, 0.5f), Hex(0xFFC8B0, 0.6f));
    // Far end of the street.
    for (int i = 0; i < 5; ++i) {
        const float x = 560.0f + 32.0f * static_cast<float>(i);
        // The heights are 60, 85, 110, 60 and 85. Even the lowest house reaches up to y 412, above
        // the end of the sky at 420, so the canvas does not show through. Each is 34 wide at steps
        // of 32 and overlaps the next.
        const float h = 60.0f + 25.0f * static_cast<float>((i * 7) % 3);
        Quad(canvas, {{x, 472}, {x + 34, 472}, {x + 34, 472 - h}, {x, 472 - h}}, Hex(0x5E4460));
        Quad(canvas, {{x + 8, 452}, {x + 22, 452}, {x + 22, 440}, {x + 8, 440}}, Hex(0xFFD090, 0.8f));
    }
    // The two rows of shops in perspective towards (640, 400).
    constexpr float farTop = 320.0f, farBottom = 472.0f;
    for (const int side : {-1, 1}) {
        const float nearX = side < 0 ? 0.0f : 1280.0f, farX = side < 0 ? 560.0f : 720.0f;
        // Maps a place on the shop wall to the picture: `t` goes from the near end to the far end,
        // `v` from the eaves down to the pavement. On the left wall, at(0.5, 0.5) gives (280,
        // 393). Anything drawn through it gets the perspective for free.
        auto at = [&](float t, float v) {
            const float x = nearX + (farX - nearX) * t;
            const float top = 60.0f + (farTop - 60.0f) * t, bottom = 720.0f + (farBottom - 720.0f) * t;
            return Point{x, top + (bottom - top) * v};
        };
        Quad(canvas, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, Hex(0x4A3048));
        float t0 = 0.0f;
        for (int shop = 0; shop < 6; ++shop) {
            // Each shop takes 42 percent of the wall that is left, so the fronts end at 0.42,
            // 0.66, 0.80 and so on up to 0.96 and never pass the far end.
            const float t1 = t0 + (1.0f - t0) * 0.42f;
            const float tm0 = t0 + (t1 - t0) * 0.06f, tm1 = t1 - (t1 - t0) * 0.06f;
            // Shop front full of light, a signboard and an awning above it.
            Quad(canvas, {at(tm0, 0.55f), at(tm1, 0.55f), at(tm1, 0.98f), at(tm0, 0.98f)},
                 Mix(Hex(0xFFD49A), Hex(0xF0A070), static_cast<float>(shop % 2) * 0.5f));
            for (int pane = 1; pane < 3; ++pane) {
                const float tp = tm0 + (tm1 - tm0) * static_cast<float>(pane) / 3.0f;
                // The bars between the panes get thinner with distance, on top of the narrowing
                // that `at` already brings.
                const float half = 0.004f * (1.0f - tp);
                Quad(canvas, {at(tp - half, 0.55f), at(tp + half, 0.55f), at(tp + half, 0.98f), at(tp - half, 0.98f)},
                     Hex(0x5A3A48));
            }
            Quad(canvas, {at(tm0, 0.55f), at(tm1, 0.55f), at(tm1, 0.6f), at(tm0, 0.6f)}, Hex(0xC06A50, 0.8f));
            const Rgba signs[] = {Hex(0x3C6A8A), Hex(0x9A3A3A), Hex(0x4A7A4A), Hex(0x8A6A2A)};
            // The right side is shifted by one colour, so that shops facing each other have
            // different signs.
            Quad(canvas, {at(tm0, 0.28f), at(tm1, 0.28f), at(tm1, 0.42f), at(tm0, 0.42f)}, signs[(shop + (side > 0)) % 4]);
            Quad(canvas, {at(tm0, 0.46f), at(tm1, 0.46f), at(tm1, 0.53f), at(tm0, 0.53f)}, Hex(0xE8E0D8));
            const Point glow = at((tm0 + tm1) * 0.5f, 0.75f);
            // The radius shrinks from 200 at the nearest shop to about 50 at the sixth.
            Glow(canvas, glow.x, glow.y, 200.0f * (1.0f - t0 * 0.8f), Hex(0xFFB070), 0.30f);
            t0 = t1;
        }
    }
    // The street itself, catching the light of the shops.
    Quad(canvas, {{0, 722}, {1280, 722}, {720, 472}, {560, 472}}, Hex(0x5A4050));
    // Screen blending only brightens the paving, as light would. The two edges follow the street
    // from 560 and 720 at the far end to the full width at the bottom.
    canvas.Fill(WholeRows(472, 720), [](float x, float y) {
        const float t = (y - 472.0f) / 248.0f;
        return std::max(560.0f * (1.0f - t) - x, x - (720.0f + 560.0f * t));
    }, [](float, float y) { return WithAlpha(Hex(0xF0A078), 0.35f * (1.0f - (y - 472.0f) / 248.0f)); },
                1.0f, BlendMode::Screen);
    // Strings of lanterns across the street.
    const Rgba reds[] = {Hex(0xE04A3A), Hex(0xF07A3A), Hex(0xE85A4A)};
    for (int row = 0; row < 3; ++row) {
        // Depth along the walls, as in `at`: 0.12, 0.42 and 0.72. The first string starts at (67,
        // 127) on the left wall and ends at its mirror image on the right.
        const float t = 0.12f + 0.3f * static_cast<float>(row);
        const float scale = 1.0f - t * 0.85f;
        const Point a{560.0f * t, 60.0f + (farTop - 60.0f) * t + 40.0f * scale};
        const Point b{1280.0f - 560.0f * t, a.y};
        const float sag = 70.0f * scale;
        Wire(canvas, a, b, sag, Hex(0x2A1A24));
        // The same curve that Wire draws, in fewer points, so the lanterns hang on the wire. If
        // one changes, the other has to follow.
        const std::vector<Point> line = CurvePoints(a, {(a.x + b.x) * 0.5f, a.y + sag * 2}, b, 10);
        // Leaves out both end points, which lie on the walls. A lantern is 40 tall before scaling,
        // so the offset of 22 puts its top just under the wire.
        for (size_t i = 1; i + 1 < line.size(); ++i)
            Lantern(canvas, line[i].x, line[i].y + 22.0f * scale, 40.0f * scale, reds[(i + static_cast<size_t>(row)) % 3]);
    }
    for (int i = 0; i < 60; ++i) {
        // Warm reflections on the paving.
        const float x = random.Range(200, 1080), y = random.Range(560, 710);
        Glow(canvas, x, y, random.Range(10, 30), Hex(0xFFB080), 0.12f);
    }
    Vignette(canvas, 0.3f);
    return canvas;
}

// Painted in full daylight colours first and turned to sepia in one go at the end, so the colours
// here are not those of the finished picture.
Canvas PaintMemoryBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x3E3024);
    constexpr float horizon = 420.0f;
    VerticalGradient(canvas, 0, static_cast<int>(horizon) + 1,
                     {{0.0f, Hex(0x3C7AD0)}, {0.7f, Hex(0x8EC0EE)}, {1.0f, Hex(0xD8ECF8)}});
    Cloud(canvas, 260, 200, 420, 150, Hex(0xD8E4F0), Hex(0xFFFFFF));
    Cloud(canvas, 1000, 150, 360, 110, Hex(0xD0DCEC), Hex(0xFFFFFF));
    Cloud(canvas, 640, 330, 300, 60, Hex(0xDCE6F2), Hex(0xFFFFFF));
    VerticalGradient(canvas, static_cast<int>(horizon), 600, {{0.0f, Hex(0x6AA8D8)}, {1.0f, Hex(0x2E6EA8)}});
    WaterGlints(canvas, random, 400, horizon + 3, 600, 400, 160, Hex(0xFFFFFF), 0.5f);
    // A low hill with its top in the middle, at about y 471, where the tower is set down at 470.
    // The outline stays above row 527, so the field covers the end of the sea at 600.
    auto field = [](float x) { return 520.0f - 50.0f * std::exp(-((x - 640.0f) * (x - 640.0f)) / 120000.0f) + 6.0f * std::sin(x * 0.02f); };
    Silhouette(canvas, 0, kWidth, field, Hex(0x5E9A4E), 1.5f);
    canvas.Fill(WholeRows(440, kHeight), [](float, float) { return -1.0f; },
                [](float, float y) { return WithAlpha(Hex(0x2E5E2A), 0.7f * SmoothStep(460.0f, 760.0f, y)); });
    Tower(canvas, {640, 470}, 330, 54, 34, true);
    // The grass comes after the tower so that blades can overlap its foot.
    Grass(canvas, random, 0, kWidth, field, 240, 30, Hex(0x3E7A36));
    Grass(canvas, random, 0, kWidth, [](float x) { return 690.0f + 8.0f * std::sin(x * 0.03f); }, 160, 44, Hex(0x2A5426));
    // A few summer flowers in the grass.
    for (int i = 0; i < 40; ++i) {
        const float x = random.Range(0, 1280), y = random.Range(560, 715), r = random.Range(2.5f, 5.0f);
        canvas.Fill(Around(x, y, r, r), [=](float px, float py) { return CircleDistance(px, py, x, y, r); }, Hex(0xFFF6E0), 1.2f);
    }
    // Must stay behind all other painting; anything added after it would keep its own colours.
    SepiaGrade(canvas, random);
    return canvas;
}

} // namespace zav::demoart
