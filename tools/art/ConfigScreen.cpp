// The configuration screen's three pictures: the two page backgrounds (a
// night sky with the title, each setting's name and its choices' labels,
// the slider tracks, the font name box and the preview's frame) and the
// parts picture the engine cuts every control from. The places are the
// engine's control table: a radio's 48x48 image lands on its circle, a
// knob's 16x40 image on its track.
#include "JapaneseText.h"
#include "Palette.h"
#include "ScreenPictures.h"
#include "Random.h"
#include "Scenery.h"
#include "Shapes.h"

#include <string_view>

namespace zav::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Pixels between the two ends of a groove; the ticks divide it into four steps of 76.5.
constexpr float kTrackLength = 306;

const Rgba kPanel = Hex(0x2C356E);
const Rgba kMuted = Hex(0x8A90B8);

// The base both pages start from. It paints over the full height, so it has to come before the
// page's captions, labels and tracks.
void Sky(Canvas& canvas, uint32_t seed)
{
    VerticalGradient(canvas, 0, kHeight, {{0.0f, Hex(0x080C26)}, {0.6f, Hex(0x18204E)}, {1.0f, Hex(0x2A2A62)}});
    Random random(seed);
    // Stars go down before the panel, whose 0.72 opacity then dims the ones behind it and keeps
    // the text readable.
    Stars(canvas, random, 160, kHeight, 0.5f);
    // The panel the controls sit on.
    constexpr float cx = kWidth / 2.0f, cy = 385, hw = 608, hh = 255;
    // Half sizes 608 and 255 about (640, 385) make the panel span x 32 to 1248 and y 130 to 640,
    // which leaves the title, at baseline 74, above it.
    auto panel = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, hh, 20); };
    canvas.Fill(Around(cx, cy, hw, hh), panel, Hex(0x0C1030, 0.72f));
    // The region is 2 pixels larger on each side than the fill's, because the stroke follows the
    // edge and partly lies outside it.
    canvas.Fill(Around(cx, cy, hw + 2, hh + 2), [&](float x, float y) { return Outline(panel(x, y), 1.4f); },
                WithAlpha(kGold, 0.8f), 1.2f);
    DrawRequiredText(canvas, "設定", cx, 74, 34, kCream);
}

// A setting's name, left-aligned at `x` (its centre is estimated from its
// length in characters of `size` pixels).
void Caption(Canvas& canvas, std::string_view text, float x, float baseline, int size = 22)
{
    // Kana, kanji and full-width letters take three bytes each in UTF-8, so bytes / 3 counts them.
    // ASCII letters would count as a third each and put the text too far left.
    const float characters = static_cast<float>(text.size()) / 3.0f;
    // Text is drawn centred, so half its width is added to the left edge: "音楽" is 6 bytes, 2
    // characters, and at x 196 and size 22 its centre is 196 + 22 = 218.
    DrawRequiredText(canvas, text, x + characters * static_cast<float>(size) / 2.0f, baseline, size, kGold);
}

// A choice's label just right of its 48x48 radio or switch at (x, y).
void Label(Canvas& canvas, std::string_view text, float x, float y)
{
    const float characters = static_cast<float>(text.size()) / 3.0f;
    // 54 is the 48-pixel control and a gap of 6, and 9 is half the 18-pixel character: "する" beside
    // a control at x 765 is centred on 765 + 54 + 18 = 837.
    DrawRequiredText(canvas, text, x + 54 + characters * 9.0f, y + 32, 18, kCream);
}

