/*
 * Draws a figure from signed distance shapes in fixed cell coordinates, mirrored about x = 200 by
 * a side factor of -1 or 1. PaintCharacterCell lays the parts on one canvas from back to front;
 * later parts cover earlier ones, so the order of its calls is part of the drawing. A
 * CharacterLook supplies the colours and hair style, while the Expression changes the eyes, brows,
 * blush and mouth. PaintCharacterStrip repeats the cell for the expressions and pastes the results
 * one below another, and the last two functions supply the looks.
 */
#include "Character.h"

#include "Pictures.h"
#include "Shapes.h"

#include <functional>

namespace zav::demoart {

namespace {

using Distance = std::function<float(float, float)>;

// These tones are not part of CharacterLook, so both characters share them.
const Rgba kSkin = Hex(0xFDE7DA);
const Rgba kSkinShade = Hex(0xF1C6B2);
const Rgba kSkinInk = Hex(0xC98E7A);
const Rgba kEyeInk = Hex(0x3A2626);

// The dark end takes the opacity of c, so the mix leaves alpha unchanged; an opaque dark end would
// make a translucent colour more solid.
Rgba Darker(const Rgba& c, float amount) { return Mix(c, Hex(0x1A1020, c.a), amount); }

// Fills here cover the whole cell, so a shape can be moved or enlarged without adjusting a
// bounding box. The price is 256,000 distance calls per fill.
constexpr Box kCell{0, 0, kCharacterWidth, kCharacterCellHeight};

// Fills a shape and lines the inside of its edge, like an inked drawing.
void Inked(Canvas& canvas, const Distance& d, const std::function<Rgba(float, float)>& paint, const Rgba& ink,
           float width = 2.2f)
{
    // The line must come after the paint. Adding half the width moves the line's centre inwards:
    // at 2.2 it runs 1.1 pixels inside the edge, so the ink takes up the outer 2.2 pixels of the
    // shape and the silhouette does not grow.
    canvas.Fill(kCell, d, paint);
    canvas.Fill(kCell, [&](float x, float y) { return Outline(d(x, y) + width * 0.5f, width); }, ink);
}

void Inked(Canvas& canvas, const Distance& d, const Rgba& colour, const Rgba& ink, float width = 2.2f)
{
    Inked(canvas, d, [&](float, float) { return colour; }, ink, width);
}

// The face: a round skull melting into a softer chin.
float FaceDistance(float x, float y)
{
    // The skull circle spans y 122 to 254 and the ellipse reaches down to 280, which sets the
    // chin. The neck and its shadow are placed to suit that height.
    return SmoothUnion(CircleDistance(x, y, 200, 188, 66), EllipseDistance(x, y, 200, 228, 48, 52), 24);
}

float BackHairDistance(const CharacterLook& look, float x, float y)
{
    // The box sets where the hair ends: 250 + 42 puts the bob's lower edge at y 292, just below
    // the chin.
    if (look.hair == HairStyle::Bob)
        return SmoothUnion(EllipseDistance(x, y, 200, 182, 95, 98), RoundedBoxDistance(x, y, 200, 250, 93, 42, 30), 20);
    // Here the box reaches 380 + 190 = 570, behind the torso, because this shape is painted before
    // the body.
    return SmoothUnion(EllipseDistance(x, y, 200, 182, 97, 100), RoundedBoxDistance(x, y, 200, 380, 106, 190, 54), 30);
}

// The lower edge of the fringe: pointed strands across the forehead.
float FringeEdge(const CharacterLook& look, float x)
{
    // The strand value is 1 at a tip and 0 midway between tips. For the bob, tips fall 40 pixels
    // apart at x = 160, 200 and 240, with gaps at 180 and 220; the kink of the absolute sine at
    // its zeros makes the tips pointed.
    const float strand = 1.0f - std::abs(std::sin((x - 200.0f) * kPi / (look.hair == HairStyle::Bob ? 40.0f : 30.0f)));
    const float depth = look.hair == HairStyle::Bob ? 20.0f : 10.0f;
    // With the bob's depth of 20 the edge hangs to y 186 at x = 200 and rises to 166 at x = 220.
    // The last term lowers the fringe by up to 30 pixels towards the temples, reaching its full
    // amount 86 pixels out, at the radius of the circle in FringeDistance.
    return 166.0f + depth * std::pow(strand, 1.5f) + 30.0f * SmoothStep(46.0f, 86.0f, std::abs(x - 200.0f));
}

float FringeDistance(const CharacterLook& look, float x, float y)
{
    // The second term is a vertical offset, negative above the fringe's edge, not a true distance.
    // On the steep sides of a strand it changes faster than one per pixel, so the ink line comes
    // out thinner there.
    return Intersect(CircleDistance(x, y, 200, 176, 86), y - FringeEdge(look, x));
}

std::vector<Point> SideLock(const CharacterLook& look, float side)
{
    // The side factor turns 62 into x = 138 or 262, so one set of numbers serves both locks.
    if (look.hair == HairStyle::Bob)
        return CurvePoints({200 + side * 62, 160}, {200 + side * 76, 220}, {200 + side * 60, 282}, 12);
    return CurvePoints({200 + side * 62, 160}, {200 + side * 80, 270}, {200 + side * 84, 400}, 14);
}

// Parts run from back to front: the torso's top edge at y 318 hides the end of the neck at 326,
// and collar and ribbon then cover the seam.
void Body(Canvas& canvas, const CharacterLook& look)
{
    // Neck with the shadow under the chin.
    Inked(canvas, [](float x, float y) { return RoundedBoxDistance(x, y, 200, 294, 18, 32, 10); }, kSkin, kSkinInk, 1.6f);
    // Clipping the ellipse to the neck keeps the shadow off the background. It ends at y 294, and
    // the face, painted later, hides what lies above the chin.
    canvas.Fill(kCell, [](float x, float y) { return Intersect(RoundedBoxDistance(x, y, 200, 294, 18, 32, 10), EllipseDistance(x, y, 200, 268, 40, 26)); },
                kSkinShade, 2.0f);
    // Torso: rounded shoulders narrowing to the waist.
    const std::vector<Point> torso{{140, 340}, {260, 340}, {280, 470}, {288, 660}, {112, 660}, {120, 470}};
    // Subtracting 22 grows the polygon by 22 pixels and rounds its corners, which gives the
    // shoulders their curve. The lowest points at y 660 lie below the 640-row cell, so the figure
    // runs off the bottom without an ink line there.
    auto torsoD = [torso](float x, float y) { return PolygonDistance(x, y, torso) - 22.0f; };
    Inked(canvas, torsoD, [&](float x, float) {
        return Mix(look.dress, look.dressShade, SmoothStep(170.0f, 300.0f, x) * 0.7f);
    }, Darker(look.dress, 0.45f));
    // The exact float comparison works because equal hex values convert to equal channels. Opacity
    // is not compared.
    if (look.skirt.r != look.dress.r || look.skirt.g != look.dress.g || look.skirt.b != look.dress.b) {
        const std::vector<Point> skirt{{104, 496}, {296, 496}, {318, 660}, {82, 660}};
        Inked(canvas, [skirt](float x, float y) { return PolygonDistance(x, y, skirt) - 6.0f; }, look.skirt,
              Darker(look.skirt, 0.45f));
    } else {
        // A one-piece dress gets a sash at the waist.
        Inked(canvas, [](float x, float y) { return RoundedBoxDistance(x, y, 200, 478, 86, 9, 6); }, look.collar,
              Darker(look.dress, 0.4f), 1.6f);
    }
    // Collar and ribbon.
    for (const float side : {-1.0f, 1.0f}) {
        Inked(canvas, [side](float x, float y) {
            return Intersect(EllipseDistance(x, y, 200 + side * 19, 324, 27, 14), 310.0f - y);
        }, look.collar, Darker(look.collar, 0.35f), 1.6f);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::vector<Point> wing{{200, 334}, {200 + side * 22, 322}, {200 + side * 24, 348}};
        Inked(canvas, [wing](float x, float y) { return PolygonDistance(x, y, wing) - 2.0f; }, look.ribbon,
              Darker(look.ribbon, 0.4f), 1.6f);
    }
    // The knot goes last because it covers the point at (200, 334) where the two wings meet.
    Inked(canvas, [](float x, float y) { return CircleDistance(x, y, 200, 335, 6); }, look.ribbon, Darker(look.ribbon, 0.4f), 1.6f);
}

void Arms(Canvas& canvas, const CharacterLook& look)
{
    for (const float side : {-1.0f, 1.0f}) {
        const Point shoulder{200 + side * 76, 356}, elbow{200 + side * 88, 452}, wrist{200 + side * 24, 520};
        Inked(canvas, [=](float x, float y) {
            // Both arm segments are joined before inking, so the line runs round the whole arm and
            // does not cross the elbow.
            return Union(SegmentDistance(x, y, shoulder, elbow, 16), SegmentDistance(x, y, elbow, wrist, 14));
        }, kSkin, kSkinInk, 1.8f);
        // Short sleeves over the upper arm.
        const Point sleeveEnd{200 + side * 82, 392};
        Inked(canvas, [=](float x, float y) { return SegmentDistance(x, y, {200 + side * 70, 352}, sleeveEnd, 22); },
              look.dress, Darker(look.dress, 0.45f));
    }
    // Hands folded in front.
    for (const float side : {-1.0f, 1.0f}) {
        // The hands span x 171 to 205 and 195 to 229, so they overlap by 10 pixels and the one
        // drawn second lies on top.
        const float hx = 200 + side * 12;
        Inked(canvas, [=](float x, float y) { return EllipseDistance(x, y, hx, 524, 17, 14); }, kSkin, kSkinInk, 1.8f);
    }
}

// Paints white, iris, pupil and highlights, then the lids over their edges. The smile needs only a
// closed arch and returns early.
void Eye(Canvas& canvas, const CharacterLook& look, Expression expression, float side)
{
    const float cx = 200 + side * 29, cy = 214;
    if (expression == Expression::Smile) {
        // Closed, laughing eyes.
        const std::vector<Point> arch = ArcPoints(cx, cy + 7, 15, 12, kPi * 1.12f, kPi * 1.88f);
        canvas.Fill(kCell, [&](float x, float y) { return PolylineDistance(x, y, arch, 2.6f); }, kEyeInk);
        return;
    }
    const bool sad = expression == Expression::Sad;
    // Iris, pupil and both highlights share this shift, so the gaze drops as one while the white
    // stays put.
    const float look_down = sad ? 4.0f : 0.0f;
    // Sad eyes droop at their outer corners.
    auto lidCut = [=](float x) { return sad ? cy - 7.0f + 0.15f * (side * (x - cx)) : -1e9f; };
    // Only what lies below the lid line is kept. Without sadness the cut is -1e9, which makes the
    // second term hugely negative and leaves the full ellipse.
    auto white = [=](float x, float y) { return Intersect(EllipseDistance(x, y, cx, cy, 16, 19), lidCut(x) - y); };
    canvas.Fill(kCell, white, Hex(0xFFFFFF));
    // Clipping to the white matters most for sad eyes: the shifted iris would reach y 237, while
    // the white ends at 233.
    canvas.Fill(kCell, [=](float x, float y) { return Intersect(white(x, y), EllipseDistance(x, y, cx, cy + 3 + look_down, 12.5f, 16)); },
                [=](float, float y) { return Mix(look.irisTop, look.irisBottom, SmoothStep(cy - 10, cy + 16, y)); });
    canvas.Fill(kCell, [=](float x, float y) { return Intersect(white(x, y), EllipseDistance(x, y, cx, cy + 4 + look_down, 5.5f, 7.5f)); },
                Darker(look.irisTop, 0.5f));
    // The offset is not multiplied by side, so the highlight sits to the left in both eyes, as
    // from a single light.
    canvas.Fill(kCell, [=](float x, float y) { return Intersect(white(x, y), CircleDistance(x, y, cx - 4.5f, cy - 4 + look_down, 4.2f)); },
                Hex(0xFFFFFF));
    canvas.Fill(kCell, [=](float x, float y) { return Intersect(white(x, y), CircleDistance(x, y, cx + 4, cy + 8 + look_down, 1.8f)); },
                Hex(0xFFFFFF, 0.9f));
    // Upper lid and lashes, lower lid.
    std::vector<Point> lid = sad ? std::vector<Point>{{cx - 17, lidCut(cx - 17)}, {cx, lidCut(cx) - 2}, {cx + 17, lidCut(cx + 17)}}
                                 : ArcPoints(cx, cy + 3, 18, 21, kPi * 1.1f, kPi * 1.9f);
    if (sad)
        lid = CurvePoints(lid[0], lid[1], lid[2], 12);
    // Both kinds of lid run from left to right, so the outer corner is the first point of the left
    // eye and the last of the right one. A lid built in the other direction would put the lash
    // flick beside the nose.
    const Point outer = side < 0 ? lid.front() : lid.back();
    canvas.Fill(kCell, [&](float x, float y) { return PolylineDistance(x, y, lid, 2.4f); }, kEyeInk);
    const Point flickEnd{outer.x + side * 6, outer.y - 3};
    canvas.Fill(kCell, [&](float x, float y) { return SegmentDistance(x, y, outer, flickEnd, 1.6f); }, kEyeInk);
    const std::vector<Point> lower = ArcPoints(cx, cy, 13, 19, kPi * 0.35f, kPi * 0.65f, 8);
    canvas.Fill(kCell, [&](float x, float y) { return PolylineDistance(x, y, lower, 0.9f); }, WithAlpha(kEyeInk, 0.5f));
    if (sad) {
        // A tear gathering at the corner.
        const float tx = cx - side * 13, ty = cy + 14;
        canvas.Fill(kCell, [=](float x, float y) { return EllipseDistance(x, y, tx, ty, 3, 4.5f); }, Hex(0xBFE4FF, 0.85f), 1.2f);
    }
}

void Brow(Canvas& canvas, const CharacterLook& look, Expression expression, float side)
{
    const float cx = 200 + side * 29, cy = 214;
    // Inner end is the one nearer the middle of the face.
    float inner = -31, middle = -35, outer = -30;
    // Offsets are measured from the eye's centre and negative means higher. Sad lifts the inner
    // end to y 174 and drops the outer one to 186.
    if (expression == Expression::Sad)
        inner = -40, middle = -35, outer = -28;
    if (expression == Expression::Smile)
        inner = -33, middle = -39, outer = -33;
    const std::vector<Point> brow = CurvePoints({cx + side * 14, cy + outer}, {cx, cy + middle}, {cx - side * 14, cy + inner}, 12);
    canvas.Fill(kCell, [&](float x, float y) { return PolylineDistance(x, y, brow, 1.7f); }, WithAlpha(Darker(look.hairColour, 0.4f), 0.85f));
}

// The forehead shadow is the fringe tested at y - 9, which moves it 9 pixels down. Hair later
// covers all but its lower rim, so Face has to run before Hair.
void Face(Canvas& canvas, const CharacterLook& look, Expression expression)
{
    Inked(canvas, FaceDistance, kSkin, kSkinInk, 1.8f);
    // Shadow of the fringe on the forehead.
    canvas.Fill(kCell, [&](float x, float y) { return Intersect(FaceDistance(x, y), FringeDistance(look, x, y - 9)); },
                WithAlpha(kSkinShade, 0.8f), 2.0f);
    const float blush = expression == Expression::Smile ? 0.55f : 0.3f;
    for (const float side : {-1.0f, 1.0f}) {
        // A ramp of 7 fades the blush from full strength 3.5 pixels inside the ellipse to nothing
        // 3.5 pixels outside it.
        canvas.Fill(kCell, [=](float x, float y) { return EllipseDistance(x, y, 200 + side * 42, 247, 15, 7); },
                    Hex(0xFF8A8A, blush), 7.0f);
        Eye(canvas, look, expression, side);
    }
    canvas.Fill(kCell, [](float x, float y) { return SegmentDistance(x, y, {201, 240}, {199, 245}, 1.1f); }, Hex(0xD89A88));
    if (expression == Expression::Smile) {
        // Keeping only y above 256 gives the open mouth a flat top; its rounded bottom reaches
        // 269.
        auto mouth = [](float x, float y) { return Intersect(EllipseDistance(x, y, 200, 258, 13, 11), 256.0f - y); };
        canvas.Fill(kCell, mouth, Hex(0xB8464E));
        canvas.Fill(kCell, [&](float x, float y) { return Intersect(mouth(x, y), EllipseDistance(x, y, 200, 270, 8, 5)); },
                    Hex(0xF08A8A));
        // The line is drawn separately from the fill so that it also lies over the tongue.
        canvas.Fill(kCell, [&](float x, float y) { return Outline(mouth(x, y) + 0.7f, 1.4f); }, Hex(0x7A3038));
        return;
    }
    // Since y grows downwards, a positive bend lowers the middle point to 267.8 and the corners
    // seem to turn up; the sad value raises it to 258.2.
    const float bend = expression == Expression::Sad ? -3.0f : 3.0f;
    const std::vector<Point> mouth = CurvePoints({191, 263}, {200, 263 + bend * 1.6f}, {209, 263}, 10);
    canvas.Fill(kCell, [&](float x, float y) { return PolylineDistance(x, y, mouth, 1.4f); }, Hex(0x9A4A4A));
}

void Hair(Canvas& canvas, const CharacterLook& look)
{
    const Rgba ink = Darker(look.hairColour, 0.5f);
    auto fringe = [&](float x, float y) { return FringeDistance(look, x, y); };
    Inked(canvas, fringe, [&](float, float y) { return Mix(look.hairColour, look.hairShade, SmoothStep(120, 190, y) * 0.5f); }, ink);
    for (const float side : {-1.0f, 1.0f}) {
        const std::vector<Point> lock = SideLock(look, side);
        Inked(canvas, [&](float x, float y) { return TaperedDistance(x, y, lock, 15, 4); }, look.hairColour, ink);
    }
    // A soft band of shine across the crown.
    const std::vector<Point> shine = ArcPoints(200, 192, 72, 70, kPi * 1.22f, kPi * 1.78f);
    // Adding 3 limits the shine to about 3 pixels inside the fringe, so it fades out beside the
    // ink line.
    canvas.Fill(kCell, [&](float x, float y) { return Intersect(PolylineDistance(x, y, shine, 4.5f), fringe(x, y) + 3.0f); },
                WithAlpha(look.hairShine, 0.7f), 2.5f);
    if (look.hairClip) {
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i) {
            // Starting at -pi/2 points the first tip up, to (252, 132). The ten corners are 36
            // degrees apart and alternate between both radii, giving five tips.
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float r = i % 2 == 0 ? 12.0f : 5.5f;
            star.push_back({252 + r * std::cos(a), 144 + r * std::sin(a)});
        }
        Inked(canvas, [&](float x, float y) { return PolygonDistance(x, y, star) - 1.0f; }, Hex(0xFFD84A), Hex(0xB8862A), 1.6f);
    }
}

} // namespace

