// The system buttons of the current message window: hit test, the pressed
// and hover cells, and the commands they stand for.
#include "scene/SceneDriver.h"

namespace zav::scene {

namespace {

constexpr std::string_view kAutoModeCommand = "automode";

// The button's first cell on the screen: hover and clicks count only there.
Rect HitArea(const MessageWindow& window, const WindowButton& button)
{
    // A picture 60 wide and 90 high at (20, 10) in a window at (100, 400) is hit from (120, 410)
    // over 60 by 30 pixels.
    const Picture& picture = button.picture;
    return Rect::FromSize(window.x + picture.x, window.y + picture.y, picture.width, picture.height / 3);
}

// Where buttons overlap, the first in the list wins. Disabled buttons and those without a loaded
// picture let the pointer through; -1 means none was hit.
int ButtonIndexAt(const MessageWindow& window, Point pointer)
{
    for (size_t i = 0; i < window.buttons.size(); ++i) {
        const WindowButton& button = window.buttons[i];
        if (button.state != kButtonDisabled && Loaded(button.picture) && HitArea(window, button).Contains(pointer))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool SceneDriver::WindowButtonAt(bool act, bool pressOnly)
{
    MessageWindow* window = CurrentWindow();
    if (!window)
        return false;
    const int index = ButtonIndexAt(*window, m_parts.host.Pointer());
    if (index < 0)
        return false;
    if (!act)
        return true;
    WindowButton& button = window->buttons[static_cast<size_t>(index)];
    button.state = kButtonPressed;
    DrawWindowButton(*window, button);
    if (pressOnly)
        return true;
    // The command may open a screen that changes the windows: the button
    // is looked up again once it has closed.
    const std::string command = button.command;
    const int windowIndex = m_parts.windows.Windows().CurrentIndex();
    RunWindowCommand(command, [this, windowIndex, index] {
        WindowTable& table = m_parts.windows.Windows();
        if (!table.Has(windowIndex) || static_cast<size_t>(index) >= table.At(windowIndex).buttons.size())
            return;
        MessageWindow& after = table.At(windowIndex);
        WindowButton& released = after.buttons[static_cast<size_t>(index)];
        released.state = kButtonNormal;
        if (after.Shown() && !m_hiddenByPlayer && m_parts.state.waitState != PND_BACKLOG)
            DrawWindowButton(after, released);
    });
    return true;
}

void SceneDriver::RunWindowCommand(std::string_view command, std::function<void()> done)
{
    if (command == "calllog") {
        OpenBacklog(PageChoice::Newest);
    } else if (command == "startskip") {
        if (m_parts.state.textMode != TextMode::NoSkip)
            ToggleSkipAll();
    } else if (command == kAutoModeCommand) {
        m_parts.advance.autoMode = !m_parts.advance.autoMode;
    } else {
        // At a choice the pointer goes back onto the menu after the save
        // screen, and onto the first choice after the load screen.
        const bool atSelection = m_parts.state.waitState == PND_SLCT;
        const bool saveScreen = command == "savemenu";
        const bool loadScreen = command == "loadmenu";
        if (m_parts.screens.OpenByCommand(command, [this, atSelection, saveScreen, loadScreen, done] {
                if (atSelection && m_parts.selection && saveScreen)
                    m_parts.selection->PointerBackOnMenu();
                else if (atSelection && m_parts.selection && loadScreen)
                    m_parts.selection->PointerToFirstChoice();
                done();
            }))
            return;
    }
    done();
}

void SceneDriver::DrawWindowButton(const MessageWindow& window, const WindowButton& button)
{
    // A hover picture that goes away leaves the scene and the window
    // behind it.
    const Picture& hover = button.hover;
    // The caller sets button.state first, as it decides whether the hover picture goes. Restoring
    // comes before drawing, or it could erase part of the button.
    if (Loaded(hover) && button.state != kButtonHover)
        m_parts.windows.RestoreBackground(
            window, Rect::FromSize(window.x + hover.x, window.y + hover.y, hover.width, hover.height));
    m_parts.windows.DrawWindowButton(window, button);
}

bool SceneDriver::WindowButtonCanAct(const WindowButton& button) const
{
    // Window buttons take the player's input only at the text prompts and
    // the choices (a button wait takes it for its screen buttons alone), and
    // only while what they open may open.
    const WaitState wait = m_parts.state.waitState;
    return (wait == PND_PPROMPT || wait == PND_FPROMPT || wait == PND_SLCT) &&
           m_parts.screens.CommandAvailable(button.command);
}

void SceneDriver::HoverWindowButtons()
{
    MessageWindow* window = CurrentWindow();
    if (!window)
        return;
    for (WindowButton& button : window->buttons) {
        if (!WindowButtonCanAct(button)) {
            if (button.state != kButtonDisabled) {
                button.state = kButtonDisabled;
                DrawWindowButton(*window, button);
            }
        } else if (button.state == kButtonDisabled) {
            button.state = kButtonNormal;
            DrawWindowButton(*window, button);
        }
    }
    const int under = ButtonIndexAt(*window, m_parts.host.Pointer());
    const bool autoChanged = m_autoDrawn != m_parts.advance.autoMode;
    m_autoDrawn = m_parts.advance.autoMode;
    // Only a button whose look changes is drawn again.
    for (size_t i = 0; i < window->buttons.size(); ++i) {
        WindowButton& button = window->buttons[i];
        if (button.state == kButtonDisabled)
            continue;
        const bool isUnder = static_cast<int>(i) == under;
        const int state = isUnder ? (button.state == kButtonPressed ? kButtonPressed : kButtonHover) : kButtonNormal;
        if (state == button.state && !(autoChanged && button.command == kAutoModeCommand))
            continue;
        button.state = state;
        DrawWindowButton(*window, button);
    }
}

} // namespace zav::scene
