/*
 * Paints a lighthouse in two independent steps. Tower builds the building upwards from its foot
 * and returns the centre of the lantern room; LighthouseLight lays beams and glows around a given
 * lamp point, for which that result fits. Within Tower later parts cover earlier ones, and most
 * details are sized in a unit taken from the tower's top width.
 */
#include "Lighthouse.h"

namespace zav::demoart {

// The lit room of a lighthouse with its light: glows and two beams.
void LighthouseLight(Canvas& canvas, Point lamp, float scale, float beamLength)
{
    const Rgba warm = Hex(0xFFEBB0);
    // The two beams point almost opposite ways, the second shorter and fainter. Scale affects only
    // the glows, so a caller has to fit beamLength to the tower itself.
    Beam(canvas, lamp, kPi + 0.10f, beamLength, 0.085f, warm, 0.42f);
    Beam(canvas, lamp, -0.07f, beamLength * 0.45f, 0.10f, warm, 0.30f);
    // A wide, faint halo goes down first and a small, almost opaque core on top of it.
    Glow(canvas, lamp.x, lamp.y, 260.0f * scale, Hex(0xFFDF9A), 0.40f);
    Glow(canvas, lamp.x, lamp.y, 70.0f * scale, Hex(0xFFF6D8), 0.95f);
}

// A white tapered tower with its gallery, lantern room and dome. `base` is
// the middle of its foot; the tower's own lamp lights its top side. Returns
// the middle of the lantern room, where the light is.
Point Tower(Canvas& canvas, Point base, float height, float footHalf, float topHalf, bool detailed, bool lit)
{
    // Rows count downwards, so the top has the smaller y.
    const float top = base.y - height;
    const std::vector<Point> body{{base.x - footHalf, base.y}, {base.x + footHalf, base.y},
                                  {base.x + topHalf, top}, {base.x - topHalf, top}};
    canvas.Fill(Around(base.x, base.y - height * 0.5f, footHalf, height * 0.5f),
                [&](float x, float y) { return PolygonDistance(x, y, body); },
                [&](float x, float y) {
                    // Moonlight from the left, the lamp's light from above.
                    const float across = Clamp01((x - (base.x - footHalf)) / (2 * footHalf));
                    // This runs from 0 at the top to 1 at the foot. There the face colour moves
                    // 0.8 * 0.6 = 0.48 of the way to dark blue, so the wall is brightest near the
                    // lamp.
                    const float down = Clamp01((y - top) / height);
                    const Rgba face = Mix(Hex(0xDCE0F2), Hex(0x6E769E), SmoothStep(0.2f, 1.0f, across));
                    const Rgba shaded = Mix(face, Mix(face, Hex(0x2A3058), 0.6f), SmoothStep(0.0f, 1.0f, down) * 0.8f);
                    return lit ? shaded : Mix(shaded, Hex(0x20264A), 0.45f);
                });
    // One unit is a pixel when topHalf is 42. At topHalf 21 it is half a pixel, and the lantern
    // room shrinks from 60 to 30 pixels in height.
    const float unit = topHalf / 42.0f;
    const float galleryY = top - 4 * unit;
    if (detailed) {
        // A door and three small windows climbing the tower.
        canvas.Fill(Around(base.x, base.y - 30 * unit, 16 * unit, 30 * unit),
                    [=](float x, float y) {
                        return RoundedBoxDistance(x, y, base.x, base.y - 26 * unit, 14 * unit, 26 * unit, 12 * unit);
                    },
                    Hex(0x2A2E4A));
        // The windows sit at 0.30, 0.52 and 0.74 of the height and step left, right, left of the
        // middle.
        for (int i = 0; i < 3; ++i) {
            const float wy = base.y - height * (0.3f + 0.22f * static_cast<float>(i));
            const float wx = base.x + (i % 2 == 0 ? -8.0f : 8.0f) * unit;
            canvas.Fill(Around(wx, wy, 6 * unit, 12 * unit),
                        [=](float x, float y) { return RoundedBoxDistance(x, y, wx, wy, 5 * unit, 10 * unit, 4 * unit); },
                        lit ? Hex(0xFFE2A0, 0.9f) : Hex(0x2A2E4A));
        }
    }
    // Lantern room: glass full of light, with dark mullions.
    const float roomY = galleryY - 36 * unit;
    // The room's centre lies 40 units above the wall's top and the room extends 30 units either
    // way, leaving 10 units below it for the gallery.
    const float roomHalf = topHalf * 0.8f;
    canvas.Fill(Around(base.x, roomY, roomHalf, 30 * unit),
                [=](float x, float y) { return RoundedBoxDistance(x, y, base.x, roomY, roomHalf, 30 * unit, 3 * unit); },
                [=](float, float y) {
                    const float t = Clamp01((y - roomY + 30 * unit) / (60 * unit));
                    return lit ? Mix(Hex(0xFFFBEA), Hex(0xFFE08A), t) : Mix(Hex(0x4A5272), Hex(0x232842), t);
                });
    // Three bars stand at the middle and at 0.55 of the half width on either side, painted after
    // the glass so that they show against it.
    for (int i = -1; i <= 1; ++i) {
        const float mx = base.x + static_cast<float>(i) * roomHalf * 0.55f;
        const Point a{mx, roomY - 30 * unit}, b{mx, roomY + 30 * unit};
        canvas.Fill(Around(mx, roomY, 3, 31 * unit),
                    [=](float x, float y) { return SegmentDistance(x, y, a, b, 1.4f * unit); }, Hex(0x5A4A3A, 0.8f));
    }
    // Dome and finial.
    const float domeY = roomY - 30 * unit;
    canvas.Fill(Around(base.x, domeY - 12 * unit, roomHalf * 1.15f, 24 * unit),
                [=](float x, float y) {
                    // The cut keeps the upper half of the ellipse and one pixel more, so that the
                    // dome overlaps the room's top edge and leaves no gap.
                    return Intersect(EllipseDistance(x, y, base.x, domeY, roomHalf * 1.12f, 26 * unit), y - domeY - 1);
                },
                [=](float x, float) { return Mix(Hex(0x8A3440), Hex(0x4A1A26), Clamp01((x - base.x + roomHalf) / (2 * roomHalf))); });
    // The finial starts exactly at the dome's peak, 26 units above its base, and rises 14 more.
    const Point finialA{base.x, domeY - 26 * unit}, finialB{base.x, domeY - 40 * unit};
    canvas.Fill(Around(base.x, domeY - 33 * unit, 4, 9 * unit),
                [=](float x, float y) { return SegmentDistance(x, y, finialA, finialB, 1.6f * unit); }, Hex(0x4A1A26));
    // Gallery with its railing, in front of the lantern room.
    canvas.Fill(Around(base.x, galleryY, topHalf * 1.5f, 5 * unit),
                [=](float x, float y) {
                    return RoundedBoxDistance(x, y, base.x, galleryY, topHalf * 1.45f, 4 * unit, 2 * unit);
                },
                Hex(0x252842));
    // Thirteen posts stand 0.23 of topHalf apart. The outermost reach 1.38, just within the rail's
    // 1.42 and the gallery floor's 1.45, so changing the spacing means checking all three.
    for (int i = -6; i <= 6; ++i) {
        const float rx = base.x + static_cast<float>(i) * topHalf * 0.23f;
        const Point a{rx, galleryY - 18 * unit}, b{rx, galleryY};
        canvas.Fill(Around(rx, galleryY - 9 * unit, 2, 10 * unit),
                    [=](float x, float y) { return SegmentDistance(x, y, a, b, 0.9f * unit); }, Hex(0x252842));
    }
    const Point railA{base.x - topHalf * 1.42f, galleryY - 18 * unit}, railB{base.x + topHalf * 1.42f, galleryY - 18 * unit};
    canvas.Fill(Around(base.x, galleryY - 18 * unit, topHalf * 1.5f, 3),
                [=](float x, float y) { return SegmentDistance(x, y, railA, railB, 1.2f * unit); }, Hex(0x252842));
    // This is the room's centre, not the top of the tower, so light placed here shines from the
    // glass.
    return {base.x, roomY};
}

} // namespace zav::demoart
