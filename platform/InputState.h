// Raw keyboard and mouse state, kept from the back-end's events on the main
// thread. Each key and button has a "went down since it was last taken"
// latch, so a tap whose press and release fall between two polls is still
// seen once. Pointer coordinates are window-client pixels.
#pragma once

#include "platform/Geometry.h"
#include "platform/Keys.h"

#include <array>

namespace zav::platform {

class InputState {
public:
    void SetKey(Key key, bool down);
    void SetButton(MouseButton button, bool down);
    void SetPointer(Point clientPos) { m_pointer = clientPos; }
    // Losing the focus lets go of everything, so no key stays stuck down.
    void SetFocus(bool focused);

    bool IsKeyDown(Key key) const { return m_keyDown[Index(key)]; }
    bool IsButtonDown(MouseButton b) const { return m_buttonDown[static_cast<size_t>(b)]; }

    // Down now, or pressed since the last take; clears the latch.
    bool TakeKey(Key key);
    bool TakeButton(MouseButton b);

    Point Pointer() const { return m_pointer; }
    bool HasFocus() const { return m_focused; }

private:
    static size_t Index(Key key) { return static_cast<size_t>(key) & 0xFF; }

    std::array<bool, kKeyCount> m_keyDown{};
    std::array<bool, kKeyCount> m_keyLatch{};
    std::array<bool, kMouseButtonCount> m_buttonDown{};
    std::array<bool, kMouseButtonCount> m_buttonLatch{};
    Point m_pointer{};
    bool m_focused = false;
};

} // namespace zav::platform