// The groove a knob slides along, from (x, y) over the track's length.
void Track(Canvas& canvas, float x, float y, std::string_view left, std::string_view right)
{
    // The middle of a 16x40 knob is at (8, 20) of its image, so the groove starts 8 right of `x`
    // and lies 20 below `y`. With x 174 it runs from 182 to 488.
    const float cy = y + 20;
    const Point a{x + 8, cy};
    const Point b{x + 8 + kTrackLength, cy};
    canvas.Fill(Around(x + 8 + kTrackLength / 2, cy, kTrackLength / 2 + 4, 4),
                [&](float px, float py) { return SegmentDistance(px, py, a, b, 3.0f); }, kMuted);
    // Five ticks for four steps, so both ends get one: for x 174 they stand at 182, 258.5, 335,
    // 411.5 and 488.
    for (int tick = 0; tick <= 4; ++tick) {
        const float tx = x + 8 + kTrackLength * static_cast<float>(tick) / 4;
        canvas.Fill(Around(tx, cy, 2, 9), [&](float px, float py) { return SegmentDistance(px, py, {tx, cy - 8}, {tx, cy + 8}, 1.0f); },
                    WithAlpha(kMuted, 0.8f));
    }
    // Each word is centred under its end of the groove, so half of it reaches past that end.
    DrawRequiredText(canvas, left, x + 8, y + 58, 14, kMuted);
    DrawRequiredText(canvas, right, x + 8 + kTrackLength, y + 58, 14, kMuted);
}

// Takes a top-left corner and a full size, and turns them into the centre and half sizes the
// shapes use: (182, 538) with 330x40 becomes centre (347, 558), halves 165 and 20.
void Frame(Canvas& canvas, float x, float y, float w, float h)
{
    auto box = [=](float px, float py) { return RoundedBoxDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, 6); };
    canvas.Fill(Around(x + w / 2, y + h / 2, w / 2, h / 2), box, Hex(0x070A1E, 0.85f));
    canvas.Fill(Around(x + w / 2, y + h / 2, w / 2 + 2, h / 2 + 2), [&](float px, float py) { return Outline(box(px, py), 1.2f); },
                WithAlpha(kGold, 0.6f));
}

// --- The parts -------------------------------------------------------------

enum class Look { Normal, PointedAt, Marked };

// Draws one 232x64 cell, with a 216x48 pill in its middle. Marked is kGold and PointedAt kDarkGold
// here, the other way round from Knob, Arrow and Button.
void Tab(Canvas& parts, std::string_view label, float left, float top, Look look)
{
    const float cx = left + 116, cy = top + 32;
    auto pill = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, 108, 24, 24); };
    const Rgba fill = look == Look::Normal ? kPanel : look == Look::PointedAt ? kDarkGold : kGold;
    parts.Fill(Around(cx, cy, 108, 24), pill, fill);
    parts.Fill(Around(cx, cy, 110, 26), [&](float x, float y) { return Outline(pill(x, y), 1.4f); }, kGold, 1.2f);
    DrawRequiredText(parts, label, cx, cy + 8, 22, look == Look::Normal ? kCream : kNight);
}

// Draws one 48x48 cell. The ring is gold in both PointedAt and Marked, so only the glow and the
// dot tell those two apart.
void Radio(Canvas& parts, float left, float top, Look look)
{
    const float cx = left + 24, cy = top + 24;
    // The glow comes first so that the ring is drawn over it.
    if (look == Look::PointedAt)
        parts.Fill(Around(cx, cy, 20, 20), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 17); },
                   WithAlpha(kGold, 0.35f), 6.0f);
    parts.Fill(Around(cx, cy, 16, 16), [&](float x, float y) { return Outline(CircleDistance(x, y, cx, cy, 13), 3.0f); },
               look == Look::Normal ? kMuted : kGold);
    if (look == Look::Marked)
        parts.Fill(Around(cx, cy, 8, 8), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 7); }, kGold);
}

// The look also chooses the word: Normal and PointedAt both read ON, and Marked is the greyed OFF
// image.
void Switch(Canvas& parts, float left, float top, Look look)
{
    const float cx = left + 24, cy = top + 24;
    auto disc = [=](float x, float y) { return CircleDistance(x, y, cx, cy, 20); };
    const Rgba fill = look == Look::Normal ? kGold : look == Look::PointedAt ? Hex(0xFFE4AE) : Hex(0x3A3F60);
    parts.Fill(Around(cx, cy, 20, 20), disc, fill);
    parts.Fill(Around(cx, cy, 22, 22), [&](float x, float y) { return Outline(disc(x, y), 1.4f); }, kCream, 1.2f);
    // The longer word is set at 14 instead of 16 to fit the 40-pixel disc.
    DrawRequiredText(parts, look == Look::Marked ? "OFF" : "ON", cx, cy + 6, look == Look::Marked ? 14 : 16,
                     look == Look::Marked ? kMuted : kNight);
}

