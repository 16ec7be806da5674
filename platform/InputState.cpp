/*
 * Turns the back-end's events into state that can be polled. Each key, mouse button and controller
 * button has a down flag, which follows the events, and a latch, which the Take methods clear, so
 * a poll sees both a held key and a tap that is already over. Changes of keys and mouse buttons
 * also go to the observer, and text and editing keys collect separately while text entry is on.
 */
#include "platform/InputState.h"

#include <utility>

namespace zav::platform {

namespace {

bool IsEditKey(Key key)
{
    return key == Key::Backspace || key == Key::Left || key == Key::Right || key == Key::Home || key == Key::End;
}

} // namespace

void InputState::SetKey(Key key, bool down)
{
    // A repeat arrives as another press of a key already down.
    if (down && m_textEntry && IsEditKey(key))
        m_editKeys.push_back(key);
    const size_t i = Index(key);
    // Only the step from up to down sets the latch. A repeat that arrives after TakeKey therefore
    // leaves it clear, and letting go does not yield a second press.
    if (down && !m_keyDown[i])
        m_keyLatch[i] = true;
    // Compared before the flag is overwritten; afterwards the two would always be equal.
    const bool changed = m_keyDown[i] != down;
    m_keyDown[i] = down;
    if (changed && m_observer)
        m_observer->KeyChanged(key, down);
}

void InputState::SetButton(MouseButton button, bool down)
{
    const auto i = static_cast<size_t>(button);
    if (down && !m_buttonDown[i])
        m_buttonLatch[i] = true;
    const bool changed = m_buttonDown[i] != down;
    m_buttonDown[i] = down;
    if (changed && m_observer)
        m_observer->ButtonChanged(button, down, m_pointer);
}

void InputState::NoteWheel(int steps)
{
    if (m_observer && steps != 0)
        m_observer->WheelTurned(steps);
}

void InputState::NoteWindowClose()
{
    if (m_observer)
        m_observer->WindowCloseAsked();
}

void InputState::SetPadButton(PadButton button, bool down)
{
    const auto i = static_cast<size_t>(button);
    if (down && !m_padDown[i])
        m_padLatch[i] = true;
    m_padDown[i] = down;
}

void InputState::SetFocus(bool focused)
{
    m_focused = focused;
    if (!focused) {
        m_keyDown.fill(false);
        // The latches go too, or a tap made just before the focus was lost would act once it
        // returns.
        m_keyLatch.fill(false);
        m_buttonDown.fill(false);
        m_buttonLatch.fill(false);
        m_padDown.fill(false);
        m_padLatch.fill(false);
    }
}

bool InputState::TakeKey(Key key)
{
    const size_t i = Index(key);
    const bool pressed = m_keyDown[i] || m_keyLatch[i];
    // Only the latch is cleared: a held key keeps answering true at each call until its release
    // arrives.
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

bool InputState::TakePadButton(PadButton b)
{
    const auto i = static_cast<size_t>(b);
    const bool pressed = m_padDown[i] || m_padLatch[i];
    m_padLatch[i] = false;
    return pressed;
}

void InputState::SetTextEntry(bool on)
{
    m_textEntry = on;
    m_text.clear();
    m_composition.clear();
    m_editKeys.clear();
}

void InputState::AddText(std::string_view utf8)
{
    if (m_textEntry)
        m_text += utf8;
}

void InputState::SetComposition(std::string_view utf8)
{
    if (m_textEntry)
        m_composition = utf8;
}

std::string InputState::TakeText()
{
    return std::exchange(m_text, {});
}

std::vector<Key> InputState::TakeEditKeys()
{
    return std::exchange(m_editKeys, {});
}

} // namespace zav::platform
