// The game window's menu: the bar in its strip above the picture (in full
// screen over the picture's top, shown by Alt or F10 until the next mode
// switch, or while the pointer is at the top edge; a window without a strip,
// as the headless runner's, shows it only by the keys), the menu loop that Alt,
// F10 or a press on a title opens, and the menu commands: return to the
// title and quit (each asked first), the version, the official site and the
// alternate-content switch.
#pragma once

#include "engine/MenuBar.h"
#include "engine/MenuBarActivity.h"
#include "graphics/Buffer.h"

#include <optional>
#include <string>

namespace zav {

class CZavBase;

class WindowMenu final : private IMenuBarHost {
public:
    // `officialSite` is the address the site command opens (empty: greyed).
    WindowMenu(CZavBase& engine, std::string officialSite);
    WindowMenu(const WindowMenu&) = delete;
    WindowMenu& operator=(const WindowMenu&) = delete;

    // Lays the bar out (the glyphs have started) and shows it.
    void Create();
    // A display mode is shown: the window has its bar; full screen hides it.
    void ModeChanged(bool fullScreen);
    // The window lost its picture: the bar is drawn again.
    void Repaint();
    // Alt or F10 let go: opens the menu loop from the keyboard (in full
    // screen the bar stays shown until the next mode switch), or ends it.
    void ToggleByKey();
    // Before the frame loop polls its inputs: in full screen the bar shows
    // while the pointer is at the top edge; a press on the bar is the
    // menu's (true: the pass's inputs are not polled), on a title it opens
    // the menu loop with that menu open.
    bool TakePointer();
    // The Escape release that follows an Escape the menu took switches no
    // display mode.
    bool TakeEscapeRelease();
    bool LoopRunning() const { return m_loop != nullptr; }
    bool BarShown() const { return m_barShown; }
    // What the bar shows lit and open.
    const MenuSelection& Selection() const { return m_selection; }
    // Where the titles and items lie (null before Create).
    const MenuBar* Layout() const { return m_bar ? &*m_bar : nullptr; }

    // Carries out a menu command (the menu posts it to the window).
    void RunCommand(int command);
    bool CommandEnabled(int command) const override;
    // Publishes the alternate-content setting to the scripts as the
    // variable `Mode01`.
    void PublishContentOption();

private:
    const MenuBar& Bar() const override { return *m_bar; }
    Point MenuPointer() const override;
    bool ButtonDown() const override;
    void EscapeTaken() override;
    void ShowSelection(const MenuSelection& selection) override;
    void MenuEnded(int command) override;

    // The bar lies in the window's strip (windowed, with a strip); else it
    // lies over the picture and shows only when asked.
    bool InStrip() const;
    void OpenLoop(MenuSelection start, bool byPress);
    void SetBarShown(bool shown);
    void Present();
    void ShowVersion();
    void ReturnToTitle();

    CZavBase& m_engine;
    std::string m_officialSite;
    std::optional<MenuBar> m_bar;
    CBuffer m_barPixels;
    CBuffer m_popupPixels;
    MenuSelection m_selection;
    MenuBarActivity* m_loop = nullptr;
    bool m_fullScreen = false;
    bool m_barShown = false;
    bool m_shownByKey = false;
    bool m_escapeTaken = false;
    bool m_pressSwallowed = false;
};

} // namespace zav
