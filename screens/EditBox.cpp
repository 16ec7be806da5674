/*
 * Keeps a single line of CP932 text with a caret and an all-or-nothing selection, and paints it
 * into a picture. Show fills the field and takes the focus, which switches the system's text input
 * on; from then on TakeInput has to be called regularly to fetch edit keys, committed text and the
 * composition. Edit and Insert change the text and keep the caret on a character boundary, and
 * Draw only reads that state. The composition is held apart from the text until the input method
 * commits it.
 */
#include "screens/EditBox.h"

#include "base/Cp932.h"
#include "graphics/Blit.h"
#include "graphics/FontList.h"

#include <algorithm>

namespace zav::screens {

namespace {

constexpr int kFontSize = 24;
constexpr int kPadding = 8;
constexpr uint32_t kFieldColour = 0xFFFFFFFF;
constexpr uint32_t kBorderColour = 0xFF7A7A7A;
constexpr uint32_t kSelectionColour = 0xFF3060C0;
// Glyph colours are colour references: red in the low byte.
constexpr uint32_t kTextRef = 0x000000;
constexpr uint32_t kSelectedTextRef = 0xFFFFFF;

// Right and bottom are exclusive. Clipping first keeps the writes inside the picture, and an area
// wholly outside it draws nothing.
void FillArea(CBuffer& screen, const Rect& area, uint32_t colour)
{
    const Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.Width()),
                       std::min(area.bottom, screen.Height())};
    for (int y = clipped.top; y < clipped.bottom; ++y)
        for (int x = clipped.left; x < clipped.right; ++x)
            screen.Set(x, y, colour);
}

int TextWidth(const CAntiFont& glyphs, std::string_view text)
{
    int width = 0;
    for (size_t at = 0; at < text.size();) {
        const GlyphKey key = CAntiFont::KeyAt(text.substr(at));
        width += glyphs.AdvanceOf(key);
        // Moves on by at least one byte, so a key of length 0 cannot hang the loop.
        at += std::max<size_t>(key.length, 1);
    }
    return width;
}

} // namespace

// The window receives a pointer to the m_ime member, which is why the box cannot be copied. The
// window must outlive the box, because the destructor takes the pointer out again.
CEditBox::CEditBox(platform::InputState& input, platform::IBackend& backend, platform::CWindow& window)
    : m_input(input), m_ime(backend), m_window(window)
{
    // Re-applies the text input's state when the window is activated again.
    m_window.Hooks().Add(&m_ime);
}

CEditBox::~CEditBox()
{
    // Ends the text input if it is still on, before the hook is removed and m_ime goes away.
    Hide();
    m_window.Hooks().Remove(&m_ime);
}

void CEditBox::Show(std::string_view text)
{
    // Stops at the first NUL, or takes the whole text if there is none, before the byte limit is
    // applied.
    m_text = std::string(cp932::CutAtBoundary(text.substr(0, text.find('\0')), kMaxBytes));
    m_caret = m_text.size();
    // Cleared here too, because SetFocus returns early when the box already has the focus.
    m_composition.clear();
    m_allSelected = !m_text.empty();
    // Must come before SetFocus, which refuses the focus to a hidden box.
    m_shown = true;
    SetFocus(true);
}

void CEditBox::Hide()
{
    SetFocus(false);
    m_shown = false;
    m_text.clear();
    m_composition.clear();
    m_caret = 0;
    m_allSelected = false;
}

void CEditBox::SetFocus(bool focused)
{
    focused = focused && m_shown;
    // Without a real change the input state and the input method are left alone, so an unfinished
    // composition survives a repeated call.
    if (focused == m_focused)
        return;
    m_focused = focused;
    m_composition.clear();
    m_input.SetTextEntry(focused);
    if (focused)
        m_ime.Enable();
    else
        m_ime.Disable();
}

// Edit keys are applied before the committed text, whatever order they were typed in between two
// calls. Any edit key counts as a change, even Left at the start, where nothing moves.
bool CEditBox::TakeInput()
{
    if (!m_focused)
        return false;
    bool changed = false;
    for (const platform::Key key : m_input.TakeEditKeys()) {
        Edit(key);
        changed = true;
    }
    const std::string typed = m_input.TakeText();
    if (!typed.empty()) {
        Insert(cp932::FromUtf8(typed));
        changed = true;
    }
    std::string composition = cp932::FromUtf8(m_input.Composition());
    // Compared with the last one shown, so an unchanged composition asks for no redraw, while one
    // that has ended is noticed as empty.
    if (composition != m_composition) {
        m_composition = std::move(composition);
        changed = true;
    }
    return changed;
}

