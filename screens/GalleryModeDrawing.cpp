// The galleries' drawing: the page with its tabs, page buttons and cells,
// and the seven-step fades of the screen.
#include "screens/GalleryMode.h"

#include "graphics/Blit.h"

#include <algorithm>

namespace zav::screens {

namespace {

using namespace gallery;

constexpr uint32_t kBlack = 0xFF000000;

// v + floor(w * (0 - v) / 256) on each colour channel (the shift floors).
uint32_t Darken(uint32_t pixel, int weight)
{
    // The alpha byte passes through unchanged. With weight 128 a channel of 201 loses 100.5,
    // floored to -101, and becomes 100; weight 0 leaves it as it is.
    uint32_t out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int v = static_cast<int>((pixel >> shift) & 0xFF);
        const int dark = v + ((weight * (0 - v)) >> 8);
        out |= static_cast<uint32_t>(dark) << shift;
    }
    return out;
}

// The image `source` of a control from the parts picture, clipped to it.
void BlendPart(CBuffer& target, const ScreenButton& button, Point source, const CBuffer& parts)
{
    // A source that starts beyond the parts picture gives a width or height of zero or less, and
    // nothing is drawn.
    const int w = std::min(button.width, parts.Width() - source.x);
    const int h = std::min(button.height, parts.Height() - source.y);
    if (w > 0 && h > 0)
        AlphaBlend(target, button.x, button.y, w, h, parts, source.x, source.y);
}

} // namespace

// The cells go down before the tabs because some rectangles overlap: the tab at 577, 465 reaches
// into the middle cell, and drawing a cell first copies the background over its whole area, which
// would wipe out part of the tab.
void CGalleryMode::DrawPage(CBuffer& target)
{
    CopyWhole(target, m_back);
    for (int c = 0; c < kCellsPerPage; ++c)
        DrawCell(target, c, 128);
    for (int j = 0; j < kMaxPages; ++j)
        if (m_shape.PageButtonShown(j))
            DrawControl(target, kFirstPageButton + j, ButtonImage::Normal);
    for (int i = 0; i < kCategories; ++i)
        if (m_shape.TabShown(i))
            DrawControl(target, kFirstTab + i, ButtonImage::Normal);
    DrawControl(target, kBack, ButtonImage::Normal);
}

void CGalleryMode::DrawControl(CBuffer& target, int control, ButtonImage image)
{
    const ScreenButton& button = GalleryControls()[static_cast<size_t>(control)];
    if (control >= kFirstCell) {
        // The weight is the share of 256 taken from each channel: a pressed cell shows at full
        // brightness, a hovered one at three quarters and a resting one at half.
        DrawCell(target, control - kFirstCell, image == ButtonImage::Pressed ? 0 : image == ButtonImage::Hovered ? 64 : 128);
        return;
    }
    const bool tab = control < kFirstPageButton;
    // For the back button this gives 10, which is no page; the tests for kBack below keep it from
    // being used.
    const int index = tab ? control - kFirstTab : control - kFirstPageButton;
    if (tab && !m_shape.TabShown(index))
        return;
    if (control != kBack && !tab && !m_shape.PageButtonShown(index))
        return;
    // The part is blended by its alpha, so without a fresh background the control's previous image
    // would show through.
    CopyArea(target, m_back, button.Area());
    // The current tab and the current page's button stay pressed.
    const bool current = control != kBack && index == (tab ? m_category : m_shape.page);
    BlendPart(target, button, button.Source(current ? ButtonImage::Pressed : image), m_parts);
}

void CGalleryMode::DrawCell(CBuffer& target, int cell, int weight)
{
    const ScreenButton& button = GalleryControls()[static_cast<size_t>(kFirstCell + cell)];
    // Done before the test for an entry, so that a cell which the new page leaves empty is cleared
    // of the last page's picture.
    CopyArea(target, m_back, button.Area());
    if (!m_shape.CellFilled(cell))
        return;
    const CellState& state = m_cells[static_cast<size_t>(cell)];
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            if (state.hasUnlocked) {
                const int sx = button.normal.x + x, sy = button.normal.y + y;
                // Pixels beyond a smaller sheet keep the background copied above.
                if (sx < m_thumbnails.Width() && sy < m_thumbnails.Height())
                    target.Set(button.x + x, button.y + y, Darken(m_thumbnails.At(sx, sy), weight));
                continue;
            }
            if (x >= m_placeholder.Width() || y >= m_placeholder.Height())
                continue;
            const uint32_t shown = Darken(m_placeholder.At(x, y), weight);
            // The placeholder is blended over the background: 100 beneath 200 at alpha 128 gives
            // 100 + 50 = 150. The shift divides by 256, so even alpha 255 gives 199 there and not
            // quite 200.
            const uint32_t under = target.At(button.x + x, button.y + y);
            const int alpha = static_cast<int>(shown >> 24);
            uint32_t out = static_cast<uint32_t>(alpha) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const int t = static_cast<int>((under >> shift) & 0xFF);
                const int v = static_cast<int>((shown >> shift) & 0xFF);
                out |= static_cast<uint32_t>(t + (((v - t) * alpha) >> 8)) << shift;
            }
            target.Set(button.x + x, button.y + y, out);
        }
    }
    // The label comes last, as the thumbnail's pixels would cover it.
    if (state.hasUnlocked)
        DrawCellLabel(target, cell);
}

void CGalleryMode::DrawAllControls()
{
    // Controls that are not shown drop out inside DrawControl, so the loop can pass over all of
    // them.
    for (int i = 0; i < kControlCount; ++i)
        DrawControl(Screen(), i, i == m_hover ? ButtonImage::Hovered : ButtonImage::Normal);
    Paint(kScreenRect);
}

void CGalleryMode::Steps(uint64_t holdMs, std::function<void(int step)> draw, std::function<void()> then)
{
    // With the effects skipped `draw` is not called at all, so `then` must itself bring the screen
    // to its final state, as both fades below do.
    if (Environment().host.EffectsSkipped()) {
        then();
        return;
    }
    StepFade(kFadeSteps, holdMs, std::move(draw), std::move(then));
}

void CGalleryMode::FadeOutScreen(uint64_t holdMs, std::function<void()> then, std::function<void(int step)> alongside)
{
    // Each step is computed from this untouched copy. Fading the screen from itself would multiply
    // the levels with one another.
    CopyWhole(m_album, Screen());
    Steps(
        holdMs,
        [this, alongside = std::move(alongside)](int step) {
            MulTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, m_album, 0, 0, FadeOutLevel(step));
            if (alongside)
                alongside(step);
            Paint(kScreenRect);
        },
        [this, then = std::move(then)] {
            // The last step is at 224 - 192 = 32 and still shows a trace of the picture, so the
            // black is filled in here.
            Screen().Fill(kBlack);
            Paint(kScreenRect);
            then();
        });
}

// The picture is held by reference until the last step has run, so it must outlive the fade and
// stay unchanged, and it must not be the screen itself.
void CGalleryMode::FadeIn(const CBuffer& picture, std::function<void()> then)
{
    Steps(
        15,
        [this, &picture](int step) {
            MulTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, picture, 0, 0, FadeInLevel(step));
            Paint(kScreenRect);
        },
        [this, &picture, then = std::move(then)] {
            // The steps end at level 224, short of the full picture; the copy completes it, and it
            // is also what shows the picture when the steps are skipped.
            CopyWhole(Screen(), picture);
            Paint(kScreenRect);
            then();
        });
}

} // namespace zav::screens
