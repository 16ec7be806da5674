// The music room's pictures, in the colours of the night scenes: the
// background (night sky, the room's name, a lamp for each track), the parts
// (continuous and repeat switches, stop and back, each as three 56- or
// 48-row images: normal, pointed at, pressed) and the track buttons (eight
// titles in four rows of two, their pointed-at images 200 rows down, their
// pressed ones 400). The engine places the switches at (83, 196) and
// (49, 318), stop at (76, 441), back at (99, 600) and the tracks at x 371.
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Scenery.h"

#include <array>

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Label {
    int x;
    int width;
    int height;
    const char* text;
};

// The parts: where each control's images are and what they say.
constexpr std::array<Label, 4> kParts{{
    {0, 176, 56, "連続再生"},
    {176, 232, 56, "リピート再生"},
    {408, 176, 56, "停止"},
    {584, 128, 48, "戻る"},
}};

// The tracks, row by row: two to a 48-pixel row of the track picture.
struct Track {
    int x;
    int y;
    int width;
    const char* title;
};
constexpr std::array<Track, 8> kTracks{{
    {0, 0, 246, "01　坂の朝"},
    {246, 0, 282, "02　港のにぎわい"},
    {0, 48, 431, "03　灯台へつづく海辺の道"},
    {431, 48, 344, "04　遠い日の思い出"},
    {0, 96, 328, "05　夕暮れの商店街"},
    {328, 96, 430, "06　波の音を聞きながら"},
    {0, 144, 369, "07　星がひとつ灯る夜"},
    {369, 144, 348, "08　また明日、灯台で"},
}};

// A pill-shaped button face: normal, pointed at (gold with a glow) or
// pressed (darker, one pixel lower).
void Face(Canvas& canvas, float left, float top, float width, float height, int image)
{
    const float press = image == 2 ? 1.0f : 0.0f;
    const float cx = left + width / 2, cy = top + height / 2 + press;
    const float hw = width / 2 - 4, hh = height / 2 - 5;
    auto shape = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, hh); };
    if (image == 1)
        canvas.Fill(Around(cx, cy, hw + 4, hh + 4), [&](float x, float y) { return shape(x, y) - 2.0f; },
                    WithAlpha(kGold, 0.4f), 5.0f);
    const Rgba fill = image == 0 ? Hex(0x232A5C, 0.88f) : image == 1 ? Hex(0x5A4A7A, 0.95f) : Hex(0x8A5A3A, 0.95f);
    canvas.Fill(Around(cx, cy, hw, hh), shape, fill);
    canvas.Fill(Around(cx, cy, hw + 1, hh + 1), [&](float x, float y) { return Outline(shape(x, y), 1.4f); },
                image == 0 ? kDarkGold : kGold, 1.2f);
}

} // namespace

Canvas PaintMusicRoomBackground()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0xB6E1);
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x080C26)}, {0.55f, Hex(0x161D4A)}, {1.0f, Hex(0x30285E)}});
    Stars(canvas, random, 240, kHeight - 20.0f, 0.8f);
    Glow(canvas, 170, 420, 320, Hex(0x8A6A9A), 0.14f);
    DrawRequiredText(canvas, "音楽鑑賞", 165, 120, 44, kCream);
    canvas.Fill({40, 136, 290, 142}, [](float x, float y) { return SegmentDistance(x, y, {48, 139}, {282, 139}, 0.8f); },
                WithAlpha(kGold, 0.8f));
    // A backing behind the list of tracks.
    auto list = [](float x, float y) { return RoundedBoxDistance(x, y, 830, 369, 450, 330, 18); };
    canvas.Fill(Around(830, 369, 450, 330), list, Hex(0x0A0E2A, 0.5f), 2.0f);
    Vignette(canvas, 0.3f);
    return canvas;
}

Canvas PaintMusicRoomParts()
{
    Canvas canvas(712, 168);
    for (const Label& part : kParts) {
        for (int image = 0; image < 3; ++image) {
            const float top = static_cast<float>(image * part.height);
            Face(canvas, static_cast<float>(part.x), top, static_cast<float>(part.width),
                 static_cast<float>(part.height), image);
            DrawRequiredText(canvas, part.text, part.x + part.width / 2.0f, top + part.height / 2.0f + 8 +
                                                                                (image == 2 ? 1 : 0),
                             22, image == 0 ? kCream : Hex(0xFFF6E0));
        }
    }
    return canvas;
}

Canvas PaintMusicRoomTracks()
{
    Canvas canvas(960, 600);
    for (const Track& track : kTracks) {
        for (int image = 0; image < 3; ++image) {
            const float top = static_cast<float>(track.y + 200 * image);
            Face(canvas, static_cast<float>(track.x), top, static_cast<float>(track.width), 48, image);
            DrawRequiredText(canvas, track.title, track.x + track.width / 2.0f, top + 32 + (image == 2 ? 1 : 0), 22,
                             image == 0 ? kCream : Hex(0xFFF6E0));
        }
    }
    return canvas;
}

} // namespace zav::art