void Knob(Canvas& parts, float left, float top, Look look)
{
    const float cx = left + 8, cy = top + 20;
    // The bar is 12x34 in a 16x40 cell, leaving 2 pixels at each side for its outline before the
    // next image begins.
    auto bar = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, 6, 17, 5); };
    const Rgba fill = look == Look::Normal ? kCream : look == Look::PointedAt ? kGold : kDarkGold;
    parts.Fill(Around(cx, cy, 6, 17), bar, fill);
    parts.Fill(Around(cx, cy, 7, 18), [&](float x, float y) { return Outline(bar(x, y), 1.2f); }, kNight, 1.2f);
}

// A triangle pointing left (`step` -1) or right (+1) in a 40x40 cell.
void Arrow(Canvas& parts, float left, float top, int step, Look look)
{
    const float cx = left + 20, cy = top + 20, s = static_cast<float>(step);
    // Multiplying by `s` mirrors the triangle about the cell's middle: for +1 the base is at 11
    // and the tip at 30, for -1 they are at 29 and 10. A step other than -1 or 1 would also change
    // its size.
    const std::vector<Point> triangle{{cx - 9 * s, cy - 11}, {cx - 9 * s, cy + 11}, {cx + 10 * s, cy}};
    if (look == Look::PointedAt)
        parts.Fill(Around(cx, cy, 18, 18), [&](float x, float y) { return CircleDistance(x, y, cx, cy, 15); },
                   WithAlpha(kGold, 0.3f), 6.0f);
    parts.Fill(Around(cx, cy, 12, 12), [&](float x, float y) { return PolygonDistance(x, y, triangle); },
               look == Look::Marked ? kDarkGold : look == Look::PointedAt ? kGold : kCream);
}

void Button(Canvas& parts, std::string_view label, float left, float top, float width, Look look)
{
    // The Marked image sits one pixel lower. Pill, outline and label all take their place from
    // `cy`, so they move together, and the 44-pixel pill still fits the 64-pixel cell.
    const float cx = left + width / 2, cy = top + 32 + (look == Look::Marked ? 1.0f : 0.0f);
    // Leaves 6 pixels free at each end: a width of 128 gives a pill 116 wide.
    const float hw = width / 2 - 6;
    auto pill = [=](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hw, 22, 22); };
    const Rgba fill = look == Look::Normal ? kPanel : look == Look::PointedAt ? kGold : kDarkGold;
    parts.Fill(Around(cx, cy, hw, 22), pill, fill);
    parts.Fill(Around(cx, cy, hw + 2, 24), [&](float x, float y) { return Outline(pill(x, y), 1.4f); },
               look == Look::Normal ? kGold : Hex(0xFFF2D6), 1.2f);
    DrawRequiredText(parts, label, cx, cy + 8, 22, look == Look::Normal ? kCream : kNight);
}

} // namespace

