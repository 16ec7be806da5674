/*
 * Paints the pictures of the starter game that are not menu screens: title page, logo, room,
 * character and gallery thumbnails. Each painter builds a Canvas from back to front, so the order
 * of calls decides what covers what. The results depend only on the title and on constants, random
 * seed included, which keeps the content hashes steady between runs. Painters run on several
 * threads at once and share no state here.
 */
#include "StarterPictures.h"

#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Scenery.h"

#include <algorithm>
#include <string>

namespace zav::newgame {

using namespace art;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCellWidth = 400;
constexpr int kCellHeight = 640;

// The characters of UTF-8 `text`: its bytes that do not continue a sequence.
int CharacterCount(std::string_view text)
{
    // Continuation bytes have the form 10xxxxxx. A kana of three bytes thus counts once, for its
    // lead byte.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The largest letter size up to `largest` at which `text` fits in `width`.
int FittingSize(std::string_view text, float width, int largest)
{
    const int characters = std::max(CharacterCount(text), 1);
    // Reckons each character as wide as the letter size. For a width of 1100 and a limit of 96, 12
    // characters give 91 and 5 give 96; from 56 characters on the floor of 20 applies and the text
    // may be wider than asked. The minimum of one character above avoids dividing by zero for an
    // empty text.
    return std::clamp(static_cast<int>(width / static_cast<float>(characters)), 20, largest);
}

void NightSky(Canvas& canvas, uint64_t seed)
{
    // The fixed seed puts the stars in the same places on each run; otherwise an update would see
    // a changed picture every time.
    Random random(seed);
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x080C26)}, {0.55f, Hex(0x161D4A)}, {0.85f, Hex(0x2A2A5E)}, {1.0f, Hex(0x3A3068)}});
    Stars(canvas, random, 320, kHeight - 60.0f, 0.9f);
}

// One expression of the character: a girl in a blue coat, drawn simply.
Canvas HeroCell(int expression)
{
    Canvas cell(kCellWidth, kCellHeight);
    const Rgba skin = Hex(0xF6DCC8), hair = Hex(0x5A3A2E), coat = Hex(0x3C5A96), line = Hex(0x3A2A2A);
    // Shoulders and coat from below the chin down past the cell's foot,
    // and the neck joining them to the head.
    cell.Fill(Around(200, 520, 150, 210), [](float x, float y) {
        return RoundedBoxDistance(x, y, 200, 530, 150, 200, 80);
    }, coat);
    cell.Fill(Around(200, 320, 30, 30), [](float x, float y) {
        return RoundedBoxDistance(x, y, 200, 320, 28, 28, 10);
    }, Hex(0xE8C8B4));
    // The head goes on in layers: the full hair, the smaller face inside it, then a fringe over
    // the forehead. Drawing the face last would hide the fringe.
    cell.Fill(Around(200, 190, 120, 140), [](float x, float y) { return EllipseDistance(x, y, 200, 190, 118, 132); },
              hair);
    cell.Fill(Around(200, 215, 92, 104), [](float x, float y) { return EllipseDistance(x, y, 200, 215, 90, 102); },
              skin);
    cell.Fill(Around(200, 130, 100, 50), [](float x, float y) { return EllipseDistance(x, y, 200, 128, 100, 48); },
              hair);
    for (const float eyeX : {165.0f, 235.0f})
        cell.Fill(Around(eyeX, 215, 10, 14), [=](float x, float y) { return EllipseDistance(x, y, eyeX, 215, 9, 13); },
                  line);
    // y grows downwards, so a positive bend lowers the middle of the mouth into a smile (262 + 24
    // = 286) and a negative one raises it into a frown (262 - 20 = 242). Expression 0 has a
    // straight mouth.
    const float bend = expression == 1 ? 12.0f : expression == 2 ? -10.0f : 0.0f;
    const std::vector<Point> mouth = CurvePoints({180, 262}, {200, 262 + bend * 2}, {220, 262});
    cell.Fill(Around(200, 268, 30, 20), [&](float x, float y) { return PolylineDistance(x, y, mouth, 2.2f); }, line);
    return cell;
}

} // namespace

Canvas PaintTitlePage(std::string_view title)
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    NightSky(canvas, 0x717E);
    Glow(canvas, 640, 250, 460, Hex(0x8A6A9A), 0.22f);
    Silhouette(canvas, 0, kWidth, [](float x) { return 600.0f + 40.0f * std::sin(x / 210.0f); }, Hex(0x0A0C20));
    // Drawn after the hills so that they cannot cover it. The width of 1100 leaves 90 pixels on
    // either side of the 1280 when the title fills it.
    DrawRequiredText(canvas, title, 640, 270, FittingSize(title, 1100, 96), kCream);
    canvas.Fill({300, 300, 980, 306}, [](float x, float y) { return SegmentDistance(x, y, {320, 303}, {960, 303}, 1.0f); },
                WithAlpha(kGold, 0.85f));
    Vignette(canvas, 0.3f);
    return canvas;
}

Canvas PaintTitleLogo(std::string_view title)
{
    Canvas canvas(kWidth, kHeight, Hex(0x0B1730));
    const auto ring = [](float x, float y) { return Outline(CircleDistance(x, y, 640, 300, 170), 10); };
    canvas.Fill(Around(640, 300, 200, 200, 30), ring, Hex(0xFFE6AE), 6.0f);
    Glow(canvas, 640, 300, 150, Hex(0xFFE6AE), 0.35f);
    // The baseline figure of 0.86 * 720 = 619 keeps the title below the ring, whose radius of 170
    // around y 300 ends near 470. Up to 20 characters get the full size of 48; 21 get 47.
    DrawRequiredText(canvas, title, 640, kHeight * 0.86f, FittingSize(title, 1000, 48), Hex(0xFFE6AE));
    return canvas;
}

Canvas PaintRoomBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x3A4A8A)}, {0.45f, Hex(0xC88AA0)}, {0.7f, Hex(0xF2C08A)}, {1.0f, Hex(0xF6D8A8)}});
    Glow(canvas, 900, 470, 260, Hex(0xFFE0A0), 0.4f);
    Silhouette(canvas, 0, kWidth, [](float x) { return 500.0f + 50.0f * std::sin(x / 180.0f + 1.0f); }, Hex(0x6A5A8A));
    // The nearer, darker ridge comes second to overlap the farther one: its edge runs between 550
    // and 610, the other's between 450 and 550.
    Silhouette(canvas, 0, kWidth, [](float x) { return 580.0f + 30.0f * std::sin(x / 120.0f); }, Hex(0x3A3058));
    Vignette(canvas, 0.25f);
    return canvas;
}

Canvas PaintGalleryThumbnails()
{
    // Three by three cells of 256x144. Only cell 0 is filled, and the other eight stay black.
    Canvas grid(768, 432, Hex(0x000000));
    PutThumbnail(grid, 0, PaintRoomBackground(), 5);
    return grid;
}

Canvas PaintHero()
{
    // The three expressions are stacked in a 400x1920 strip, starting at y 0, 640 and 1280. Their
    // order is the expression number used in HeroCell.
    Canvas strip(kCellWidth, kCellHeight * 3);
    for (int expression = 0; expression < 3; ++expression)
        strip.PasteAt(HeroCell(expression), kCellHeight * expression);
    return strip;
}

} // namespace zav::newgame
