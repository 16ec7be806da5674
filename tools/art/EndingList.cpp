// The ending list's background: pale paper under a band of evening sea, so
// the list's black lines and text stand out in the upper left, where the
// screen draws them.
#include "ScreenPictures.h"
#include "Shapes.h"

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

Canvas PaintEndingList()
{
    Canvas canvas(kWidth, kHeight, Hex(0xF3EBDD));
    canvas.Wash([](float x, float) {
        return WithAlpha(Hex(0xE0C9A0), SmoothStep(kWidth * 0.40f, kWidth * 0.60f, x) * 0.5f);
    });
    canvas.Wash([](float, float y) {
        return WithAlpha(Hex(0x3C78B4), SmoothStep(kHeight * 0.70f, kHeight * 0.76f, y) * 0.9f);
    });
    return canvas;
}

} // namespace zav::art
