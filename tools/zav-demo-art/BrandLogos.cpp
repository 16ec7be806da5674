// The two brand-logo pictures shown at start-up: the maker's emblem (a
// ring of light around a lighthouse on a night-blue ground), then the
// engine's plate (its name on white with a line of sea below).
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

Canvas PaintBrandLogoEngine()
{
    Canvas canvas(kWidth, kHeight, Hex(0xF6F4EE));
    const float cx = kWidth * 0.5f;
    canvas.Wash([](float, float y) {
        return WithAlpha(Hex(0x3C78B4), SmoothStep(kHeight * 0.62f, kHeight * 0.66f, y) * 0.85f);
    });
    DrawRequiredText(canvas, "ZAV エンジン", cx, kHeight * 0.48f, 72, Hex(0x1B2B44));
    return canvas;
}

} // namespace zav::demoart