void CEditBox::Insert(std::string_view cp932Text)
{
    if (m_allSelected) {
        m_text.clear();
        m_caret = 0;
        m_allSelected = false;
    }
    m_text.insert(m_caret, cp932Text);
    m_caret += cp932Text.size();
    // Longer than the field: the end goes, never half a character.
    m_text = std::string(cp932::CutAtBoundary(m_text, kMaxBytes));
    // The cut may have removed the text up to the caret: 30 bytes plus a two-byte character make
    // 32, the cut leaves 30, and the caret goes from 32 back to 30.
    m_caret = std::min(m_caret, m_text.size());
    if (m_caret < m_text.size())
        m_caret = cp932::CutAtBoundary(m_text, m_caret).size();
}

size_t CEditBox::PreviousBoundary(size_t offset) const
{
    // Trail bytes look like lead bytes, so characters are counted from the start.
    size_t previous = 0;
    // Walks whole characters and keeps the last start before `offset`. With a one-byte and then a
    // two-byte character, offset 3 visits 0 and 1 and returns 1.
    for (size_t at = 0; at < offset; at += cp932::CharLength(m_text, at))
        previous = at;
    return previous;
}

void CEditBox::Edit(platform::Key key)
{
    using platform::Key;
    // Any key ends the selection. Backspace deletes everything, while the others go on to act from
    // the caret, which is still at the end where Show put it.
    if (m_allSelected) {
        m_allSelected = false;
        if (key == Key::Backspace) {
            m_text.clear();
            m_caret = 0;
            return;
        }
    }
    switch (key) {
    case Key::Backspace:
        if (m_caret > 0) {
            const size_t start = PreviousBoundary(m_caret);
            m_text.erase(start, m_caret - start);
            m_caret = start;
        }
        break;
    case Key::Left: m_caret = m_caret > 0 ? PreviousBoundary(m_caret) : 0; break;
    case Key::Right:
        if (m_caret < m_text.size())
            m_caret += cp932::CharLength(m_text, m_caret);
        break;
    case Key::Home: m_caret = 0; break;
    case Key::End: m_caret = m_text.size(); break;
    default: break;
    }
}

void CEditBox::Draw(CBuffer& screen, const CBuffer& under, CAntiFont& glyphs) const
{
    // Comes before the test for a shown box, so drawing a hidden box wipes it from the screen.
    CopyArea(screen, under, kArea);
    if (!m_shown)
        return;
    FillArea(screen, kArea, kBorderColour);
    // The field is filled one pixel smaller on each side, which leaves the border colour as a
    // frame.
    FillArea(screen, {kArea.left + 1, kArea.top + 1, kArea.right - 1, kArea.bottom - 1}, kFieldColour);
    glyphs.SetFont({kFontSize, std::string(FontList::kDefaultFace)});
    // Centres the line: (40 - 24) / 2 = 8 pixels below the top edge, so at 344.
    const int textY = kArea.top + (kArea.Height() - kFontSize) / 2;
    int x = kArea.left + kPadding;
    const std::string_view text = m_text;
    if (m_allSelected) {
        FillArea(screen, {x, textY, x + TextWidth(glyphs, text), textY + kFontSize}, kSelectionColour);
        glyphs.DrawText(text, screen, kSelectedTextRef, x, textY);
        return;
    }
    // The line is drawn in pieces, each starting at the x where DrawText ended the last: text
    // before the caret, composition with a two-pixel underline, caret, then the rest. The rest
    // moves two pixels right while the caret shows, so the two don't overlap.
    x = glyphs.DrawText(text.substr(0, m_caret), screen, kTextRef, x, textY);
    if (!m_composition.empty()) {
        const int end = glyphs.DrawText(m_composition, screen, kTextRef, x, textY);
        FillArea(screen, {x, textY + kFontSize, end, textY + kFontSize + 2}, kSelectionColour);
        x = end;
    }
    if (m_focused)
        FillArea(screen, {x, textY, x + 2, textY + kFontSize}, kTextRef | 0xFF000000);
    glyphs.DrawText(text.substr(m_caret), screen, kTextRef, m_focused ? x + 2 : x, textY);
}

} // namespace zav::screens
