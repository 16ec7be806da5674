// The confirmation screen's four pictures: each holds its question in a
// night-blue panel with a gold edge (the top 1016x408) and, below it, the
// "はい" and "いいえ" buttons in three 48-row strips: normal, hovered,
// pressed. The engine places the dialog at (172, 126); the buttons land on
// the panel at (352, 260) and (536, 260) of it.
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Shapes.h"

#include <cstdlib>

namespace zav::art {

namespace {

constexpr int kWidth = 1016;
constexpr int kDialogHeight = 408;
constexpr int kStripHeight = 48;

const Rgba kPanelTop = Hex(0x232A5C);
const Rgba kPanelBottom = Hex(0x10143A);

struct Button {
    std::string_view label;
    int sourceX;
    int width;
};
constexpr Button kYes{"はい", 0, 104};
constexpr Button kNo{"いいえ", 104, 80};

// `baseline`: where the question stands; the save screen's panel lifts it
// to leave room for the comment box.
void Panel(Canvas& canvas, std::string_view question, float baseline)
{
    constexpr float cx = kWidth / 2.0f, cy = 200, hw = 330, hh = 132, radius = 22;
    auto box = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, radius); };
    canvas.Fill(Around(cx, cy, hw + 16, hh + 16), [&](float x, float y) { return box(x, y) - 8.0f; },
                Hex(0x000000, 0.45f), 16.0f);
    canvas.Fill(Around(cx, cy, hw, hh), box,
                [=](float, float y) { return WithAlpha(Mix(kPanelTop, kPanelBottom, Clamp01((y - cy + hh) / (2 * hh))), 0.94f); });
    canvas.Fill(Around(cx, cy, hw + 2, hh + 2), [&](float x, float y) { return Outline(box(x, y) + 5.0f, 1.6f); }, kGold,
                1.2f);
    // A small star above the question and a fine rule under it.
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4 - kPi / 2;
        const float r = i % 2 == 0 ? 9.0f : 2.8f;
        star.push_back({cx + r * std::cos(a), 112 + r * std::sin(a)});
    }
    const float starY = baseline - 74;
    for (Point& p : star)
        p.y += starY - 112;
    canvas.Fill(Around(cx, starY, 10, 10), [&](float x, float y) { return PolygonDistance(x, y, star); }, kGold);
    DrawRequiredText(canvas, question, cx, baseline, 30, kCream);
    const float rule = baseline + 33;
    canvas.Fill({0, static_cast<int>(rule) - 5, kWidth, static_cast<int>(rule) + 5},
                [&](float x, float y) { return SegmentDistance(x, y, {cx - 220, rule}, {cx + 220, rule}, 0.7f); },
                [&](float x, float) { return WithAlpha(kGold, 0.7f * (1.0f - Clamp01(std::abs(x - cx) / 220.0f))); });
}

// One button image with its top-left corner at (left, top).
void DrawButton(Canvas& canvas, const Button& button, int image, float left, float top)
{
    const float press = image == 2 ? 1.0f : 0.0f;
    const float cx = left + button.width / 2.0f, cy = top + kStripHeight / 2.0f + press;
    const float hw = button.width / 2.0f - 4, hh = kStripHeight / 2.0f - 7;
    auto pill = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, hh); };
    const Rgba fill = image == 0 ? Hex(0x2C356E) : image == 1 ? kGold : kDarkGold;
    if (image == 1)
        canvas.Fill(Around(cx, cy, hw + 4, hh + 4), [&](float x, float y) { return pill(x, y) - 2.0f; },
                    WithAlpha(kGold, 0.45f), 5.0f);
    canvas.Fill(Around(cx, cy, hw, hh), pill, fill);
    canvas.Fill(Around(cx, cy, hw + 1, hh + 1), [&](float x, float y) { return Outline(pill(x, y), 1.4f); },
                image == 0 ? kGold : Hex(0xFFF2D6), 1.2f);
    DrawRequiredText(canvas, button.label, cx, cy + 7, 20, image == 0 ? kCream : kNight);
}

Canvas ConfirmPicture(std::string_view question, float baseline = 186)
{
    Canvas canvas(kWidth, kDialogHeight + 3 * kStripHeight);
    Panel(canvas, question, baseline);
    for (int image = 0; image < 3; ++image) {
        const float top = static_cast<float>(kDialogHeight + image * kStripHeight);
        for (const Button& button : {kYes, kNo})
            DrawButton(canvas, button, image, static_cast<float>(button.sourceX), top);
    }
    return canvas;
}

} // namespace

Canvas PaintConfirmQuickLoad() { return ConfirmPicture("ロードします。よろしいですか？"); }
Canvas PaintConfirmQuit() { return ConfirmPicture("終了してもよろしいですか？"); }
Canvas PaintConfirmTitle() { return ConfirmPicture("タイトルに戻ります。よろしいですか？"); }
Canvas PaintConfirmReset() { return ConfirmPicture("初期化してもよろしいですか？"); }
// The save screen's panel: the engine draws the comment box at (212, 210)
// of it, between the question and the buttons.
Canvas PaintSavePanel() { return ConfirmPicture("ここにセーブしますか？", 160); }
Canvas PaintLoadPanel() { return ConfirmPicture("このデータをロードしますか？"); }

} // namespace zav::art
