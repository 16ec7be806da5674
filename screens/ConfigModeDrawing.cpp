// The configuration screen's drawing: each control restored from the page's
// background and drawn from the parts picture in its state.
#include "screens/ConfigMode.h"

#include "graphics/Blit.h"

#include <algorithm>

namespace zav::screens {

namespace {

// The message window's part the preview shows, and the font of the font
// name box.
constexpr Point kPreviewSource{479, 93};
constexpr int kFontNameHeight = 24;
constexpr uint32_t kWhite = 0xFFFFFF;

} // namespace

// An index that is not on the current page is ignored, so callers need not check first. Sliders,
// the font name and the preview have their own methods; the other kinds differ only in which image
// they choose for DrawImage.
void CConfigMode::DrawControl(int index)
{
    if (!OnPage(index))
        return;
    const ConfigControl& control = ConfigControls()[static_cast<size_t>(index)];
    const ScreenButton& button = control.button;
    const bool hovered = index == m_hover;
    switch (control.kind) {
    case ConfigKind::Slider: DrawSlider(index); return;
    case ConfigKind::FontName: DrawFontName(); return;
    case ConfigKind::Preview: DrawPreview(); return;
    case ConfigKind::Tab:
        // The tabs' control numbers are compared with the page number itself, so tab 0 must be
        // page 0 and tab 1 page 1. The open page's tab keeps its pressed image, hovered or not.
        DrawImage(control, button.Source(index == m_page || index == m_held ? ButtonImage::Pressed
                                         : hovered                         ? ButtonImage::Hovered
                                                                           : ButtonImage::Normal));
        return;
    case ConfigKind::Radio:
    case ConfigKind::Switch: {
        // A radio's choice, and a switch turned off, show their third image
        // hovered or not.
        const bool marked = control.kind == ConfigKind::Radio ? RadioSelected(index) : !SwitchOn(index);
        DrawImage(control, button.Source(marked    ? ButtonImage::Pressed
                                         : hovered ? ButtonImage::Hovered
                                                   : ButtonImage::Normal));
        return;
    }
    case ConfigKind::FontButton:
    case ConfigKind::Reset:
    case ConfigKind::Back:
        // These controls have no lasting state: the pressed image shows only while the control is
        // held, and it wins over the hover image.
        DrawImage(control, button.Source(index == m_held ? ButtonImage::Pressed
                                         : hovered       ? ButtonImage::Hovered
                                                         : ButtonImage::Normal));
        return;
    }
}

// The background must be restored before blending. Otherwise translucent pixels would build up
// with each redraw, and parts of the previous image would show through the new one.
void CConfigMode::DrawImage(const ConfigControl& control, Point source)
{
    const ScreenButton& button = control.button;
    CBuffer& screen = Screen();
    CopyArea(screen, m_back, button.Area());
    AlphaBlend(screen, button.x, button.y, button.width, button.height, m_parts, source.x, source.y);
    Paint(button.Area());
}

// Has its own page check because it need not be reached through DrawControl.
void CConfigMode::DrawSlider(int index)
{
    if (!OnPage(index))
        return;
    const ConfigControl& control = ConfigControls()[static_cast<size_t>(index)];
    const ScreenButton& track = control.button;
    const Point source = track.Source(index == m_held    ? ButtonImage::Pressed
                                      : index == m_hover ? ButtonImage::Hovered
                                                         : ButtonImage::Normal);
    // Only the knob moves; its offset from the track's left edge follows from the stored value and
    // the control's direction.
    const int x = track.x + SliderOffset(SliderValue(index), control.reversed);
    CBuffer& screen = Screen();
    // The whole track is restored, not just the knob's new place, since the old knob may lie
    // anywhere along it.
    CopyArea(screen, m_back, track.Area());
    AlphaBlend(screen, x, track.y, kKnobWidth, kKnobHeight, m_parts, source.x, source.y);
    Paint(track.Area());
}

void CConfigMode::DrawFontName()
{
    // StepFont calls this directly, without DrawControl's page check, so the page is tested here.
    if (m_page != 0)
        return;
    const ScreenButton& box = ConfigControls()[config::kFontName].button;
    CBuffer& screen = Screen();
    CopyArea(screen, m_back, box.Area());
    // The name in its own face.
    CAntiFont& glyphs = m_host.Glyphs();
    // Selected anew on each draw, because the glyph object belongs to the host and the face
    // changes with every step. The face comes from the working copy, so the name shows a choice
    // not yet handed over.
    glyphs.SetFont({kFontNameHeight, m_work.text.fontFace});
    glyphs.DrawText(m_work.text.fontFace, screen, kWhite, box.x + 2, box.y + 2);
    Paint(box.Area());
}

// Shows a piece of the message window over the page's background at the working copy's opacity.
// SetSlider calls it for each new value.
void CConfigMode::DrawPreview()
{
    if (m_page != 0)
        return;
    const ScreenButton& area = ConfigControls()[config::kPreview].button;
    CBuffer& screen = Screen();
    CopyArea(screen, m_back, area.Area());
    // Percent becomes the blend's 0 to 255, rounded down: 50 gives 12750 / 100 = 127 and 100 gives
    // 255. A stored 150 is drawn as 100, but the setting itself is left as it is.
    const int opacity = std::clamp(m_work.text.windowOpacity, 0, 100) * 255 / 100;
    AlphaBlendOpacity(screen, area.x, area.y, area.width, area.height, m_window, kPreviewSource.x, kPreviewSource.y,
                      opacity);
    Paint(area.Area());
}

} // namespace zav::screens
