/*
 * Turns key presses, clicks and pointer movement into changes of one menu selection, and hands the
 * host the chosen command at the end. Input acts on a press only once; Update, which must follow
 * the inputs of its pass, notices the release and lets an open menu follow the pointer. Changes
 * reach the host through Show. Setting m_done ends the activity, and Exit then reports the
 * command.
 */
#include "engine/MenuBarActivity.h"

#include <array>

namespace zav {

namespace {

constexpr std::array<platform::InputAction, 6> kOrder{
    platform::InputAction::Decide,   platform::InputAction::Cancel,    platform::InputAction::MenuUp,
    platform::InputAction::MenuDown, platform::InputAction::MenuLeft, platform::InputAction::MenuRight,
};

int ItemCount(int menu)
{
    return static_cast<int>(EngineMenus()[static_cast<size_t>(menu)].items.size());
}

// The remainder keeps the sign of `value`, so the count is added before the second one: -1 of 2
// gives -1, then 1. `count` must not be zero.
int Wrap(int value, int count)
{
    return ((value % count) + count) % count;
}

} // namespace

MenuBarActivity::MenuBarActivity(IMenuBarHost& host, MenuSelection start, bool byPress)
    : m_host(host), m_selection(start)
{
    // The press that opened the menu is not a choice of it.
    if (byPress)
        m_held = platform::InputAction::Decide;
}

void MenuBarActivity::Enter()
{
    // The starting position is the baseline, so a pointer at rest does not override what the keys
    // select.
    m_lastPointer = m_host.MenuPointer();
    m_host.ShowSelection(m_selection);
    m_shown = m_selection;
}

std::span<const platform::InputAction> MenuBarActivity::InputOrder() const
{
    return kOrder;
}

void MenuBarActivity::Input(platform::InputAction action, Point)
{
    // Set even for a held action that is then ignored. Otherwise Update would take the key as
    // released and it would act again while still down.
    m_inputThisPass = true;
    // A held key or button acts once, when it goes down.
    if (m_held == action)
        return;
    m_held = action;
    Act(action);
}

void MenuBarActivity::Update(uint64_t)
{
    if (!m_inputThisPass)
        m_held.reset();
    m_inputThisPass = false;
    // The pointer moved: the open menu follows it, from title to title and
    // from item to item.
    const Point pointer = m_host.MenuPointer();
    if (pointer != m_lastPointer && m_selection.open) {
        m_lastPointer = pointer;
        const MenuHit hit = m_host.Bar().HitTest(pointer, m_selection);
        // Off the items and the other titles nothing changes, so the last item stays lit when the
        // pointer leaves the menu.
        if (hit.item >= 0)
            m_selection.item = hit.item;
        else if (hit.menu >= 0 && hit.menu != m_selection.menu)
            OpenMenu(hit.menu, false);
    }
    Show();
}

void MenuBarActivity::Exit()
{
    m_host.MenuEnded(m_command);
}

void MenuBarActivity::Act(platform::InputAction action)
{
    using platform::InputAction;
    switch (action) {
    case InputAction::Decide:
        Decide();
        break;
    case InputAction::Cancel:
        Cancel();
        break;
    case InputAction::MenuLeft:
    case InputAction::MenuRight: {
        const int step = action == InputAction::MenuLeft ? -1 : 1;
        // With no title lit the step counts from the first one. From the last title, Right wraps
        // to 0.
        const int menu = Wrap(std::max(m_selection.menu, 0) + step, static_cast<int>(EngineMenus().size()));
        if (m_selection.open)
            OpenMenu(menu, true);
        else
            m_selection = {menu, false, -1};
        break;
    }
    case InputAction::MenuUp:
    case InputAction::MenuDown: {
        const int step = action == InputAction::MenuUp ? -1 : 1;
        if (!m_selection.open)
            OpenMenu(std::max(m_selection.menu, 0), false);
        // Without a lit item the start is chosen so that Down tries item 0 first and Up wraps from
        // 0 to the last item.
        const int from = m_selection.item >= 0 ? m_selection.item : (step > 0 ? -1 : 0);
        m_selection.item = NextEnabled(from, step);
        break;
    }
    default:
        break;
    }
    Show();
}

void MenuBarActivity::Decide()
{
    const Point pointer = m_host.MenuPointer();
    const MenuHit hit = m_host.Bar().HitTest(pointer, m_selection);
    // The pointer's place decides when the button is down or the pointer is on the menu; otherwise
    // the lit item or title does.
    const bool fromMouse = m_host.ButtonDown() || hit.menu >= 0;
    int item = m_selection.item;
    if (fromMouse) {
        if (hit.item < 0) {
            // A press on the open menu's title or beside the menu closes
            // it; one on another title opens that.
            if (hit.menu >= 0 && !(m_selection.open && hit.menu == m_selection.menu))
                OpenMenu(hit.menu, false);
            else
                m_done = true;
            return;
        }
        item = hit.item;
    } else if (!m_selection.open) {
        OpenMenu(std::max(m_selection.menu, 0), true);
        return;
    }
    // An open menu with no lit item has nothing to choose, and -1 must not reach the index below.
    if (item < 0)
        return;
    const MenuItem& chosen = EngineMenus()[static_cast<size_t>(m_selection.menu)].items[static_cast<size_t>(item)];
    if (!m_host.CommandEnabled(chosen.command))
        return;
    // Only noted here; the host receives it in Exit. A greyed item returns above and leaves the
    // menu open.
    m_command = chosen.command;
    m_done = true;
}

void MenuBarActivity::Cancel()
{
    m_host.EscapeTaken();
    // Closing keeps the title lit, so the arrows go on from it and a second cancel ends the bar.
    // With the mouse button down, one cancel ends it at once.
    if (m_selection.open && !m_host.ButtonDown()) {
        m_selection.open = false;
        m_selection.item = -1;
        return;
    }
    m_done = true;
}

int MenuBarActivity::NextEnabled(int from, int step) const
{
    const int count = ItemCount(m_selection.menu);
    const auto& items = EngineMenus()[static_cast<size_t>(m_selection.menu)].items;
    // Runs a full circle, so the last candidate is `from` itself: from 1 of 2 going down it tries
    // 0, then 1, and a sole enabled item stays selected.
    for (int i = 1; i <= count; ++i) {
        const int candidate = Wrap(from + step * i, count);
        if (m_host.CommandEnabled(items[static_cast<size_t>(candidate)].command))
            return candidate;
    }
    return -1;
}

void MenuBarActivity::OpenMenu(int menu, bool firstItem)
{
    m_selection = {menu, true, -1};
    if (firstItem)
        m_selection.item = NextEnabled(-1, 1);
}

void MenuBarActivity::Show()
{
    // The host hears only of real changes, and of none once the bar is finished.
    if (m_done || m_selection == m_shown)
        return;
    m_host.ShowSelection(m_selection);
    m_shown = m_selection;
}

} // namespace zav
