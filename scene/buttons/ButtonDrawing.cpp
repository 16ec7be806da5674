// How the buttons and gauges reach the screen: drawn into the composed
// scene by ComposeScene, and drawn again in their hover and pressed cells
// over the button-free scene while the player points at them.
#include "scene/buttons/ScreenButtons.h"

#include "graphics/Blit.h"

#include <array>

namespace zav::scene {

// Gauges go in first and the button-free copy is taken between them and the buttons, so that
// RedrawButtons can start from a scene that has the gauges but no button.
bool ScreenButtons::DrawButtons(CBuffer& layer)
{
    DrawGauges(layer);
    KeepButtonFreeScene(layer);
    // Composing drops a hovered or pressed button back to its normal cell. Disabled ones are
    // skipped because `state` is also the enabled flag: writing kButtonNormal would enable them.
    for (ScreenButton& button : m_buttons) {
        if (button.Shown() && button.Enabled())
            button.state = kButtonNormal;
    }
    return DrawButtonCells(layer);
}

void ScreenButtons::DrawGauges(CBuffer& layer) const
{
    // Only while the growth action heads the queue is its gauge left out, since RunGaugeTick then
    // paints the partial bar over the display. With another action at the head it is drawn in
    // full.
    const bool growing = m_parts.state.actionQueue.Head().type == kActionGaugeFill;
    for (size_t i = 0; i < m_gauges.size(); ++i) {
        const Gauge& gauge = m_gauges[i];
        if (gauge.Shown() && !(growing && static_cast<int>(i) == m_growingGauge))
            DrawGaugeFill(layer, gauge, gauge.FilledColumns());
    }
}

void ScreenButtons::KeepButtonFreeScene(const CBuffer& layer)
{
    // Cleared first, so that each early return below leaves no stale copy in use; RedrawButtons
    // then composes the scene itself.
    m_haveButtonFreeScene = false;
    bool anyShown = false;
    for (const ScreenButton& button : m_buttons)
        anyShown = anyShown || button.Shown();
    if (!anyShown)
        return;
    // The buffer is kept between calls and made again only when the layer's size differs.
    if (m_buttonFreeScene.Width() != layer.Width() || m_buttonFreeScene.Height() != layer.Height()) {
        if (m_buttonFreeScene.CreateBuffer(layer.Width(), layer.Height()) != kBufferOk)
            return;
    }
    CopyWhole(m_buttonFreeScene, layer);
    m_haveButtonFreeScene = true;
}

bool ScreenButtons::DrawButtonCells(CBuffer& layer)
{
    bool drew = false;
    for (ScreenButton& button : m_buttons) {
        if (!button.Shown() || !button.Enabled())
            continue;
        // The state serves directly as the cell number, which is why disabled buttons must be
        // passed over before this point.
        button.picture.cell = button.state;
        DrawPicture(layer, button.picture, {button.picture.x, button.picture.y});
        DrawCaption(layer, button);
        drew = true;
    }
    return drew;
}

void ScreenButtons::DrawCaption(CBuffer& layer, const ScreenButton& button)
{
    if (button.caption.empty())
        return;
    const TextSettings& text = m_parts.text;
    CAntiFont& glyphs = m_parts.glyphs;
    glyphs.SetFont({text.fontHeight, text.fontFace});
    const int x = button.picture.x + button.captionOffset.x;
    const int y = button.picture.y + button.captionOffset.y;
    // The outline: the text in the outline colour in eight directions at
    // every distance up to the outline width, then the text over it.
    for (int i = 1; i <= text.outlineWidth; ++i) {
        // An outline width of 2 draws the caption 16 times here, eight at distance 1 and eight at
        // distance 2, before the final pass in the text colour.
        const std::array<Point, 8> offsets = {Point{i, i},  Point{-i, i}, Point{i, -i}, Point{-i, -i},
                                              Point{0, i},  Point{-i, 0}, Point{i, 0},  Point{0, -i}};
        for (const Point offset : offsets)
            glyphs.DrawText(button.caption, layer, text.outlineColor, x + offset.x, y + offset.y);
    }
    glyphs.DrawText(button.caption, layer, text.textColor, x, y);
}

Rect ScreenButtons::CaptionBounds(const ScreenButton& button)
{
    if (button.caption.empty())
        return {};
    CAntiFont& glyphs = m_parts.glyphs;
    // Measuring needs the same font as DrawCaption, or the area would not match what is drawn.
    glyphs.SetFont({m_parts.text.fontHeight, m_parts.text.fontFace});
    int width = 0;
    for (size_t pos = 0; pos < button.caption.size();) {
        const GlyphKey key = CAntiFont::KeyAt(std::string_view(button.caption).substr(pos));
        // A key of length 0 would never move `pos` on, so the loop has to stop there.
        if (key.length == 0)
            break;
        width += glyphs.AdvanceOf(key);
        pos += key.length;
    }
    const int outline = m_parts.text.outlineWidth;
    // With the picture at x 100, a caption offset of 10 and an outline of 2, the left edge is 108.
    // One MapWidth is added to the summed advances, and the outline counts on both sides.
    return Rect::FromSize(button.picture.x + button.captionOffset.x - outline,
                          button.picture.y + button.captionOffset.y - outline,
                          width + glyphs.MapWidth() + 2 * outline, glyphs.GlyphSize() + 2 * outline);
}

Rect ScreenButtons::ButtonBounds(const ScreenButton& button)
{
    return button.FirstCell().Union(CaptionBounds(button));
}

// Redraws every enabled button in its current state, unlike DrawButtons, which resets the states;
// only `area` is then presented, so it must cover each button whose state changed.
void ScreenButtons::RedrawButtons(const Rect& area)
{
    CBuffer& scene = m_parts.scene;
    if (m_haveButtonFreeScene) {
        CopyWhole(scene, m_buttonFreeScene);
    } else {
        // The buttons were never composed into the scene (no `ud` since
        // `btnset`): the scene is composed now, without them.
        ComposeScene(scene, m_parts.sprites, m_parts.sink, nullptr);
        // Composing with a null button drawer leaves the gauges out too, so they are added by hand
        // before the copy is kept.
        DrawGauges(scene);
        KeepButtonFreeScene(scene);
    }
    DrawButtonCells(scene);
    PresentArea(area);
}

void ScreenButtons::ShowChangedArea(const Rect& area)
{
    ComposeScene(m_parts.scene, m_parts.sprites, m_parts.sink, this);
    PresentArea(area);
}

void ScreenButtons::PresentArea(const Rect& area)
{
    // An area reaching from x -20 to 80 is cut to 0 to 80; one wholly off the screen copies and
    // marks nothing.
    const Rect shown = area.Intersect(kScreenRect);
    if (shown.IsEmpty())
        return;
    CopyArea(m_parts.display, m_parts.scene, shown);
    m_parts.dirty.MarkDirty(shown);
}

} // namespace zav::scene