// The numbers given to Label and Track are the top-left corners of the controls, not of the text,
// so they have to change together with the engine's places for those controls.
Canvas PaintConfigPage0()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Sky(canvas, 0x3C0F);
    Caption(canvas, "画面モード", 100, 146);
    Label(canvas, "ウィンドウ", 128, 154);
    Label(canvas, "フルスクリーン", 338, 154);
    Caption(canvas, "画面効果", 100, 241);
    Label(canvas, "表示", 175, 249);
    Label(canvas, "省略", 385, 249);
    Caption(canvas, "文字の速さ", 100, 334);
    Label(canvas, "遅い", 97, 342);
    Label(canvas, "普通", 236, 342);
    Label(canvas, "速い", 368, 342);
    Label(canvas, "瞬間", 482, 342);
    Caption(canvas, "自動送り", 100, 430);
    Track(canvas, 174, 442, "ゆっくり", "すぐ");
    Caption(canvas, "フォント", 100, 524);
    Frame(canvas, 182, 538, 330, 40);
    Caption(canvas, "クリックで音声を止める", 740, 146);
    Label(canvas, "する", 765, 154);
    Label(canvas, "しない", 975, 154);
    Caption(canvas, "カーソルの自動移動", 740, 241);
    Label(canvas, "する", 788, 249);
    Label(canvas, "しない", 998, 249);
    Caption(canvas, "スキップ", 740, 334);
    Label(canvas, "すべて", 788, 342);
    Label(canvas, "既読のみ", 998, 342);
    Caption(canvas, "ウィンドウの濃さ", 740, 440);
    // The frame ends at y 532, just above the slider's top at 539.
    Frame(canvas, 750, 444, 380, 88);
    Track(canvas, 787, 539, "薄い", "濃い");
    return canvas;
}

// Every slider's caption has its baseline 14 pixels above the track's `y`, which puts the groove
// 34 below the baseline; keep both numbers in step when moving a row.
Canvas PaintConfigPage1()
{
    Canvas canvas(kWidth, kHeight, Hex(0x000000));
    Sky(canvas, 0x3C1E);
    Caption(canvas, "音楽", 196, 140);
    Track(canvas, 196, 154, "小", "大");
    Caption(canvas, "音声", 196, 235);
    Track(canvas, 196, 249, "小", "大");
    Caption(canvas, "効果音", 196, 329);
    Track(canvas, 196, 343, "小", "大");
    Caption(canvas, "音声の再生中に音楽を下げる", 100, 428);
    Label(canvas, "する", 119, 437);
    Label(canvas, "しない", 347, 437);
    Caption(canvas, "ボイスＡ", 56, 522);
    Label(canvas, "再生", 56, 531);
    Label(canvas, "停止", 147, 531);
    Caption(canvas, "ボイスＢ", 329, 522);
    Label(canvas, "再生", 329, 531);
    Label(canvas, "停止", 420, 531);
    Caption(canvas, "グループ１", 883, 140);
    Track(canvas, 883, 154, "小", "大");
    Caption(canvas, "グループ２", 883, 235);
    Track(canvas, 883, 249, "小", "大");
    Caption(canvas, "グループ３", 883, 329);
    Track(canvas, 883, 343, "小", "大");
    return canvas;
}

Canvas PaintConfigParts()
{
    // From the top: tabs in rows 0 to 191, radios and knobs from 192, switches from 240, left
    // arrows from 288, right arrows from 328 and buttons from 368, ending at 368 + 3 * 64 = 560.
    Canvas parts(464, 560);
    // The order is part of the layout, since the index gives each image its place: tabs and
    // buttons stack downwards, the rest run to the right. Index 2 puts a Marked radio at x 96 and
    // a Marked button at y 496.
    constexpr Look kLooks[] = {Look::Normal, Look::PointedAt, Look::Marked};
    for (int i = 0; i < 3; ++i) {
        const Look look = kLooks[i];
        const auto f = static_cast<float>(i);
        Tab(parts, "ゲーム", 0, 64 * f, look);
        Tab(parts, "サウンド", 232, 64 * f, look);
        Radio(parts, 48 * f, 192, look);
        Switch(parts, 48 * f, 240, look);
        // Knobs share the radios' rows; they start at x 192, clear of the three radios, which end
        // at 144.
        Knob(parts, 192 + 16 * f, 192, look);
        Arrow(parts, 40 * f, 288, -1, look);
        Arrow(parts, 40 * f, 328, 1, look);
        Button(parts, "戻る", 0, 368 + 64 * f, 128, look);
        Button(parts, "初期設定に戻す", 128, 368 + 64 * f, 248, look);
    }
    return parts;
}

} // namespace zav::art
