// The town map on the notice board at the foot of the cape, and the two
// signpost buttons the player picks a way up with. The map leaves a dark
// slot at the top for the engine's gauge (the lighthouse's light warming
// up): 380x12 at (450, 68).
#include "Lighthouse.h"
#include "Pictures.h"
#include "Random.h"
#include "Scenery.h"
#include "Shapes.h"

namespace zav::demoart {

namespace {

constexpr Rgba kPaper = Hex(0xE8DCC0);
constexpr Rgba kPaperEdge = Hex(0xC9B48C);
constexpr Rgba kSea = Hex(0x7FA6B8);
constexpr Rgba kLand = Hex(0xDCCBA0);
constexpr Rgba kInk = Hex(0x5A4632);
constexpr Rgba kRoad = Hex(0xB0845A);

// The coastline: land above it, the sea below and to the left.
float Coast(float x)
{
    return 470.0f - 120.0f * std::sin(x / 1280.0f * kPi) + 18.0f * std::sin(x / 61.0f);
}

void PaintBoard(Canvas& canvas)
{
    // The wooden board behind the paper.
    VerticalGradient(canvas, 0, 720, {{0.0f, Hex(0x4A3322)}, {1.0f, Hex(0x2E1F14)}});
    const Box paper = {40, 30, 1240, 700};
    canvas.Fill(paper, [](float x, float y) { return RoundedBoxDistance(x, y, 640, 365, 598, 333, 12); },
                [](float x, float y) {
                    const float edge = std::min({x - 42.0f, 1238.0f - x, y - 32.0f, 698.0f - y});
                    return Mix(kPaperEdge, kPaper, Clamp01(edge / 60.0f));
                });
}

void PaintLand(Canvas& canvas)
{
    canvas.Fill({42, 32, 1238, 698}, [](float x, float y) { return y - Coast(x); }, kLand, 2.0f);
    canvas.Fill({42, 32, 1238, 698}, [](float x, float y) { return Outline(y - Coast(x), 3.0f); }, kInk, 1.5f);
    canvas.Fill({42, 32, 1238, 698}, [](float x, float y) { return Coast(x) - y; }, WithAlpha(kSea, 0.85f), 2.0f);
    Random random(23);
    for (int i = 0; i < 40; ++i) {
        const float x = 60.0f + random.Unit() * 1160.0f;
        const float y = Coast(x) + 30.0f + random.Unit() * 180.0f;
        if (y > 690.0f)
            continue;
        canvas.Fill(Around(x, y, 16, 4), [=](float px, float py) {
            return Outline(SegmentDistance(px, py, {x - 12, y}, {x + 12, y}, 0.0f), 2.0f);
        }, WithAlpha(Hex(0xF0F4F4), 0.7f));
    }
}

void PaintRoads(Canvas& canvas)
{
    // From the town on the left: the harbour steps along the water, and the
    // hill path through the fields, both up to the cape on the right.
    const std::vector<Point> harbour = {{120, 300}, {300, 360}, {520, 380}, {760, 330}, {960, 230}, {1080, 150}};
    const std::vector<Point> hill = {{120, 300}, {300, 220}, {520, 170}, {760, 160}, {960, 150}, {1080, 150}};
    for (const auto* road : {&harbour, &hill}) {
        canvas.Fill(canvas.Bounds(), [road](float x, float y) { return PolylineDistance(x, y, *road, 5.0f); },
                    kRoad, 1.5f);
    }
    // The town: a cluster of little roofs.
    for (int i = 0; i < 7; ++i) {
        const float x = 80.0f + static_cast<float>(i % 4) * 26.0f;
        const float y = 270.0f + static_cast<float>(i / 4) * 30.0f;
        canvas.Fill(Around(x, y, 11, 10), [=](float px, float py) {
            return PolygonDistance(px, py, {{x - 10, y}, {x, y - 9}, {x + 10, y}, {x + 10, y + 9}, {x - 10, y + 9}});
        }, kInk);
    }
    Tower(canvas, {1090, 150}, 90, 10, 6, false, false);
}

void PaintGaugeSlot(Canvas& canvas)
{
    // A dark slot with a little lamp at its left; the engine fills the gauge in it.
    canvas.Fill({420, 54, 850, 92}, [](float x, float y) { return RoundedBoxDistance(x, y, 635, 73, 212, 17, 8); },
                Hex(0x3A2A1C));
    canvas.Fill({444, 64, 836, 84}, [](float x, float y) { return RoundedBoxDistance(x, y, 640, 74, 191, 7, 2); },
                Hex(0x15100A));
    canvas.Fill(Around(430, 73, 8, 8), [](float x, float y) { return CircleDistance(x, y, 430, 73, 6); },
                Hex(0xFFD36A));
}

// One signpost cell: a painted board pointing right; `lift` lightens it
// (pointed at), `pressed` darkens it and moves it down two pixels.
Canvas SignCell(const Rgba& paint, float lift, bool pressed)
{
    Canvas cell(240, 80);
    const float dy = pressed ? 2.0f : 0.0f;
    const std::vector<Point> board = {{12, 14 + dy}, {200, 14 + dy}, {232, 40 + dy}, {200, 66 + dy}, {12, 66 + dy}};
    const Rgba wood = Mix(paint, Hex(0xE8C890), lift * 0.45f);
    const Rgba shade = pressed ? Hex(0x3E2614) : wood;
    cell.Fill(cell.Bounds(), [&](float x, float y) { return PolygonDistance(x, y, board); },
              [&](float, float y) { return Mix(shade, Hex(0x2E1C10), Clamp01((y - 20.0f) / 80.0f)); }, 1.5f);
    cell.Fill(cell.Bounds(), [&](float x, float y) { return Outline(PolygonDistance(x, y, board), 3.0f); },
              lift > 0.0f ? Hex(0xFFD36A) : Hex(0x24160C), 1.5f);
    return cell;
}

// The three cells of a sign button: normal, pointed at, pressed.
Canvas SignButton(const Rgba& paint)
{
    Canvas strip(240, 240);
    strip.PasteAt(SignCell(paint, 0.0f, false), 0);
    strip.PasteAt(SignCell(paint, 1.0f, false), 80);
    strip.PasteAt(SignCell(paint, 0.3f, true), 160);
    return strip;
}

} // namespace

Canvas PaintTownMap()
{
    Canvas canvas(1280, 720);
    PaintBoard(canvas);
    PaintLand(canvas);
    PaintRoads(canvas);
    PaintGaugeSlot(canvas);
    Vignette(canvas, 0.35f);
    return canvas;
}

Canvas PaintHarbourSign() { return SignButton(Hex(0x2F5E6E)); }
Canvas PaintHillSign() { return SignButton(Hex(0x4E6B2C)); }

} // namespace zav::demoart
