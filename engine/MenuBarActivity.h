// The menu bar while the player uses it: a modal activity above whatever
// runs, as the window system's menu loop holds a program. The arrows move
// between the titles and the items, Enter or a click chooses, Escape closes
// the open menu and then the bar, a click beside the menu closes it. Greyed
// items are passed over and never chosen.
#pragma once

#include "engine/MenuBar.h"
#include "scene/Activity.h"

#include <optional>

namespace zav {

// What the menu loop needs of the window's menu.
class IMenuBarHost {
public:
    virtual ~IMenuBarHost() = default;
    virtual const MenuBar& Bar() const = 0;
    virtual bool CommandEnabled(int command) const = 0;
    // The pointer in the bar's coordinates.
    virtual Point MenuPointer() const = 0;
    // The left mouse button is held (a decide from the mouse, not a key).
    virtual bool ButtonDown() const = 0;
    // The Escape key took part in closing (its release switches no mode).
    virtual void EscapeTaken() = 0;
    virtual void ShowSelection(const MenuSelection& selection) = 0;
    // The loop has ended; `command` (0: none) is to be carried out.
    virtual void MenuEnded(int command) = 0;
};

class MenuBarActivity final : public scene::IActivity {
public:
    // Opened by a key (the first title lit, its menu closed) or by a press
    // on the title `menu` (its menu open; the press is still held).
    MenuBarActivity(IMenuBarHost& host, MenuSelection start, bool byPress);

    void Enter() override;
    std::span<const platform::InputAction> InputOrder() const override;
    void Input(platform::InputAction action, Point pointer) override;
    void Update(uint64_t now) override;
    bool Finished() const override { return m_done; }
    void Exit() override;
    std::string_view ScreenName() const override { return "menubar"; }

    // Ends the loop without a command (Alt or F10 again, the window going).
    void Close() { m_done = true; }
    const MenuSelection& Selection() const { return m_selection; }

private:
    void Act(platform::InputAction action);
    void Decide();
    void Cancel();
    // The next enabled item of the open menu from `from` in `step` (+1, -1)
    // direction, wrapping; -1 when every item is greyed.
    int NextEnabled(int from, int step) const;
    void OpenMenu(int menu, bool firstItem);
    void Show();

    IMenuBarHost& m_host;
    MenuSelection m_selection;
    MenuSelection m_shown;
    std::optional<platform::InputAction> m_held;
    bool m_inputThisPass = false;
    Point m_lastPointer;
    bool m_done = false;
    int m_command = 0;
};

} // namespace zav
