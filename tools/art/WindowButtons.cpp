// The message window's two small buttons, quick save and quick load: pills
// in the window's night blue with a cream edge that sit on the frame's top
// border at the right, as the name plate does at the left. Each is a strip
// of three 88x32 cells: normal, pointed at (lit in the name plate's coral
// and amber), pressed (darker, one pixel lower).
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Shapes.h"

namespace zav::art {

namespace {

constexpr int kCellWidth = 96;
constexpr int kCellHeight = 36;

enum class Look { Normal, PointedAt, Pressed };

void DrawCell(Canvas& strip, std::string_view label, Look look, float top)
{
    constexpr float cx = kCellWidth / 2.0f, hw = 42, hh = 13;
    const float cy = top + kCellHeight / 2.0f + (look == Look::Pressed ? 1.0f : 0.0f);
    auto pill = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, hh); };
    const Box cell = {0, static_cast<int>(top), kCellWidth, static_cast<int>(top) + kCellHeight};
    // A soft shadow below, and a warm glow around the lit pill.
    strip.Fill(cell, [&](float x, float y) { return pill(x, y - 2) - 1.5f; }, Hex(0x000000, 0.35f), 4.0f);
    if (look == Look::PointedAt)
        strip.Fill(cell, [&](float x, float y) { return pill(x, y) - 2.5f; }, WithAlpha(kAmber, 0.5f), 5.0f);
    strip.Fill(cell, pill, [&](float x, float y) {
        const float across = Clamp01((x - cx + hw) / (2 * hw));
        const float down = Clamp01((y - cy + hh) / (2 * hh));
        switch (look) {
        case Look::Normal: return Mix(kNight, kDeepNight, down);
        case Look::PointedAt: return Mix(kCoral, kAmber, across);
        case Look::Pressed: return Mix(Mix(kCoral, kAmber, across), kDeepNight, 0.35f);
        }
        return kNight;
    });
    // Light along the top inside, then the cream edge.
    strip.Fill(cell, [&](float x, float y) { return Intersect(pill(x, y), y - (cy - hh + 8)); },
               [&](float, float y) { return WithAlpha(Hex(0xFFFFFF), 0.18f * (1.0f - Clamp01((y - cy + hh) / 8.0f))); });
    strip.Fill(cell, [&](float x, float y) { return Outline(pill(x, y) + 1.0f, 1.5f); },
               WithAlpha(kCream, look == Look::Normal ? 0.85f : 0.95f));
    DrawRequiredText(strip, label, cx, cy + 6, 16, look == Look::Normal ? kCream : Hex(0xFFF6E6));
}

Canvas WindowButton(std::string_view label)
{
    Canvas strip(kCellWidth, 3 * kCellHeight);
    DrawCell(strip, label, Look::Normal, 0);
    DrawCell(strip, label, Look::PointedAt, kCellHeight);
    DrawCell(strip, label, Look::Pressed, 2 * kCellHeight);
    return strip;
}

} // namespace

Canvas PaintQuickSaveButton() { return WindowButton("Q.SAVE"); }
Canvas PaintQuickLoadButton() { return WindowButton("Q.LOAD"); }

} // namespace zav::art
