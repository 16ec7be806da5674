// The two night pictures: the title's view of the cape across the bay, and
// the foot of the lighthouse on the story's last night.
#include "Lighthouse.h"
#include "Pictures.h"
#include "Scenery.h"

namespace zav::demoart {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

Canvas PaintTitleBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x7171);
    constexpr float horizon = 470.0f;
    VerticalGradient(canvas, 0, static_cast<int>(horizon),
                     {{0.0f, Hex(0x080C26)}, {0.45f, Hex(0x18204E)}, {0.78f, Hex(0x3A3572)}, {1.0f, Hex(0x74507E)}});
    Stars(canvas, random, 340, horizon - 20.0f, 0.95f);
    // A thin crescent moon.
    canvas.Fill(Around(250, 130, 40, 40),
                [](float x, float y) {
                    return Subtract(CircleDistance(x, y, 250, 130, 38), CircleDistance(x, y, 266, 120, 33));
                },
                Hex(0xFFF4D2), 1.3f);
    Glow(canvas, 250, 130, 170, Hex(0xBFC8FF), 0.22f);
    VerticalGradient(canvas, static_cast<int>(horizon), kHeight,
                     {{0.0f, Hex(0x2C3370)}, {0.35f, Hex(0x161D4A)}, {1.0f, Hex(0x070A1E)}});
    Glow(canvas, 640, horizon, 700, Hex(0x8A6A9A), 0.18f);
    WaterGlints(canvas, random, 250, horizon + 6, kHeight, 70, 120, Hex(0xDDE2FF), 0.45f);
    WaterGlints(canvas, random, 760, horizon + 4, horizon + 90, 260, 70, Hex(0xFFE8B0), 0.30f);
    // The cape across the bay, the lighthouse on its tip.
    Silhouette(canvas, 760, kWidth, [](float x) {
        // A cliff coming in from the lower right, rising to the cape's top.
        const float shore = 750.0f - 272.0f * SmoothStep(760.0f, 880.0f, x);
        const float rise = SmoothStep(820.0f, 980.0f, x);
        return shore - rise * 86.0f + 4.0f * std::sin(x * 0.05f) * rise;
    }, Hex(0x0A0C1E), 1.2f);
    const Point lamp = Tower(canvas, {1062, 392}, 118, 15, 10, false);
    LighthouseLight(canvas, lamp, 0.8f, 1150);
    Vignette(canvas, 0.35f);
    return canvas;
}

namespace {

// The foot of the lighthouse under the stars, its light burning or put out.
Canvas PaintLighthouse(bool lit)
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0x11647);
    constexpr float horizon = 560.0f;
    VerticalGradient(canvas, 0, static_cast<int>(horizon),
                     {{0.0f, Hex(0x050820)}, {0.55f, Hex(0x121848)}, {1.0f, Hex(0x2E2C66)}});
    // The Milky Way: a faint band of light crowded with small stars.
    for (int i = 0; i < 14; ++i) {
        const float t = static_cast<float>(i) / 13.0f;
        Glow(canvas, -80 + t * 1400, 60 + t * 300, 150, Hex(0x9A8CD8), 0.10f);
    }
    for (int i = 0; i < 700; ++i) {
        const float t = random.Unit();
        const float off = (random.Unit() + random.Unit() - 1.0f) * 110.0f;
        const float x = -80 + t * 1400 + off * 0.5f, y = 60 + t * 300 - off;
        const float r = 0.35f + 0.6f * random.Unit();
        canvas.Fill(Around(x, y, r, r), [=](float px, float py) { return CircleDistance(px, py, x, y, r); },
                    Hex(0xE8E8FF, random.Range(0.25f, 0.8f)), 1.2f, BlendMode::Screen);
    }
    Stars(canvas, random, 420, horizon - 30.0f, 1.0f);
    VerticalGradient(canvas, static_cast<int>(horizon), kHeight,
                     {{0.0f, Hex(0x262C62)}, {1.0f, Hex(0x0A0E28)}});
    const Rgba glint = lit ? Hex(0xFFE6B0) : Hex(0xC8D0FF);
    WaterGlints(canvas, random, 200, horizon + 4, kHeight, 200, 90, glint, lit ? 0.35f : 0.18f);
    WaterGlints(canvas, random, 1100, horizon + 4, kHeight, 200, 90, glint, lit ? 0.30f : 0.15f);
    // The headland, rising to the tower on the right.
    auto hill = [](float x) {
        const float peak = std::exp(-((x - 650.0f) * (x - 650.0f)) / 90000.0f);
        return 648.0f - 100.0f * peak + 8.0f * std::sin(x * 0.013f);
    };
    Silhouette(canvas, 0, kWidth, hill, Hex(0x101A30), 1.5f);
    const Point lamp = Tower(canvas, {650, 552}, 372, 66, 42, true, lit);
    if (lit)
        LighthouseLight(canvas, lamp, 1.0f, 1000);
    // Foreground grass, then a darker rise in front of everything.
    Grass(canvas, random, 0, kWidth, hill, 300, 26, Hex(0x0C1628));
    auto front = [](float x) { return 690.0f - 40.0f * std::exp(-((x - 160.0f) * (x - 160.0f)) / 60000.0f) + 6.0f * std::sin(x * 0.02f); };
    Silhouette(canvas, 0, kWidth, front, Hex(0x070C1A), 1.5f);
    Grass(canvas, random, 0, kWidth, front, 160, 34, Hex(0x070C1A));
    Vignette(canvas, 0.30f);
    return canvas;
}

} // namespace

Canvas PaintLighthouseBackground() { return PaintLighthouse(true); }

Canvas PaintLighthouseDarkBackground() { return PaintLighthouse(false); }

} // namespace zav::demoart
