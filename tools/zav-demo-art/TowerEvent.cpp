// The tall event picture of the climb: the lighthouse seen from its foot,
// 1280x1200, so that the picture gallery pans it from the rocks up to the
// lantern and the stars.
#include "Lighthouse.h"
#include "Pictures.h"
#include "Scenery.h"

namespace zav::demoart {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1200;

} // namespace

Canvas PaintTowerEvent()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x70E3);
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x040718)}, {0.45f, Hex(0x101646)}, {0.8f, Hex(0x262A62)}, {1.0f, Hex(0x3A3270)}});
    Stars(canvas, random, 900, kHeight - 160.0f, 1.0f);
    Glow(canvas, 640, 1000, 620, Hex(0x8A6A9A), 0.16f);
    // The rocks the tower stands on, and the tower reaching up the picture.
    auto rocks = [](float x) { return 1110.0f - 40.0f * std::exp(-((x - 640.0f) * (x - 640.0f)) / 120000.0f) +
                                      10.0f * std::sin(x * 0.017f); };
    Silhouette(canvas, 0, kWidth, rocks, Hex(0x0E1730), 1.5f);
    const Point lamp = Tower(canvas, {640, 1080}, 700, 170, 96, true);
    LighthouseLight(canvas, lamp, 1.6f, 1400);
    Grass(canvas, random, 0, kWidth, rocks, 260, 40, Hex(0x0A1226));
    Vignette(canvas, 0.25f);
    return canvas;
}

} // namespace zav::demoart
