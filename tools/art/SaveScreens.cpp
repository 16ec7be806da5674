// The save and load screens' pictures, in the colours of the night scenes:
// the background (the title's night sky, a frame for the thumbnail on the
// left, the screen's name), and the parts: the slot row as three 560x56
// bars (normal, pointed at, pressed), the ten page tabs and the back button
// in three 48-row strips, and the "NEW" badge of the slot saved last. The
// engine places the rows at (664, 96 + 60k), the tabs at (710 + 48k, 41),
// the back button at (256, 632) and the thumbnail at (43, 157).
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Scenery.h"

#include <string>

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const Rgba kBar = Hex(0x232A5C);

Canvas Background(std::string_view title, bool quickRow)
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x5A5E);
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x080C26)}, {0.5f, Hex(0x161D4A)}, {0.85f, Hex(0x2A2A5E)}, {1.0f, Hex(0x3A3068)}});
    Stars(canvas, random, 260, kHeight - 40.0f, 0.8f);
    Glow(canvas, 320, 314, 420, Hex(0x8A6A9A), 0.16f);
    DrawRequiredText(canvas, title, 160, 88, 44, kCream);
    canvas.Fill({40, 104, 280, 110}, [](float x, float y) { return SegmentDistance(x, y, {48, 107}, {272, 107}, 0.8f); },
                WithAlpha(kGold, 0.8f));
    // The thumbnail's frame; inside it, what shows for a slot without one.
    constexpr float cx = 43 + 280, cy = 157 + 157.5f;
    auto frame = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, 280, 157.5f, 2); };
    canvas.Fill(Around(cx, cy, 292, 170), [&](float x, float y) { return frame(x, y) - 10.0f; },
                Hex(0x000000, 0.4f), 12.0f);
    canvas.Fill(Around(cx, cy, 280, 158), frame, [=](float, float y) {
        return Mix(Hex(0x10143A), Hex(0x1C2150), Clamp01((y - 157) / 315));
    });
    canvas.Fill(Around(cx, cy, 288, 166), [&](float x, float y) { return Outline(frame(x, y) + -6.0f, 1.6f); }, kGold,
                1.2f);
    DrawRequiredText(canvas, "― 記録なし ―", cx, cy + 10, 26, WithAlpha(kCream, 0.55f));
    // The list's backing behind the ten rows and the tabs.
    auto list = [](float x, float y) { return RoundedBoxDistance(x, y, 952, 368, 300, 336, 18); };
    canvas.Fill(Around(952, 368, 300, 336), list, Hex(0x0A0E2A, 0.55f), 2.0f);
    if (quickRow)
        DrawRequiredText(canvas, "クイックセーブ", 120, 526, 20, WithAlpha(kCream, 0.8f));
    Vignette(canvas, 0.3f);
    return canvas;
}

// A pill-shaped button face: normal, pointed at (gold with a glow) or
// pressed (darker gold, one pixel lower).
void Face(Canvas& canvas, float left, float top, float width, float height, int image, float radius)
{
    const float press = image == 2 ? 1.0f : 0.0f;
    const float cx = left + width / 2, cy = top + height / 2 + press;
    const float hw = width / 2 - 4, hh = height / 2 - 5;
    auto shape = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, radius); };
    if (image == 1)
        canvas.Fill(Around(cx, cy, hw + 4, hh + 4), [&](float x, float y) { return shape(x, y) - 2.0f; },
                    WithAlpha(kGold, 0.4f), 5.0f);
    const Rgba fill = image == 0 ? WithAlpha(kBar, 0.88f) : image == 1 ? WithAlpha(Hex(0x5A4A7A), 0.95f)
                                                                        : WithAlpha(Hex(0x3A2E58), 0.95f);
    canvas.Fill(Around(cx, cy, hw, hh), shape, fill);
    canvas.Fill(Around(cx, cy, hw + 1, hh + 1), [&](float x, float y) { return Outline(shape(x, y), 1.4f); },
                image == 0 ? kDarkGold : kGold, 1.2f);
}

Canvas Parts()
{
    Canvas canvas(680, 312);
    for (int image = 0; image < 3; ++image) {
        // The row: a bar with a small lamp where the number begins.
        const float top = static_cast<float>(56 * image);
        Face(canvas, 0, top, 560, 56, image, 10);
        canvas.Fill(Around(30, top + 28, 7, 7), [=](float x, float y) { return CircleDistance(x, y, 30, top + 28, 6); },
                    image == 0 ? kDarkGold : kCream);
        // The tabs and the back button.
        const float strip = static_cast<float>(168 + 48 * image);
        for (int k = 0; k < 10; ++k) {
            Face(canvas, static_cast<float>(48 * k), strip, 48, 48, image, 8);
            DrawRequiredText(canvas, std::to_string(k + 1), 48.0f * k + 24, strip + 31, 18,
                             image == 0 ? kCream : Hex(0xFFF2D6));
        }
        Face(canvas, 480, strip, 128, 48, image, 16);
        DrawRequiredText(canvas, "もどる", 544, strip + 31, 20, image == 0 ? kCream : Hex(0xFFF2D6));
    }
    // The badge of the newest save.
    auto badge = [](float x, float y) { return RoundedBoxDistance(x, y, 644, 184, 32, 13, 13); };
    canvas.Fill(Around(644, 184, 32, 13), badge, kGold);
    DrawRequiredText(canvas, "NEW", 644, 191, 18, kNight);
    return canvas;
}

} // namespace

Canvas PaintSaveBackground() { return Background("セーブ", false); }
Canvas PaintLoadBackground() { return Background("ロード", true); }
Canvas PaintSaveParts() { return Parts(); }
Canvas PaintLoadParts() { return Parts(); }

} // namespace zav::art
