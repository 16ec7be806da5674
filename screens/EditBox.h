// CEditBox: the one-line text field of the save screen's panel, drawn by the
// screen itself into the logical 1280x720 picture, so it lines up with the
// panel in every display mode. While it has the focus the system's text
// input is on (and only then): committed text arrives from the platform's
// text entry, the input method's composition is shown inline at the caret,
// and Backspace, Left, Right, Home and End edit. The text is CP932 and never
// longer than 31 bytes, cut on a character boundary.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "platform/Geometry.h"
#include "platform/IMEObj.h"
#include "platform/InputState.h"
#include "platform/Window.h"
#include "screens/SaveSlotRows.h"

#include <string>
#include <string_view>

namespace zav::screens {

class CEditBox {
public:
    // Its place on the logical screen.
    static constexpr Rect kArea{384, 336, 384 + 512, 336 + 40};
    // The longest text it holds: a save's comment.
    static constexpr size_t kMaxBytes = kCommentBytes;

    CEditBox(platform::InputState& input, platform::IBackend& backend, platform::CWindow& window);
    ~CEditBox();
    CEditBox(const CEditBox&) = delete;
    CEditBox& operator=(const CEditBox&) = delete;

    // Shows the box with `text` (cut to 31 bytes), all of it selected, and
    // gives it the focus.
    void Show(std::string_view text);
    // Hides it, empties its text and gives the focus back to the game.
    void Hide();
    bool Shown() const { return m_shown; }
    // The keyboard goes to the box (text input on) or back to the game.
    void SetFocus(bool focused);
    bool Focused() const { return m_focused; }

    // Takes what was typed and composed since the last call; true when what
    // the box shows changed.
    bool TakeInput();

    const std::string& Text() const { return m_text; }
    // The caret as a byte offset into the text.
    size_t Caret() const { return m_caret; }

    // Draws the box into `screen` over `under` (the picture beneath it).
    void Draw(CBuffer& screen, const CBuffer& under, CAntiFont& glyphs) const;

private:
    void Insert(std::string_view cp932Text);
    void Edit(platform::Key key);
    // The offset of the character before `offset` (0 at the start).
    size_t PreviousBoundary(size_t offset) const;

    platform::InputState& m_input;
    platform::CIMEObj m_ime;
    platform::CWindow& m_window;
    std::string m_text;
    std::string m_composition; // CP932
    size_t m_caret = 0;
    bool m_allSelected = false;
    bool m_shown = false;
    bool m_focused = false;
};

} // namespace zav::screens