// The background stays transparent. Brows follow the hair so that they show through the fringe,
// and arms come last to lie over dress and hair.
Canvas PaintCharacterCell(const CharacterLook& look, Expression expression)
{
    Canvas canvas(kCharacterWidth, kCharacterCellHeight);
    Inked(canvas, [&](float x, float y) { return BackHairDistance(look, x, y); },
          [&](float x, float) { return Mix(look.hairShade, look.hairColour, 1.0f - std::abs(x - 200.0f) / 110.0f); },
          Darker(look.hairColour, 0.5f));
    Body(canvas, look);
    Face(canvas, look, expression);
    Hair(canvas, look);
    for (const float side : {-1.0f, 1.0f})
        Brow(canvas, look, expression, side);
    Arms(canvas, look);
    return canvas;
}

Canvas PaintCharacterStrip(const CharacterLook& look)
{
    Canvas strip(kCharacterWidth, kCharacterCellHeight * kExpressionCount);
    // The cast relies on Expression running from 0 without gaps up to kExpressionCount - 1. Sad,
    // value 2, starts at row 1280.
    for (int i = 0; i < kExpressionCount; ++i)
        strip.PasteAt(PaintCharacterCell(look, static_cast<Expression>(i)), i * kCharacterCellHeight);
    return strip;
}

