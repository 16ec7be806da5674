// The message window's decorations: the frame under the text, the plate
// behind the speaker's name, the two prompt icons and the two cell tiles.
#include "ScreenPictures.h"
#include "Palette.h"
#include "Scenery.h"

namespace zav::art {

namespace {

constexpr int kIconSize = 24;
constexpr int kIconCells = 8;

// A four-pointed star, `r` from the middle to a point.
float SparkleDistance(float x, float y, float cx, float cy, float r, float turn)
{
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        const float a = turn + static_cast<float>(i) * kPi / 4;
        const float len = i % 2 == 0 ? r : r * 0.32f;
        star.push_back({cx + len * std::cos(a), cy + len * std::sin(a)});
    }
    return PolygonDistance(x, y, star);
}

// A strip of square cells, cell k drawn by `cell(canvas, k, top)`.
template <class Cell>
Canvas IconStrip(Cell cell)
{
    Canvas strip(kIconSize, kIconSize * kIconCells);
    for (int k = 0; k < kIconCells; ++k)
        cell(strip, k, static_cast<float>(k * kIconSize));
    return strip;
}

} // namespace

Canvas PaintWindowFrame()
{
    Canvas canvas(1280, 288);
    constexpr float cx = 640, cy = 190, hw = 546, hh = 90, radius = 18;
    auto box = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, radius); };
    // A faint shadow around the box, then the box itself.
    canvas.Fill(Around(cx, cy, hw + 12, hh + 12), [&](float x, float y) { return box(x, y) - 6.0f; },
                Hex(0x000000, 0.35f), 14.0f);
    // The box is opaque: the player's window opacity setting decides how much
    // of the scene shows through it.
    canvas.Fill(Around(cx, cy, hw, hh), box,
                [=](float, float y) { return Mix(kNight, kDeepNight, Clamp01((y - cy + hh) / (2 * hh))); });
    // Light along the top edge inside, and a scatter of tiny stars low on the right.
    canvas.Fill(Around(cx, cy, hw, hh), [&](float x, float y) { return Intersect(box(x, y), y - (cy - hh + 30)); },
                [=](float, float y) { return WithAlpha(Hex(0x6A72B8), 0.25f * (1.0f - Clamp01((y - cy + hh) / 30.0f))); });
    Random random(0xF4A3E);
    for (int i = 0; i < 40; ++i) {
        const float x = random.Range(860, 1170), y = random.Range(cy + 10, cy + hh - 8), r = random.Range(0.5f, 1.3f);
        canvas.Fill(Around(x, y, r, r), [=](float px, float py) { return CircleDistance(px, py, x, y, r); },
                    WithAlpha(kCream, random.Range(0.15f, 0.5f) * SmoothStep(860, 1170, x)), 1.2f);
    }
    // A double border in cream.
    canvas.Fill(Around(cx, cy, hw, hh), [&](float x, float y) { return Outline(box(x, y) + 5.0f, 2.0f); },
                WithAlpha(kCream, 0.85f));
    canvas.Fill(Around(cx, cy, hw, hh), [&](float x, float y) { return Outline(box(x, y) + 10.0f, 1.0f); },
                WithAlpha(kCream, 0.3f));
    // The name plate belongs to the frame art too, so that the speaker's name
    // always sits on it: it straddles the top edge at (222, 63).
    canvas.Composite(PaintNamePlate(), 222, 63);
    // Small sparkles at the four corners.
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const float x = cx + sx * (hw - 5), y = cy + sy * (hh - 5);
            canvas.Fill(Around(x, y, 10, 10), [=](float px, float py) { return SparkleDistance(px, py, x, y, 9, 0); },
                        kCream, 1.0f);
        }
    }
    return canvas;
}

Canvas PaintNamePlate()
{
    Canvas canvas(176, 96);
    auto plate = [](float x, float y) { return RoundedBoxDistance(x, y, 80, 51, 74, 22, 22); };
    canvas.Fill(Around(80, 54, 80, 28), [&](float x, float y) { return plate(x, y - 3) - 2.0f; }, Hex(0x000000, 0.35f), 6.0f);
    canvas.Fill(Around(80, 51, 74, 22), plate, [](float x, float) { return Mix(kCoral, kAmber, Clamp01((x - 6) / 148.0f)); });
    canvas.Fill(Around(80, 51, 74, 22), [&](float x, float y) { return Intersect(plate(x, y), y - 40.0f); },
                [](float, float y) { return WithAlpha(Hex(0xFFFFFF), 0.25f * (1.0f - Clamp01((y - 29) / 11.0f))); });
    canvas.Fill(Around(80, 51, 74, 22), [&](float x, float y) { return Outline(plate(x, y) + 1.5f, 2.0f); },
                WithAlpha(Hex(0xFFF4E0), 0.95f));
    canvas.Fill(Around(150, 51, 8, 8), [](float x, float y) { return SparkleDistance(x, y, 150, 51, 7, 0); },
                Hex(0xFFF4E0), 1.0f);
    return canvas;
}

Canvas PaintLinePromptIcon()
{
    // A small arrow bobbing up and down.
    return IconStrip([](Canvas& strip, int k, float top) {
        const float bob = 3.0f * std::sin(static_cast<float>(k) * 2 * kPi / kIconCells);
        const float cy = top + 11 + bob;
        const std::vector<Point> arrow{{5, cy - 4}, {19, cy - 4}, {12, cy + 5}};
        Halo(strip, 12, cy, 11, Hex(0xFFE4A0), 0.45f);
        strip.Fill({0, static_cast<int>(top), kIconSize, static_cast<int>(top) + kIconSize},
                   [&](float x, float y) { return PolygonDistance(x, y, arrow) - 1.0f; }, kCream);
    });
}

Canvas PaintPagePromptIcon()
{
    // A star that turns and breathes.
    return IconStrip([](Canvas& strip, int k, float top) {
        const float phase = static_cast<float>(k) * 2 * kPi / kIconCells;
        const float r = 8.0f + 2.0f * std::sin(phase);
        const float cy = top + 12;
        Halo(strip, 12, cy, 12, Hex(0xFFE4A0), 0.4f + 0.2f * std::sin(phase));
        strip.Fill({0, static_cast<int>(top), kIconSize, static_cast<int>(top) + kIconSize},
                   [&](float x, float y) { return SparkleDistance(x, y, 12, cy, r, phase / 4); }, Hex(0xFFF6DA));
    });
}

Canvas PaintMessageCell() { return Canvas(32, 32, Mix(kNight, kDeepNight, 0.5f)); }

Canvas PaintNameCell() { return Canvas(32, 32, Mix(kCoral, kAmber, 0.5f)); }

} // namespace zav::art
