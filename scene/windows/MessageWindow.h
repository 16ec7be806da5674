// The message windows: where story text is typed. A window has a position
// and size on the 1280x720 screen, a text area (origin, line pitch, line
// length, line count) with the cursor of the next character, an optional
// text box, a frame picture, two prompt icons and a list of system buttons.
// All positions inside a window are relative to its top-left corner.
#pragma once

#include "platform/Geometry.h"
#include "scene/pictures/Picture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

// Window states.
inline constexpr int kWindowHiddenByPlayer = 0; // the player hid the windows (right click)
inline constexpr int kWindowShown = 1;
inline constexpr int kWindowHidden = 2; // initial, after wndoff and after a scene reset

// Window button states.
inline constexpr int kButtonNormal = 0;
inline constexpr int kButtonHover = 1;
inline constexpr int kButtonPressed = 2;
// Cannot act now (a button wait, a shut gate): drawn dimmed, clicks pass.
inline constexpr int kButtonDisabled = 3;

// A window picture (frame, icon, button) is there once it has pixels.
inline bool Loaded(const Picture& picture)
{
    return !picture.pixels.IsEmpty();
}

// Prompt icons are square cells stacked vertically, one per animation frame.
inline int SquareCells(const Picture& picture)
{
    return picture.width > 0 ? std::max(picture.height / picture.width, 1) : 1;
}

// Most windows one `wnd` makes: as many as a saved game holds.
inline constexpr int kMaxWindows = 256;

// The text layout's line height, character width, line and character
// counts are bytes of 0 ... 127.
inline constexpr int kMaxLayoutByte = 127;

// Longest command name of a window button, in bytes.
inline constexpr size_t kMaxButtonCommand = 203;

struct WindowButton {
    Picture picture; // three cells stacked: normal, hover, pressed
    std::string command;   // "savemenu", "automode", ...
    int state = kButtonNormal;
    Picture hover;   // shown while the pointer is over the button; may be empty
};

struct MessageWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int state = kWindowHidden;

    // The next character's position, relative to x, y; the characters on
    // the current line and the current line's index.
    int cursorX = 0;
    int cursorY = 0;
    int column = 0;
    int line = 0;

    // Text layout: advances without the engine's extra spacing.
    int charWidth = 0;
    int lineHeight = 0;
    int charsPerLine = 0;
    int lines = 0;
    int originX = 0;
    int originY = 0;

    // The text box (relative to x, y), its colour and its opacity (percent).
    uint8_t boxRed = 0;
    uint8_t boxGreen = 0;
    uint8_t boxBlue = 0;
    Rect box{};
    int boxOpacity = 0;

    Picture frame;
    Picture pagePrompt; // x, y: its offset in the window
    bool pagePromptFollowsText = false;
    Picture linePrompt; // always follows the text
    std::vector<WindowButton> buttons;

    Rect Bounds() const { return Rect::FromSize(x, y, width, height); }
    bool Shown() const { return state == kWindowShown; }
    int LinePitch(int lineSpacing) const { return lineHeight + lineSpacing; }
    int CharPitch(int charSpacing) const { return charWidth + charSpacing; }

    // Cursor to the text origin, column and line 0.
    void CursorToOrigin();
    // The next line after wrapping or "\N": back to the first line after
    // the last one (the text goes on from the top, overwriting).
    void Wrap(int lineSpacing);
    // The next line at the end of a text line: down while the line index is
    // below the line count, else back to the first line.
    void EndLine(int lineSpacing);
    // Where a prompt icon following the text goes: the cursor, or the start
    // of the next line when the line is full. Relative to x, y.
    Point PromptPosition(int lineSpacing) const;
};

// The windows created by the last `wnd` with a count, and the one that
// receives text. Scripts address windows by index; -1 (ALL) means every
// window for the setting sub-commands.
class WindowTable {
public:
    // Replaces the table by `count` new windows (at least one); the current
    // window becomes 0.
    void Create(int count);

    int Count() const { return static_cast<int>(m_windows.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    MessageWindow& At(int index) { return m_windows[static_cast<size_t>(index)]; }
    const MessageWindow& At(int index) const { return m_windows[static_cast<size_t>(index)]; }

    // -1 before the first `wnd`.
    int CurrentIndex() const { return m_current; }
    // A loaded game's current window; an index outside the table is ignored.
    void SetCurrent(int index)
    {
        if (Has(index))
            m_current = index;
    }
    MessageWindow* Current() { return Has(m_current) ? &At(m_current) : nullptr; }
    const MessageWindow* Current() const { return Has(m_current) ? &At(m_current) : nullptr; }

    std::vector<MessageWindow>& All() { return m_windows; }
    const std::vector<MessageWindow>& All() const { return m_windows; }

private:
    std::vector<MessageWindow> m_windows;
    int m_current = -1;
};

} // namespace zav::scene
