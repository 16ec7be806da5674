/*
 * Keeps the button and gauge tables and runs the pointer's side of a button wait. Hover, press and
 * release change the buttons' states, gather the bounds of those that changed and have that area
 * redrawn once. A release over a button that can be picked also stores its index in `reg` and ends
 * the wait. Button and GaugeAt do not check their index, so callers must do so first.
 */
#include "scene/buttons/ScreenButtons.h"

namespace zav::scene {

ScreenButtons::ScreenButtons(const ButtonParts& parts) : m_parts(parts) {}

void ScreenButtons::CreateButtons(int count)
{
    // Emptied before the resize, since resizing alone would keep the old entries.
    m_buttons.clear();
    m_buttons.resize(static_cast<size_t>(count));
    m_buttonsMade = true;
    m_haveButtonFreeScene = false;
}

void ScreenButtons::CreateGauges(int count)
{
    m_gauges.assign(static_cast<size_t>(count), Gauge{});
    m_gaugesMade = true;
    // A growth action still queued no longer matches this index, so the next RunGaugeTick ends it
    // and releases the script.
    m_growingGauge = -1;
}

bool ScreenButtons::AnySelectable() const
{
    for (const ScreenButton& button : m_buttons) {
        if (button.Selectable())
            return true;
    }
    return false;
}

int ScreenButtons::SelectableAt(Point pointer) const
{
    // Where cells overlap, the lowest index wins.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].Selectable() && m_buttons[i].FirstCell().Contains(pointer))
            return static_cast<int>(i);
    }
    return -1;
}

void ScreenButtons::HoverAt(Point pointer)
{
    Rect changed;
    for (ScreenButton& button : m_buttons) {
        if (!button.Shown()) {
            button.state = kButtonDisabled;
            continue;
        }
        if (!button.Enabled())
            continue;
        // While a press is held nothing else changes.
        if (button.state == kButtonPressed)
            break;
        const int state = button.Selectable() && button.FirstCell().Contains(pointer) ? kButtonHover : kButtonNormal;
        if (state != button.state) {
            button.state = state;
            changed = changed.Union(ButtonBounds(button));
        }
    }
    // Pointer moves that change no state cost no redraw.
    if (!changed.IsEmpty())
        RedrawButtons(changed);
}

// Only shows the pressed cell; `reg` and the wait are left to TakeAt at the release.
void ScreenButtons::PressAt(Point pointer)
{
    const int index = SelectableAt(pointer);
    if (index < 0)
        return;
    ScreenButton& button = Button(index);
    button.state = kButtonPressed;
    RedrawButtons(ButtonBounds(button));
}

void ScreenButtons::TakeAt(Point pointer)
{
    // A press let go elsewhere is no choice: the pressed button comes back
    // up, so that hover goes on for every button.
    const int index = SelectableAt(pointer);
    // The choice depends on where the release happens: pressed on button 2 and let go over button
    // 5, button 2 returns to normal, 5 shows hover and `reg` takes 5.
    Rect changed;
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        ScreenButton& button = Button(i);
        if (button.Enabled() && button.state == kButtonPressed && i != index) {
            button.state = kButtonNormal;
            changed = changed.Union(ButtonBounds(button));
        }
    }
    if (index >= 0) {
        ScreenButton& button = Button(index);
        button.state = kButtonHover;
        changed = changed.Union(ButtonBounds(button));
    }
    if (!changed.IsEmpty())
        RedrawButtons(changed);
    if (index < 0)
        return;
    // The index is stored first, so that it is in place when the wait ends.
    m_parts.script.Reg().SetInt(index);
    m_parts.state.EndWait();
}

std::optional<int32_t> ScreenButtons::CancelValue() const
{
    if (m_cancelValue == kNoCancelValue)
        return std::nullopt;
    return m_cancelValue;
}

void ScreenButtons::MovePointer(int step)
{
    // From the button under the pointer to the previous or next one that
    // can be picked, round the table; from nowhere to the first or last.
    const int count = static_cast<int>(m_buttons.size());
    // Without a button to pick, the loop below would never end.
    if (count == 0 || !AnySelectable())
        return;
    int index = SelectableAt(m_parts.host.Pointer());
    // Starts one step short of the goal: with four buttons, forward goes from 3 to 0 and backward
    // from 0 to 3.
    if (index < 0)
        index = step > 0 ? count - 1 : 0;
    do {
        // Adding count - 1 steps back by one without the remainder turning negative.
        index = (index + (step > 0 ? 1 : count - 1)) % count;
    } while (!Button(index).Selectable());
    const Rect cell = Button(index).FirstCell();
    m_parts.host.MovePointer({cell.left + cell.Width() / 2, cell.top + cell.Height() / 2});
}

// Hides everything but keeps both tables at their size, the gauges' other fields and the cancel
// value; nothing is redrawn here.
void ScreenButtons::ResetScene()
{
    for (ScreenButton& button : m_buttons)
        button.Hide();
    for (Gauge& gauge : m_gauges)
        gauge.state = 0;
    m_growingGauge = -1;
    m_haveButtonFreeScene = false;
}

} // namespace zav::scene
