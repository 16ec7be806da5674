// Raw keyboard, mouse and game controller state, kept from the back-end's events on the main
// thread. Each key and button has a "went down since it was last taken"
// latch, so a tap whose press and release fall between two polls is still
// seen once. Pointer coordinates are window-client pixels.
//
// While an edit box has the focus, text entry is on: the text the system's
// text input commits (UTF-8), the input method's composition in progress and
// the editing keys (each press and each repeat) are kept for the box to take.
#pragma once

#include "platform/Geometry.h"
#include "platform/InputObserver.h"
#include "platform/Keys.h"
#include "platform/PadButtons.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {

class InputState {
public:
    void SetKey(Key key, bool down);
    void SetButton(MouseButton button, bool down);
    // A controller button (or a stick direction) down or up, whichever
    // controller it came from.
    void SetPadButton(PadButton button, bool down);
    void SetPointer(Point clientPos) { m_pointer = clientPos; }
    // Wheel steps and the window's close button: not state, only told to
    // the observer (the back-end posts their messages itself).
    void NoteWheel(int steps);
    void NoteWindowClose();
    // Told of every change of key and button, wheel step and close request;
    // nullptr for none.
    void SetObserver(IInputObserver* observer) { m_observer = observer; }
    // Losing the focus lets go of everything, so no key stays stuck down.
    void SetFocus(bool focused);

    bool IsKeyDown(Key key) const { return m_keyDown[Index(key)]; }
    bool IsButtonDown(MouseButton b) const { return m_buttonDown[static_cast<size_t>(b)]; }
    // Some mouse button is down, or was pressed and not taken yet.
    bool AnyButtonActive() const
    {
        for (int b = 0; b < kMouseButtonCount; ++b)
            if (m_buttonDown[static_cast<size_t>(b)] || m_buttonLatch[static_cast<size_t>(b)])
                return true;
        return false;
    }
    bool IsPadButtonDown(PadButton b) const { return m_padDown[static_cast<size_t>(b)]; }

    // Down now, or pressed since the last take; clears the latch.
    bool TakeKey(Key key);
    bool TakeButton(MouseButton b);
    bool TakePadButton(PadButton b);

    Point Pointer() const { return m_pointer; }
    bool HasFocus() const { return m_focused; }

    // Text entry on or off; turning it either way drops what was not taken.
    void SetTextEntry(bool on);
    bool TextEntryOn() const { return m_textEntry; }
    // Committed text; ignored while text entry is off.
    void AddText(std::string_view utf8);
    // The composition the input method shows (UTF-8, empty when none).
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return m_composition; }
    // The text committed since the last take.
    std::string TakeText();
    // Backspace and the caret keys (Left, Right, Home, End) pressed
    // since the last take, in order.
    std::vector<Key> TakeEditKeys();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key) & 0xFF; }

    std::array<bool, kKeyCount> m_keyDown{};
    std::array<bool, kKeyCount> m_keyLatch{};
    std::array<bool, kMouseButtonCount> m_buttonDown{};
    std::array<bool, kMouseButtonCount> m_buttonLatch{};
    std::array<bool, kPadButtonCount> m_padDown{};
    std::array<bool, kPadButtonCount> m_padLatch{};
    Point m_pointer{};
    bool m_focused = false;
    bool m_textEntry = false;
    std::string m_text;
    std::string m_composition;
    std::vector<Key> m_editKeys;
    IInputObserver* m_observer = nullptr;
};

} // namespace zav::platform
