// Drawing the windows: decorations, outlined glyphs, whole texts with the
// wrapping rules, the speaker's name and the animated prompt icons. Text and
// decorations go straight into the presented layer; a window's area is
// cleared by copying the same rectangle from the composed scene.
#include "graphics/Blit.h"
#include "base/Cp932.h"
#include "scene/windows/LineBreak.h"
#include "scene/windows/TextLayout.h"
#include "scene/windows/StoryWindows.h"

#include <array>

namespace zav::scene {

namespace {

// "【" and "】" around a name drawn as a text line.
constexpr std::string_view kNameOpen = "\x81\x79";
constexpr std::string_view kNameClose = "\x81\x7A";
// "―" leaves out the outline offsets to its left, so that dashes in a row
// join up.
constexpr uint16_t kDash = 0x815C;
// Of 255: how much of a disabled window button shows.
constexpr int kDisabledButtonOpacity = 96;

// Integer arithmetic drops the fraction: 100 gives 255, 50 gives 127.
int Percent255(int percent)
{
    return percent * 255 / 100;
}


} // namespace

// `character` must not be empty, since its first byte is read unchecked. The coordinates are
// screen positions. No dirty rectangle is reported from here, so that stays with the code that
// draws the text.
void StoryWindows::DrawGlyphAt(std::string_view character, int x, int y)
{
    // Picture glyphs are keyed "@" and the digit, whichever escape wrote them.
    char glyph[2] = {character[0], character.size() > 1 ? character[1] : '\0'};
    if (glyph[0] == '\\')
        glyph[0] = '@';
    // The view points into the local `glyph` array, so it must not be kept past this call.
    const std::string_view text(glyph, character.size() > 1 ? 2 : 1);

    m_glyphs.SetFont({m_settings.fontHeight, m_settings.fontFace});
    CBuffer& layer = m_layers.display;
    const bool dash = CharCodeAt(text) == kDash;
    // Each pass blends eight copies at distance i around the glyph. An outline width of 2 makes 16
    // blends before the body; a width of 0 draws no outline.
    for (int i = 1; i <= m_settings.outlineWidth; ++i) {
        const std::array<Point, 8> offsets = {
            Point{i, i}, Point{-i, i}, Point{i, -i}, Point{-i, -i}, Point{0, i}, Point{-i, 0}, Point{i, 0}, Point{0, -i}};
        for (const Point offset : offsets) {
            // For a dash this drops three of the eight offsets, so five copies remain per pass and
            // nothing is painted over the end of the dash to its left.
            if (dash && offset.x < 0)
                continue;
            m_glyphs.BlendGlyph(text, layer, m_settings.outlineColor, x + offset.x, y + offset.y);
        }
    }
    // The body goes last so that it covers the outline copies that overlap it.
    m_glyphs.BlendGlyph(text, layer, m_settings.textColor, x, y);
}

// The cursor is relative to the window and is not moved here; AdvanceCursor or DrawString's
// callback does that.
void StoryWindows::DrawGlyph(MessageWindow& window, std::string_view character)
{
    DrawGlyphAt(character, window.x + window.cursorX, window.y + window.cursorY);
}

// The column is counted before the wrap test, so WrapsAfter sees the line with the character just
// typed in it. `rest` is the text that follows, which the line-breaking rules need to look at.
void StoryWindows::AdvanceCursor(MessageWindow& window, std::string_view rest)
{
    ++window.column;
    window.cursorX += window.CharPitch(m_settings.charSpacing);
    if (WrapsAfter(window.column, window.charsPerLine, rest))
        window.Wrap(m_settings.lineSpacing);
}

void StoryWindows::DrawString(std::string_view text, MessageWindow& window)
{
    WalkTextLayout(
        text, window.charsPerLine, window.column,
        [&](std::string_view character, size_t) {
            DrawGlyph(window, character);
            window.cursorX += window.CharPitch(m_settings.charSpacing);
            return true;
        },
        [&] { window.Wrap(m_settings.lineSpacing); });
}

// Column and line restart at 0 in both forms, but cursorY returns to the origin only with
// `resetY`. The plate form then takes one line off again: with `resetY` it leaves line -1 and
// cursorY one line pitch above originY, because the name used no line of the text area.
void StoryWindows::DrawName(std::string_view name, MessageWindow& window, bool resetY, bool intoPlate)
{
    window.cursorX = window.originX;
    window.column = 0;
    window.line = 0;
    if (resetY)
        window.cursorY = window.originY;
    // The window must be shown before the name is drawn, because ShowWindow repaints the whole
    // window area and would wipe the name out.
    if (!window.Shown())
        ShowWindow(window);
    if (!intoPlate) {
        std::string line(kNameOpen);
        line += name;
        line += kNameClose;
        DrawString(line, window);
        return;
    }
    // A name plate picture may stand in the frame art; its size is the
    // plate's, and the previous speaker's name is cleared from it first.
    const Rect plate = Rect::FromSize(window.x + kNamePlate.left, window.y + kNamePlate.top, kNamePlate.Width(),
                                      kNamePlate.Height());
    RestoreBackground(window, plate);
    const int pitch = window.CharPitch(m_settings.charSpacing);
    // With an outline of 2 and a line spacing of 10 this is 64 + 48 - 6, so the glyphs start 106
    // pixels below the window's top.
    const int y = window.y + 64 + kNamePlate.Height() / 2 - (m_settings.outlineWidth + m_settings.lineSpacing) / 2;
    int n = 0;
    for (size_t i = 0; i < name.size(); ++n) {
        // Names are CP932, so the byte index moves by one or two while `n` counts characters. The
        // first glyph stands one pitch inside the plate's left edge, and each further one a pitch
        // to the right.
        const size_t length = cp932::CharLength(name, i);
        DrawGlyphAt(name.substr(i, length), window.x + 222 + pitch + n * pitch, y);
        i += length;
    }
    window.cursorY -= window.LinePitch(m_settings.lineSpacing);
    window.line -= 1;
    MarkDirty(plate);
}

// `clip` lets RestoreBackground blend the box over just the pixels it has copied afresh from the
// scene. Blending it over pixels that already carry the box would make them denser each time.
void StoryWindows::DrawTextBox(const MessageWindow& window, CBuffer& destination, const Rect& clip)
{
    const Rect box = Rect::FromSize(window.x + window.box.left, window.y + window.box.top, window.box.Width(),
                                    window.box.Height())
                         .Intersect(clip)
                         .Intersect(kScreenRect);
    if (box.IsEmpty() || window.boxOpacity <= 0)
        return;
    CBuffer row;
    if (row.CreateBuffer(box.Width(), 1) != kBufferOk)
        return;
    // One opaque row of the box colour serves as the source for each scan line below, which saves
    // a buffer of the full box size. Red 16, green 32 and blue 48 give 0xFF102030.
    row.Fill(0xFF000000u | uint32_t{window.boxRed} << 16 | uint32_t{window.boxGreen} << 8 | window.boxBlue);
    const int opacity = Percent255(window.boxOpacity);
    for (int y = box.top; y < box.bottom; ++y)
        BlendConstant(destination, box.left, y, box.Width(), 1, row, 0, 0, opacity);
}

void StoryWindows::DrawButton(const MessageWindow& window, const WindowButton& button, CBuffer& destination)
{
    const Picture& picture = button.picture;
    if (!Loaded(picture))
        return;
    // The picture holds three cells from top to bottom: normal, hover, pressed. At a height of 90
    // each is 30 high, and the pressed one starts at row 60.
    const int cellHeight = picture.height / 3;
    int cell = button.state == kButtonPressed ? 2 : (button.state == kButtonHover ? 1 : 0);
    // This overrides the hover cell too. A disabled button still takes the faint path below, then
    // with the pressed cell.
    if (button.command == "automode" && m_scene.AutoModeOn())
        cell = 2;
    if (button.state == kButtonDisabled) {
        // A button that cannot act now shows through faintly.
        AlphaBlendOpacity(destination, window.x + picture.x, window.y + picture.y, picture.width, cellHeight,
                          picture.pixels, 0, cell * cellHeight, kDisabledButtonOpacity);
        return;
    }
    AlphaBlend(destination, window.x + picture.x, window.y + picture.y, picture.width, cellHeight, picture.pixels, 0,
               cell * cellHeight);
    if (button.state == kButtonHover && Loaded(button.hover))
        AlphaBlend(destination, window.x + button.hover.x, window.y + button.hover.y, button.hover.width,
                   button.hover.height, button.hover.pixels, 0, 0);
}

void StoryWindows::DrawWindowButton(const MessageWindow& window, const WindowButton& button)
{
    const Rect cell = Rect::FromSize(window.x + button.picture.x, window.y + button.picture.y, button.picture.width,
                                     button.picture.height / 3);
    // The cell is blended, so the old state has to be taken off first or both would show.
    RestoreBackground(window, cell);
    DrawButton(window, button, m_layers.display);
    MarkDirty(cell);
    if (Loaded(button.hover))
        MarkDirty(Rect::FromSize(window.x + button.hover.x, window.y + button.hover.y, button.hover.width,
                                        button.hover.height));
}

// The scene copy comes first because frame, box and buttons are blended over it. Text is not
// redrawn, and no dirty rectangle is reported; a fade uses this to draw into the work layer.
void StoryWindows::DrawWindow(const MessageWindow& window, const CBuffer& source, CBuffer& destination)
{
    CopyArea(destination, source, window.Bounds());
    if (!Loaded(window.frame)) {
        // Without window art the text box is the window's look, so that the
        // text stays readable over any scene.
        DrawTextBox(window, destination, kScreenRect);
    } else {
        // The frame reads the opacity setting at each draw, while the text box uses the window's
        // own boxOpacity, which TakeWindowOpacity has to refresh.
        AlphaBlendOpacity(destination, window.x + window.frame.x, window.y + window.frame.y, window.frame.width,
                          window.frame.height, window.frame.pixels, 0, 0, Percent255(m_settings.windowOpacity));
    }
    for (const WindowButton& button : window.buttons)
        DrawButton(window, button, destination);
}

// Only the state changes; the pixels on the presented layer stay until something draws over them.
void StoryWindows::HideAll()
{
    for (MessageWindow& window : m_windows.All())
        window.state = kWindowHidden;
}

void StoryWindows::RedrawShown()
{
    for (const MessageWindow& window : m_windows.All()) {
        if (window.state == kWindowShown)
            DrawWindow(window, m_layers.scene, m_layers.display);
    }
}

void StoryWindows::TakeWindowOpacity()
{
    for (MessageWindow& window : m_windows.All())
        window.boxOpacity = m_settings.windowOpacity;
}

// Text and buttons inside `rect` are not put back, and the caller reports the change.
void StoryWindows::RestoreBackground(const MessageWindow& window, const Rect& rect)
{
    const Rect area = rect.Intersect(kScreenRect);
    if (area.IsEmpty())
        return;
    CBuffer& display = m_layers.display;
    CopyArea(display, m_layers.scene, area);
    if (!Loaded(window.frame)) {
        DrawTextBox(window, display, area);
        return;
    }
    const Rect frame = Rect::FromSize(window.x + window.frame.x, window.y + window.frame.y, window.frame.width,
                                      window.frame.height)
                           .Intersect(area);
    // The source offset keeps the art aligned when only part of it is redrawn: with the frame at
    // screen x 100 and an area starting at 130, copying starts at column 30 of the picture.
    if (!frame.IsEmpty())
        AlphaBlendOpacity(display, frame.left, frame.top, frame.Width(), frame.Height(), window.frame.pixels,
                          frame.left - (window.x + window.frame.x), frame.top - (window.y + window.frame.y),
                          Percent255(m_settings.windowOpacity));
}

// Hidden windows are brought back before this one is drawn, and the whole screen is then marked,
// as the change reaches beyond this window's bounds.
void StoryWindows::ShowWindow(MessageWindow& window)
{
    window.state = kWindowShown;
    if (m_engine.WindowsHidden()) {
        m_scene.RestoreHiddenWindows();
        MarkDirty(kScreenRect);
    }
    DrawWindow(window, m_layers.scene, m_layers.display);
    MarkDirty(window.Bounds());
}

const Picture* StoryWindows::WaitingPromptIcon(const MessageWindow& window) const
{
    if (m_state.waitState == PND_FPROMPT)
        return &window.pagePrompt;
    if (m_state.waitState == PND_PPROMPT)
        return &window.linePrompt;
    return nullptr;
}

// Cells are squares as wide as the picture, stacked downwards, so cell 2 of a 32 pixel wide icon
// starts at row 64.
void StoryWindows::DrawPromptIcon(const MessageWindow& window, const Picture& icon, int cell)
{
    const int side = icon.width;
    const Rect rect = Rect::FromSize(window.x + icon.x, window.y + icon.y, side, side);
    RestoreBackground(window, rect);
    AlphaBlend(m_layers.display, rect.left, rect.top, side, side, icon.pixels, 0, cell * side);
    MarkDirty(rect);
}

void StoryWindows::AnimatePrompt()
{
    const MessageWindow* window = m_windows.Current();
    if (!window || !window->Shown() || Skipping(m_state))
        return;
    const Picture* icon = WaitingPromptIcon(*window);
    if (!icon || !Loaded(*icon))
        return;
    const uint64_t cells = static_cast<uint64_t>(SquareCells(*icon));
    const uint64_t now = m_engine.NowMs();
    uint64_t elapsed = now - m_promptPhase;
    // With 4 cells the phase runs from 0 to 263 ms, showing cells 3, 2, 1 and 0. At 264 it
    // restarts from the present time, which keeps the cell index below from going under 0 after a
    // long frame.
    if (elapsed / kPromptCellMs > cells - 1) {
        m_promptPhase = now;
        elapsed = 0;
    }
    // From the bottom cell up to the top one, then again.
    DrawPromptIcon(*window, *icon, static_cast<int>(cells - 1 - elapsed / kPromptCellMs));
}

// The cursor goes back to the origin even when the window is hidden, so text starts at the top
// once it is shown.
void StoryWindows::ClearWindowText(MessageWindow& window)
{
    window.CursorToOrigin();
    Rect dirty = window.Bounds();
    if (m_engine.WindowsHidden()) {
        m_scene.RestoreHiddenWindows();
        dirty = kScreenRect;
    }
    // A window hidden by wndoff stays hidden; it is drawn when shown.
    if (!window.Shown())
        return;
    DrawWindow(window, m_layers.scene, m_layers.display);
    MarkDirty(dirty);
}

} // namespace zav::scene
