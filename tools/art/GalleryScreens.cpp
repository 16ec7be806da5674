// The picture and scene galleries' pictures: their page backgrounds with a
// frame where each of the nine cells shows, the parts (page buttons 48x48
// at (48k, 384 / 432 / 480), the back button 128x48 at (480, 384 / 432 /
// 480): normal, pointed at, pressed), the thumbnails of the first page
// (768x432, a 3x3 grid of 256x144 cut from the pictures themselves) and
// the card of a locked entry (256x144). The parts hold no category tabs,
// which show only from two lists on.
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Scenery.h"

#include <string>

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCellWidth = 256;
constexpr int kCellHeight = 144;
constexpr int kCellX[] = {240, 530, 820};
constexpr int kCellY[] = {132, 329, 528};

Canvas Background(std::string_view title)
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Random random(0xA1B0);
    VerticalGradient(canvas, 0, kHeight,
                     {{0.0f, Hex(0x080C26)}, {0.55f, Hex(0x171E4C)}, {1.0f, Hex(0x35305F)}});
    Stars(canvas, random, 220, kHeight - 60.0f, 0.7f);
    DrawRequiredText(canvas, title, 640, 84, 40, kCream);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float cx = kCellX[column] + kCellWidth / 2.0f, cy = kCellY[row] + kCellHeight / 2.0f;
            auto frame = [=](float x, float y) {
                return RoundedBoxDistance(x, y, cx, cy, kCellWidth / 2.0f + 6, kCellHeight / 2.0f + 6, 4);
            };
            canvas.Fill(Around(cx, cy, 140, 84), [&](float x, float y) { return frame(x, y) - 6.0f; },
                        Hex(0x000000, 0.45f), 10.0f);
            canvas.Fill(Around(cx, cy, 136, 80), [&](float x, float y) { return Outline(frame(x, y), 1.6f); },
                        WithAlpha(kGold, 0.8f), 1.2f);
        }
    }
    Vignette(canvas, 0.3f);
    return canvas;
}

// A round-cornered button face: normal, pointed at (lit) or pressed.
void Face(Canvas& canvas, float left, float top, float width, float height, int image, std::string_view label)
{
    const float cx = left + width / 2, cy = top + height / 2 + (image == 2 ? 1.0f : 0.0f);
    auto shape = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, width / 2 - 4, height / 2 - 4, 8); };
    const Rgba fill = image == 0 ? Hex(0x232A5C, 0.9f) : image == 1 ? Hex(0x5A4A7A, 0.95f) : Hex(0x3A2E58, 0.95f);
    canvas.Fill(Around(cx, cy, width / 2, height / 2), shape, fill);
    canvas.Fill(Around(cx, cy, width / 2, height / 2), [&](float x, float y) { return Outline(shape(x, y), 1.4f); },
                kGold, 1.2f);
    DrawRequiredText(canvas, label, cx, cy + 7, 18, image == 0 ? kCream : Hex(0xFFF2D6));
}

Canvas Parts()
{
    Canvas canvas(696, 528);
    for (int image = 0; image < 3; ++image) {
        const float top = static_cast<float>(384 + 48 * image);
        for (int k = 0; k < 10; ++k)
            Face(canvas, 48.0f * k, top, 48, 48, image, std::to_string(k + 1));
        Face(canvas, 480, top, 128, 48, image, "もどる");
    }
    return canvas;
}

} // namespace

void PutThumbnail(Canvas& grid, int cell, const Canvas& picture, int step)
{
    const int left = kCellWidth * (cell % 3), top = kCellHeight * (cell / 3);
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            Rgba sum;
            for (int dy = 0; dy < step; ++dy) {
                for (int dx = 0; dx < step; ++dx) {
                    const Rgba& p = picture.At(std::min(x * step + dx, picture.Width() - 1),
                                               std::min(y * step + dy, picture.Height() - 1));
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                }
            }
            const float n = static_cast<float>(step * step);
            grid.At(left + x, top + y) = {sum.r / n, sum.g / n, sum.b / n, 1.0f};
        }
    }
}

Canvas PaintAlbumBackground() { return Background("アルバム"); }
Canvas PaintReplayBackground() { return Background("回想"); }
Canvas PaintGalleryParts() { return Parts(); }

Canvas PaintGalleryLocked()
{
    Canvas card(kCellWidth, kCellHeight);
    auto shape = [](float x, float y) { return RoundedBoxDistance(x, y, 128, 72, 126, 70, 6); };
    card.Fill(card.Bounds(), shape, Hex(0x0C1030, 0.85f));
    DrawRequiredText(card, "？", 128, 88, 40, WithAlpha(kGold, 0.7f));
    return card;
}

} // namespace zav::art
