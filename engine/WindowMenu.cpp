/*
 * Runs the window's menu bar: when it shows, which mouse presses and Escape releases belong to it,
 * and what its commands do. An open menu is a MenuBarActivity on the engine's activity stack, with
 * this object as its host; m_loop points to it while it runs but does not own it. A chosen command
 * is posted to the window as a message, and RunCommand carries out a command by its number. Until
 * Create has made m_bar, nothing is drawn and no input is taken.
 */
#include "engine/WindowMenu.h"

#include "base/Cp932.h"
#include "engine/ProgramInfo.h"
#include "engine/ZavBase.h"
#include "engine/GameSession.h"
#include "platform/ShellOpen.h"
#include "script/Warning.h"

#include <memory>

namespace zav {

WindowMenu::WindowMenu(CZavBase& engine, std::string officialSite)
    : m_engine(engine), m_officialSite(std::move(officialSite))
{
}

void WindowMenu::Create()
{
    m_bar.emplace(m_engine.Glyphs());
    SetBarShown(InStrip());
}

void WindowMenu::ModeChanged(bool fullScreen)
{
    m_fullScreen = fullScreen;
    // A bar called up by key does not outlast a change of mode; below, it stays only if it has its
    // strip or a menu is open.
    m_shownByKey = false;
    if (m_bar)
        SetBarShown(InStrip() || m_loop);
}

// True when the bar has a strip of its own in the window. Otherwise it lies over the picture and
// has to be hidden again.
bool WindowMenu::InStrip() const
{
    return !m_fullScreen && m_engine.Platform().Backend().MenuStripHeight() > 0;
}

void WindowMenu::Repaint()
{
    Present();
}

void WindowMenu::ToggleByKey()
{
    if (!m_bar)
        return;
    // The same key closes a menu that is open.
    if (m_loop) {
        m_loop->Close();
        return;
    }
    // Over the picture, a bar called by key stays after its menu ends, and TakePointer no longer
    // shows or hides it by the pointer's place.
    if (!InStrip())
        m_shownByKey = true;
    OpenLoop({0, false, -1}, false);
}

// Returns true when the left button's press belongs to the bar, so that the caller can keep it
// from the story.
bool WindowMenu::TakePointer()
{
    if (!m_bar || m_loop)
        return false;
    platform::InputState& input = m_engine.Platform().Input();
    if (!input.HasFocus())
        return false;
    const Point pointer = input.Pointer();
    // The bar shows when the pointer reaches the top edge and goes once it
    // leaves the bar's rows.
    if (m_fullScreen && !m_shownByKey) {
        // Showing needs the upper half of the bar's rows, hiding needs all of them left: with a
        // height of 20 it appears at rows 0 to 9 and goes from row 20 on. The gap keeps it from
        // flickering at the edge.
        if (!m_barShown && pointer.y >= 0 && pointer.y < kMenuBarHeight / 2)
            SetBarShown(true);
        else if (m_barShown && (pointer.y < 0 || pointer.y >= kMenuBarHeight))
            SetBarShown(false);
    }
    if (!input.IsButtonDown(platform::MouseButton::Left)) {
        m_pressSwallowed = false;
        return false;
    }
    // A press that began on the bar is the bar's for as long as it is held.
    if (m_pressSwallowed)
        return true;
    const bool onBar = pointer.x >= 0 && pointer.x < kScreenWidth && pointer.y >= 0 && pointer.y < kMenuBarHeight;
    if (!m_barShown || !onBar)
        return false;
    (void)input.TakeButton(platform::MouseButton::Left);
    // Set even when the press hits no menu title, so a press on the bare bar does not reach the
    // picture beneath.
    m_pressSwallowed = true;
    const MenuHit hit = m_bar->HitTest(pointer, {});
    if (hit.menu >= 0)
        OpenLoop({hit.menu, true, -1}, true);
    return true;
}

bool WindowMenu::TakeEscapeRelease()
{
    // The mark is good for one release and is cleared by this call. An open menu claims the
    // release without it.
    const bool taken = m_escapeTaken || m_loop;
    m_escapeTaken = false;
    return taken;
}

void WindowMenu::OpenLoop(MenuSelection start, bool byPress)
{
    if (m_engine.Closing())
        return;
    m_barShown = true;
    IMenuBarHost& host = *this;
    auto loop = std::make_unique<MenuBarActivity>(host, start, byPress);
    // Kept before the move gives the loop to the stack. It has to be cleared when the loop goes,
    // here if the stack refuses it and otherwise in MenuEnded.
    m_loop = loop.get();
    m_engine.Activities().Push(std::move(loop));
    // The stack takes nothing once the program ends.
    if (&m_engine.ActivityState().Top() != m_loop)
        m_loop = nullptr;
}

void WindowMenu::SetBarShown(bool shown)
{
    // Worked out before m_barShown is overwritten, since only a change from shown to hidden
    // uncovers the picture.
    const bool hidden = m_barShown && !shown;
    m_barShown = shown;
    Present();
    // What the bar covered of the picture is the picture's again.
    if (hidden)
        m_engine.Layers().Presentation().UpdateAll();
}

void WindowMenu::Present()
{
    if (!m_bar)
        return;
    // Stays empty while the bar is hidden and is still handed to the backend, which then has
    // neither bar nor popup to show.
    platform::MenuPicture menu;
    if (m_barShown) {
        m_bar->Draw(m_selection, [this](int command) { return CommandEnabled(command); }, m_barPixels,
                    m_popupPixels);
        menu.bar = ViewOf(m_barPixels);
        if (!m_popupPixels.IsEmpty()) {
            const Rect popup = m_bar->PopupRect(m_selection.menu);
            menu.popup = ViewOf(m_popupPixels);
            menu.popupAt = {popup.left, popup.top};
        }
    }
    m_engine.Platform().Backend().PresentMenu(menu);
}

Point WindowMenu::MenuPointer() const
{
    return m_engine.Platform().Input().Pointer();
}

bool WindowMenu::ButtonDown() const
{
    return m_engine.Platform().Input().IsButtonDown(platform::MouseButton::Left);
}

void WindowMenu::EscapeTaken()
{
    // Marked only while the key is still down; if it is already up, no release is to come and the
    // mark would swallow a later one.
    if (m_engine.Platform().Input().IsKeyDown(platform::Key::Escape))
        m_escapeTaken = true;
}

void WindowMenu::ShowSelection(const MenuSelection& selection)
{
    // True when an open popup closes or gives way to another menu's, as in going from menu 0 to
    // menu 1. Moving within the same open menu uncovers nothing. It has to be compared before
    // m_selection is replaced.
    const bool popupClosed = m_selection.open && !(selection.open && selection.menu == m_selection.menu);
    m_selection = selection;
    Present();
    // The popup covered the picture.
    if (popupClosed)
        m_engine.Layers().Presentation().UpdateAll();
}

void WindowMenu::MenuEnded(int command)
{
    // Cleared first, so that the bar counts as having no open menu during the steps below.
    m_loop = nullptr;
    ShowSelection({});
    if (!InStrip() && !m_shownByKey)
        SetBarShown(false);
    // Carried out as the window's command, once the loop has gone.
    if (command != 0)
        m_engine.Window().Post({platform::MsgKind::Command, command, 0});
}

bool WindowMenu::CommandEnabled(int command) const
{
    // Used both to draw the entries and to check a command before it runs, so the two cannot
    // disagree on the rule.
    switch (command) {
    case kCommandReturnToTitle: return !m_engine.Modes().AnyOpen() && !m_engine.BacklogShown();
    case kCommandQuit: return !m_engine.Modes().ConfirmationOpen() && !m_engine.Modes().MoviePlaying();
    case kCommandOfficialSite: return !m_officialSite.empty();
    default: return true;
    }
}

void WindowMenu::RunCommand(int command)
{
    // Asked again here, because a screen may have opened between the choice in the menu and the
    // arrival of its message.
    if (!CommandEnabled(command))
        return;
    switch (command) {
    case kCommandVersion:
        ShowVersion();
        return;
    case kCommandReturnToTitle:
        ReturnToTitle();
        return;
    case kCommandQuit:
        // The quit question decides, as for the window's close button.
        m_engine.Window().Post({platform::MsgKind::Close, 0, 0});
        return;
    case kCommandOfficialSite:
        if (!platform::OpenWithDesktop(m_officialSite))
            ShowWarning(m_engine.Platform(), "オフィシャルＨＰを開けませんでした。\n" + m_officialSite);
        return;
    case kCommandContentOption:
        if (persistence::PersistentData* persistent = m_engine.Persistent()) {
            int32_t& option = persistent->System().Settings().contentOption;
            // Zero becomes 1 and any other value becomes 0; the running script then gets the new
            // value at once.
            option = option != 0 ? 0 : 1;
            PublishContentOption();
        }
        return;
    default:
        return;
    }
}

void WindowMenu::ShowVersion()
{
    std::string title = "ZAV";
    // The script's title is CP932 and is converted for the message box; without a scene or a title
    // the heading stays "ZAV".
    if (GameSession* scene = m_engine.Scene(); scene && !scene->Interpreter().General().Title().empty())
        title = cp932::ToUtf8(scene->Interpreter().General().Title());
    m_engine.Platform().Show("バージョン情報", title + "\nVer.1.00\nZAV " + std::string(kEngineVersion),
                             platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Information);
}

void WindowMenu::ReturnToTitle()
{
    // The request is made only from the answer. If another confirmation is open or a movie plays,
    // Confirm answers no at once and nothing happens.
    m_engine.Modes().Confirm(screens::ConfirmKind::ReturnToTitle, [this](int answer) {
        if (answer == screens::kConfirmYes)
            m_engine.Request({EngineRequestKind::ReturnToTitle});
    });
}

// Copies the stored option into the script variable Mode01. Without persistent data or a scene it
// does nothing.
void WindowMenu::PublishContentOption()
{
    persistence::PersistentData* persistent = m_engine.Persistent();
    if (!persistent)
        return;
    const int32_t option = persistent->System().Settings().contentOption;
    GameSession* scene = m_engine.Scene();
    if (!scene)
        return;
    script::SymbolList& variables = scene->Interpreter().Variables();
    // An existing entry is changed in place, and a new one is added only when the script has none
    // by that name.
    if (script::SymbolEntry* entry = variables.Find("Mode01"))
        entry->SetInt(option);
    else
        variables.AddInt("Mode01", option);
}

} // namespace zav
