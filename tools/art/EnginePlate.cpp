// The engine's plate, the second logo at start-up: its name on white with a
// line of sea below.
#include "JapaneseText.h"
#include "ScreenPictures.h"

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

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

} // namespace zav::art
