// The maker's brand logo shown first at start-up: a ring of light around a
// lighthouse on a night-blue ground. The engine's plate follows it.
#include "JapaneseText.h"
#include "Lighthouse.h"
#include "Pictures.h"

namespace zav::demoart {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

Canvas PaintBrandLogo()
{
    Canvas canvas(kWidth, kHeight, Hex(0x0B1730));
    const float cx = kWidth * 0.5f;
    const float cy = kHeight * 0.45f;
    const auto ring = [&](float x, float y) { return Outline(CircleDistance(x, y, cx, cy, 170), 10); };
    canvas.Fill(Around(cx, cy, 200, 200, 30), ring, Hex(0xFFE6AE), 6.0f);
    const Point lamp = Tower(canvas, {cx, cy + 120}, 200, 34, 20, true);
    LighthouseLight(canvas, lamp, 1.0f, 150);
    DrawRequiredText(canvas, "岬工房", cx, kHeight * 0.86f, 48, Hex(0xFFE6AE));
    return canvas;
}

} // namespace zav::demoart