// Skirt and dress have the same colour, so Body draws the sash and no separate skirt.
Canvas PaintKoharu()
{
    return PaintCharacterStrip({
        .hair = HairStyle::Bob,
        .hairColour = Hex(0x8C5A3C), .hairShade = Hex(0x6A4028), .hairShine = Hex(0xD09A70),
        .irisTop = Hex(0x5A321E), .irisBottom = Hex(0xC8884A),
        .dress = Hex(0xF6A94A), .dressShade = Hex(0xDC8838),
        .collar = Hex(0xFFFDF6), .ribbon = Hex(0xE2524A),
        .skirt = Hex(0xF6A94A),
        .hairClip = true,
    });
}

// The skirt colour differs from the dress, so Body paints a skirt over the torso from y 490 down.
Canvas PaintRitsu()
{
    return PaintCharacterStrip({
        .hair = HairStyle::Long,
        .hairColour = Hex(0x343B5E), .hairShade = Hex(0x232944), .hairShine = Hex(0x7080B8),
        .irisTop = Hex(0x1E2A5A), .irisBottom = Hex(0x6A8AD8),
        .dress = Hex(0xF7F8FC), .dressShade = Hex(0xD2D7E6),
        .collar = Hex(0xFFFFFF), .ribbon = Hex(0x7EB2E6),
        .skirt = Hex(0x3A4670),
        .hairClip = false,
    });
}

} // namespace zav::demoart
