/*
 * Records key and button changes and answers polls from the current state combined with a latch
 * for each input.
 */
#include "platform/InputState.h"

namespace zav::platform {

void InputState::SetKey(Key key, bool down)
{
    const size_t i = Index(key);
    // Only a change from up to down sets the latch, so repeated down events for a held key add no
    // further press.
    if (down && !m_keyDown[i])
        m_keyLatch[i] = true;
    m_keyDown[i] = down;
}

void InputState::SetButton(MouseButton button, bool down)
{
    const auto i = static_cast<size_t>(button);
    if (down && !m_buttonDown[i])
        m_buttonLatch[i] = true;
    m_buttonDown[i] = down;
}

void InputState::SetFocus(bool focused)
{
    m_focused = focused;
    if (!focused) {
        m_keyDown.fill(false);
        m_keyLatch.fill(false);
        m_buttonDown.fill(false);
        m_buttonLatch.fill(false);
    }
}

bool InputState::TakeKey(Key key)
{
    const size_t i = Index(key);
    // A held key answers true on each take; a tap already released answers true once.
    const bool pressed = m_keyDown[i] || m_keyLatch[i];
    m_keyLatch[i] = false;
    return pressed;
}

bool InputState::TakeButton(MouseButton b)
{
    const auto i = static_cast<size_t>(b);
    const bool pressed = m_buttonDown[i] || m_buttonLatch[i];
    m_buttonLatch[i] = false;
    return pressed;
}

} // namespace zav::platform
