/*
 * Keeps the backlog's entries and paints the page being read onto the display buffer, over a fresh
 * copy of the scene. wbl settings arrive through Configure and text lines through Append; ShowPage
 * then sets m_page, the switch that lets Draw, Hover and VoiceEntryAt do their work, and Close or
 * Clear resets it. Pointer changes touch only button states and m_hover, and a visible change
 * leads to one full Draw. Draw borrows the shared TextSettings for its colours and puts them back.
 * Configure and Append never paint, so what they change appears at the next Draw.
 */
#include "scene/backlog/BacklogView.h"

#include "graphics/Blit.h"

#include <algorithm>

namespace zav::scene {

namespace {

// Text colours of the page, as colour references (red in the low byte).
constexpr uint32_t kEntryColour = 0xFFFF00;  // cyan
constexpr uint32_t kVoiceColour = 0x80FF80;  // light green
constexpr uint32_t kHoverColour = 0x00FFFF;  // yellow
constexpr uint32_t kOutlineColour = 0x000000;

// The pen never wraps back to the first line: an entry longer than the page
// is cut where the page ends instead.
constexpr int kUnboundedLines = 1 << 20;

uint8_t Channel(uint32_t rgb, int shift)
{
    return static_cast<uint8_t>((rgb >> shift) & 0xFF);
}

} // namespace

BacklogView::BacklogView(StoryWindows& windows, TextSettings& text, IPictureSource& pictures, CBuffer& scene,
                         CBuffer& display)
    : m_windows(windows), m_text(text), m_pictures(pictures), m_scene(scene), m_display(display)
{
    m_window.x = 0;
    m_window.y = 0;
    m_window.width = kScreenWidth;
    m_window.height = kScreenHeight;
    m_window.originX = 30;
    m_window.originY = 24;
    // Until wbl says otherwise the page is the message font's grid across
    // the whole screen, so a game that never configures its backlog still
    // gets readable lines.
    m_window.lineHeight = text.fontHeight;
    m_window.charWidth = text.fontHeight;
    // Both side margins are as wide as originX; the max keeps a font height of 0 from dividing by
    // zero.
    m_window.charsPerLine = (kScreenWidth - 2 * m_window.originX) / std::max(text.fontHeight, 1);
    const int pitch = m_window.LinePitch(text.lineSpacing);
    // The bottom margin equals the top one. A height of 600 with originY 24 and a pitch of 30
    // gives (600 - 48) / 30 = 18 lines; a window too low for its margins gives 0, not a negative
    // count.
    m_window.lines = pitch > 0 ? std::max((m_window.height - 2 * m_window.originY) / pitch, 0) : 0;
    m_window.state = kWindowShown;
    m_window.CursorToOrigin();
    // Until wbl sets a box, the whole window is darkened so that the text
    // stays readable over any scene.
    m_box = Rect::FromSize(0, 0, kScreenWidth, kScreenHeight);
}

void BacklogView::Configure(const script::ArgumentBuffers& args)
{
    const auto arg = [&args](size_t i) { return args.Int(i); };
    switch (arg(0)) {
    case kWblSize:
        m_window.width = arg(1);
        m_window.height = arg(2);
        break;
    case kWblPos:
        m_window.x = arg(1);
        m_window.y = arg(2);
        break;
    case kWblText: {
        m_window.originX = arg(1);
        m_window.originY = arg(2);
        m_window.lineHeight = arg(3);
        m_window.charWidth = arg(4);
        m_window.charsPerLine = arg(6);
        const int pitch = m_window.LinePitch(m_text.lineSpacing);
        // The count comes from the height at this moment. A size set later leaves it as it is
        // until the text area is set again, so the size goes first.
        m_window.lines = pitch > 0 ? std::max((m_window.height - 2 * m_window.originY) / pitch, 0) : 0;
        m_window.CursorToOrigin();
        break;
    }
    case kWblBox: {
        m_box = Rect::FromSize(arg(1), arg(2), arg(3), arg(4));
        // Red is in the high byte here, the reverse of the text colours above: 0x204060 gives red
        // 0x20, green 0x40 and blue 0x60.
        const uint32_t rgb = static_cast<uint32_t>(arg(5));
        m_boxRed = Channel(rgb, 16);
        m_boxGreen = Channel(rgb, 8);
        m_boxBlue = Channel(rgb, 0);
        m_boxStrength = std::clamp(arg(6), 0, 100);
        break;
    }
    case kWblFrame: {
        const std::string_view name = args.Text(1);
        if (name.empty()) {
            m_window.frame = Picture{};
            break;
        }
        if (!m_pictures.LoadPicture(name, m_window.frame))
            break;
        m_window.frame.x = static_cast<int16_t>(arg(2));
        m_window.frame.y = static_cast<int16_t>(arg(3));
        // The window only grows to hold the frame: a width of 640 becomes 800 with a frame 800
        // wide and stays 640 with one of 500.
        m_window.width = std::max<int>(m_window.width, m_window.frame.width);
        m_window.height = std::max<int>(m_window.height, m_window.frame.height);
        break;
    }
    case kWblButton: {
        const int role = arg(2);
        // The role comes from the script and indexes m_buttons, so a value outside the table has
        // to stop here.
        if (role < 0 || role >= kBacklogButtonCount)
            break;
        BacklogButton& button = m_buttons[static_cast<size_t>(role)];
        if (!m_pictures.LoadPicture(args.Text(1), button.picture))
            break;
        button.picture.x = static_cast<int16_t>(arg(3));
        button.picture.y = static_cast<int16_t>(arg(4));
        button.picture.lastCell = 2;
        button.state = 0;
        break;
    }
    default:
        break;
    }
}

void BacklogView::Append(std::string_view text, int32_t playMode, std::string_view voice)
{
    m_backlog.Append(text, playMode, voice, BacklogLayout::Of(m_window, m_text.charSpacing, m_text.lineSpacing));
}

void BacklogView::Clear()
{
    // The shown page and the hovered entry are indexes into the entries, so they must go together
    // with them.
    m_backlog.Clear();
    m_page.reset();
    m_hover.reset();
}

// `first` must be the start of a page in the store, as At checks no range. It is stored before
// Draw, which returns at once without a page. No voiced entry is highlighted until the next Hover.
void BacklogView::ShowPage(size_t first)
{
    m_page = first;
    m_hover.reset();
    for (BacklogButton& button : m_buttons)
        button.state = 0;
    Draw();
}

// Nothing is repainted here: the last page stays on the display until something else is drawn over
// it.
void BacklogView::Close()
{
    m_page.reset();
    m_hover.reset();
    for (BacklogButton& button : m_buttons)
        button.state = 0;
}

// Entry rects and the box are kept relative to the window, so moving it with kWblPos carries them
// along.
Rect BacklogView::ScreenRect(const Rect& windowRelative) const
{
    return {windowRelative.left + m_window.x, windowRelative.top + m_window.y, windowRelative.right + m_window.x,
            windowRelative.bottom + m_window.y};
}

int BacklogView::ButtonAt(Point pointer) const
{
    for (int role = 0; role < kBacklogButtonCount; ++role) {
        const Picture& picture = m_buttons[static_cast<size_t>(role)].picture;
        if (!Loaded(picture))
            continue;
        // The cells take turns at one place on the screen, so only a third of the picture's height
        // is hit: a picture 90 high answers on 30 rows. Where buttons overlap, the lowest role
        // wins.
        const Rect cell = Rect::FromSize(m_window.x + picture.x, m_window.y + picture.y, picture.width,
                                         picture.height / 3);
        if (cell.Contains(pointer))
            return role;
    }
    return -1;
}

void BacklogView::SetButtonState(int role, int state)
{
    if (role < 0 || role >= kBacklogButtonCount)
        return;
    BacklogButton& button = m_buttons[static_cast<size_t>(role)];
    if (button.state == state)
        return;
    button.state = state;
    if (m_page)
        Draw();
}

// Tests the rects stored when the entries were laid out, while DrawEntry places text by the
// current text area. The two match as long as area and spacing are those the entries were added
// with.
std::optional<size_t> BacklogView::VoiceEntryAt(Point pointer) const
{
    if (!m_page || m_backlog.Empty())
        return std::nullopt;
    const size_t last = m_backlog.PageLast(*m_page);
    for (size_t i = *m_page; i <= last; ++i) {
        const BacklogEntry& entry = m_backlog.At(i);
        if (!entry.voice.empty() && ScreenRect(entry.rect).Contains(pointer))
            return i;
    }
    return std::nullopt;
}

void BacklogView::Hover(Point pointer)
{
    if (!m_page)
        return;
    bool changed = false;
    const int under = ButtonAt(pointer);
    for (int role = 0; role < kBacklogButtonCount; ++role) {
        BacklogButton& button = m_buttons[static_cast<size_t>(role)];
        // A pressed button ignores the pointer until its state is set anew.
        if (button.state == 2)
            continue;
        const int state = role == under ? 1 : 0;
        changed |= button.state != state;
        button.state = state;
    }
    const std::optional<size_t> voice = VoiceEntryAt(pointer);
    changed |= voice != m_hover;
    m_hover = voice;
    if (changed)
        Draw();
}

void BacklogView::DarkenBox()
{
    // Clipped to the window and the screen, so a box larger than either darkens nothing outside
    // them.
    const Rect box = ScreenRect(m_box).Intersect(ScreenRect(Rect::FromSize(0, 0, m_window.width, m_window.height)))
                         .Intersect(kScreenRect);
    if (box.IsEmpty() || m_boxStrength <= 0)
        return;
    // Each channel is lowered toward the box colour, saturating at 0.
    const auto amount = [this](uint8_t channel) { return static_cast<uint32_t>((255 - channel) * m_boxStrength / 100); };
    CBuffer row;
    // At strength 32 a black box takes 255 * 32 / 100 = 81 from each channel and a white one takes
    // 0. Without the row the page is still drawn, just not darkened.
    if (row.CreateBuffer(box.Width(), 1) != kBufferOk)
        return;
    row.Fill(amount(m_boxRed) << 16 | amount(m_boxGreen) << 8 | amount(m_boxBlue));
    for (int y = box.top; y < box.bottom; ++y)
        SubSaturate(m_display, box.left, y, box.Width(), 1, row, 0, 0);
}

// Draws one entry where the pen stands and leaves the pen where the next one starts. The steps
// down must agree with the advance counted when the entry was laid out, or voiced text no longer
// lies under its click rect.
void BacklogView::DrawEntry(const BacklogEntry& entry, size_t index, MessageWindow& pen, int pitch)
{
    m_text.textColor = entry.voice.empty() ? kEntryColour : (m_hover == index ? kHoverColour : kVoiceColour);
    const BacklogLayout layout = BacklogLayout::Of(m_window, m_text.charSpacing, m_text.lineSpacing);
    // Counted afresh at each call, so the line a name took is off the body's share. With origin
    // 24, pitch 30 and the pen at 84, two lines are used, and 16 of 18 are left.
    const auto linesLeft = [&] { return pitch > 0 ? m_window.lines - (pen.cursorY - m_window.originY) / pitch : 0; };

    const SpeakerSplit split = SplitSpeaker(entry.text);
    if (split.hasName && linesLeft() > 0) {
        m_windows.DrawName(split.name, pen, false, false);
        // FitLines counts from column 0, so the body has to start on a line of its own.
        if (pen.column > 0)
            pen.Wrap(m_text.lineSpacing);
    }
    m_windows.DrawString(FitLines(split.body, linesLeft(), layout), pen);
    if (entry.playMode != kPlayModeNovel) {
        pen.Wrap(m_text.lineSpacing);
        pen.Wrap(m_text.lineSpacing);
    } else if (pen.column != 0 && !EndsWithInlineBreak(entry.text)) {
        pen.Wrap(m_text.lineSpacing);
    }
}

void BacklogView::Draw()
{
    const Rect area = ScreenRect(Rect::FromSize(0, 0, m_window.width, m_window.height)).Intersect(kScreenRect);
    if (!m_page || area.IsEmpty())
        return;
    // The darkening subtracts from what is on the display, so without this copy each redraw would
    // make the box darker.
    CopyArea(m_display, m_scene, area);
    DarkenBox();
    if (Loaded(m_window.frame))
        AlphaBlend(m_display, m_window.x + m_window.frame.x, m_window.y + m_window.frame.y, m_window.frame.width,
                   m_window.frame.height, m_window.frame.pixels, 0, 0);

    // DrawEntry overwrites the shared text colour for each entry, so both colours are saved here
    // and restored after the loop.
    const uint32_t textColour = m_text.textColor;
    const uint32_t outlineColour = m_text.outlineColor;
    m_text.outlineColor = kOutlineColour;
    // The text is drawn with a pen that has the window's text area.
    MessageWindow pen;
    pen.x = m_window.x;
    pen.y = m_window.y;
    pen.width = m_window.width;
    pen.height = m_window.height;
    pen.state = kWindowShown;
    pen.charWidth = m_window.charWidth;
    pen.lineHeight = m_window.lineHeight;
    pen.charsPerLine = m_window.charsPerLine;
    pen.lines = kUnboundedLines;
    pen.originX = m_window.originX;
    pen.originY = m_window.originY;
    pen.CursorToOrigin();
    const int pitch = m_window.LinePitch(m_text.lineSpacing);
    if (!m_backlog.Empty()) {
        const size_t last = m_backlog.PageLast(*m_page);
        for (size_t i = *m_page; i <= last; ++i)
            DrawEntry(m_backlog.At(i), i, pen, pitch);
    }
    m_text.textColor = textColour;
    m_text.outlineColor = outlineColour;

    DrawButtons();
    m_windows.MarkDirty(area);
}

void BacklogView::DrawButtons()
{
    for (const BacklogButton& button : m_buttons) {
        const Picture& picture = button.picture;
        if (!Loaded(picture))
            continue;
        const int cellHeight = picture.height / 3;
        // Keeps the source rows inside the picture for any state: with cells 30 high, state 2
        // reads from row 60.
        const int cell = std::clamp(button.state, 0, 2);
        AlphaBlend(m_display, m_window.x + picture.x, m_window.y + picture.y, picture.width, cellHeight,
                   picture.pixels, 0, cell * cellHeight);
    }
}

} // namespace zav::scene
