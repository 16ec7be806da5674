// The status screen's pictures: its two backgrounds (before and after the
// story's end), the parts holding every level of the five gauges and the
// close button, the mask of gauge D's wipe and the sparkle that plays over
// gauges A, B and C. The gauges' places match the screen's image table.
#include "ScreenPictures.h"
#include "Palette.h"
#include "Shapes.h"

#include <cmath>

namespace zav::art {

namespace {

struct Slot {
    int x, y, width, height;
};
constexpr Slot kSlots[] = {
    {102, 398, 64, 56}, {270, 370, 64, 56}, {417, 392, 64, 56}, {687, 263, 80, 176}, {785, 429, 208, 112},
};

const Rgba kGaugeColours[] = {Hex(0xE98A8A), Hex(0x8AC4E9), Hex(0x9BE98A), Hex(0xE9C98A), Hex(0xC08AE9)};

Canvas Background(uint32_t top, uint32_t bottom)
{
    Canvas canvas(1280, 720);
    const Rgba a = Hex(top), b = Hex(bottom);
    canvas.Wash([&](float, float y) { return Mix(a, b, y / 720.0f); });
    for (const Slot& slot : kSlots) {
        const float cx = slot.x + slot.width / 2.0f, cy = slot.y + slot.height / 2.0f;
        const float hw = slot.width / 2.0f + 6, hh = slot.height / 2.0f + 6;
        canvas.Fill(Around(cx, cy, hw, hh),
                    [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, 8); },
                    Hex(0x000000, 0.35f));
    }
    return canvas;
}

// A bar filling `fraction` of a cell, upwards (or rightwards when `across`).
void Bar(Canvas& canvas, int x, int y, int width, int height, float fraction, const Rgba& colour, bool across)
{
    const float fw = across ? (width - 8) * fraction : width - 8.0f;
    const float fh = across ? height - 8.0f : (height - 8) * fraction;
    if (fw <= 0 || fh <= 0)
        return;
    const float cx = x + 4 + fw / 2, cy = across ? y + height / 2.0f : y + height - 4 - fh / 2;
    canvas.Fill(Around(cx, cy, fw / 2, fh / 2),
                [=](float px, float py) { return RoundedBoxDistance(px, py, cx, cy, fw / 2, fh / 2, 4); }, colour);
}

} // namespace

Canvas PaintStatusBackground()
{
    return Background(0x1B2247, 0x3A2B4F);
}

Canvas PaintStatusBackgroundEnded()
{
    return Background(0x3A2B4F, 0x7A4B3A);
}

Canvas PaintStatusParts()
{
    Canvas canvas(1664, 456);
    for (int gauge = 0; gauge < 3; ++gauge)
        for (int k = 0; k <= 5; ++k)
            Bar(canvas, 64 * k, 56 * gauge, 64, 56, k / 5.0f, kGaugeColours[gauge], true);
    for (int k = 0; k <= 13; ++k)
        Bar(canvas, 80 * k, 280, 80, 176, k / 13.0f, kGaugeColours[3], false);
    for (int k = 0; k <= 7; ++k)
        Bar(canvas, 208 * k, 168, 208, 112, k / 7.0f, kGaugeColours[4], true);
    const Rgba states[] = {Hex(0x8A6A3A), Hex(0xC8A060), kCream};
    for (int s = 0; s < 3; ++s) {
        const float cx = 384 + 48, cy = 32 * s + 16.0f;
        canvas.Fill(Around(cx, cy, 46, 14),
                    [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, 46, 14, 10); }, states[s]);
    }
    return canvas;
}

Canvas PaintStatusMask()
{
    // Top rows are darkest, so the wipe runs downwards.
    Canvas canvas(1280, 720);
    canvas.Wash([](float, float y) {
        const float level = y / 720.0f;
        return Rgba{level, level, level, 1.0f};
    });
    return canvas;
}

Canvas PaintStatusSparkle()
{
    // Three 352x400 frames. The screen lays each frame over frame 0 and
    // shows the pair in place of what is beneath, so frame 0 is an opaque
    // glow; frames 1 and 2 are rings of light growing over it.
    Canvas strip(352, 400 * 3);
    const Rgba edge = Hex(0x2A2550), centre = Hex(0xF0D898);
    strip.Fill(Box{0, 0, 352, 400}, [](float, float) { return -1.0f; }, [=](float x, float y) {
        return Mix(centre, edge, Clamp01(Length(x - 176, y - 200) / 200.0f));
    });
    for (int frame = 1; frame < 3; ++frame) {
        const float cx = 176, cy = 400 * frame + 200.0f, r = 30.0f + 40.0f * frame;
        strip.Fill(Around(cx, cy, r + 12, r + 12),
                   [=](float x, float y) { return std::abs(CircleDistance(x, y, cx, cy, r)) - 4; },
                   Hex(0xFFF4C0, 0.8f), 6.0f);
    }
    return strip;
}

} // namespace zav::art
