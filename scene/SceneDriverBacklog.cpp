// Opening, paging and closing the backlog, and the clicks in it.
#include "scene/SceneDriver.h"

namespace zav::scene {

// The list of waits also keeps an open backlog from opening again, which would save PND_BACKLOG as
// the wait to return to and leave the story stuck there.
bool SceneDriver::BacklogMayOpen() const
{
    const WaitState wait = m_parts.state.waitState;
    const MessageWindow* window = m_parts.windows.Windows().Current();
    return window && window->Shown() && !m_hiddenByPlayer &&
           (wait == PND_PPROMPT || wait == PND_FPROMPT || wait == PND_SLCT);
}

PageSet SceneDriver::BacklogPages(WaitState storyWait)
{
    // A selection menu ends its page: the question asked above it is shown
    // with the page it is on, before the answer is taken.
    return storyWait == PND_SLCT ? PageSet::WithFilling : PageSet::Complete;
}

std::optional<size_t> SceneDriver::BacklogPageOf(PageChoice choice, WaitState storyWait) const
{
    const Backlog& store = m_backlog.Store();
    const PageSet pages = BacklogPages(storyWait);
    return choice == PageChoice::Newest ? store.NewestPage(pages) : store.OldestPage(pages);
}

void SceneDriver::OpenBacklog(PageChoice choice)
{
    if (!BacklogMayOpen())
        return;
    const std::optional<size_t> page = BacklogPageOf(choice, m_parts.state.waitState);
    if (!page)
        return; // nothing complete to show yet
    m_backlogSavedWait = m_parts.state.waitState;
    m_parts.state.BeginWait(PND_BACKLOG);
    ShowWindows(true);
    m_backlog.ShowPage(*page);
    m_parts.host.SetBacklogShown(true);
}

void SceneDriver::CloseBacklog()
{
    if (!m_backlog.Page())
        return;
    m_backlog.Close();
    m_parts.state.BeginWait(m_backlogSavedWait);
    ShowWindows(false);
    if (m_parts.state.waitState == PND_SLCT && m_parts.selection) {
        m_parts.selection->Redraw();
        m_parts.selection->PointerToFirstChoice();
    }
    if (m_parts.media.VoicePlaying())
        m_parts.media.StopVoice();
    m_parts.host.SetBacklogShown(false);
}

void SceneDriver::BacklogPage(PageChoice choice)
{
    if (m_parts.state.waitState != PND_BACKLOG) {
        OpenBacklog(choice);
        return;
    }
    if (const std::optional<size_t> page = BacklogPageOf(choice, m_backlogSavedWait))
        m_backlog.ShowPage(*page);
}

void SceneDriver::BacklogPrevious()
{
    if (const std::optional<size_t> shown = m_backlog.Page()) {
        if (const std::optional<size_t> page = m_backlog.Store().PreviousPage(*shown))
            m_backlog.ShowPage(*page);
    }
}

void SceneDriver::BacklogNext()
{
    const std::optional<size_t> shown = m_backlog.Page();
    if (!shown)
        return;
    // Past the newest page the backlog closes and the story's wait returns.
    if (const std::optional<size_t> page = m_backlog.Store().NextPage(*shown, BacklogPages(m_backlogSavedWait)))
        m_backlog.ShowPage(*page);
    else
        CloseBacklog();
}

void SceneDriver::PressInBacklog()
{
    const int role = m_backlog.ButtonAt(m_parts.host.Pointer());
    if (role >= 0)
        m_backlog.SetButtonState(role, kButtonPressed);
}

void SceneDriver::ReleaseInBacklog()
{
    // A backlog button acts on release: its pressed cell goes back to normal.
    const int role = m_backlog.ButtonAt(m_parts.host.Pointer());
    for (int i = 0; i < kBacklogButtonCount; ++i)
        m_backlog.SetButtonState(i, kButtonNormal);
    switch (role) {
    case BL_BCK:
        BacklogPrevious();
        return;
    case BL_FWD:
        BacklogNext();
        return;
    case BL_TOP:
        BacklogPage(PageChoice::Oldest);
        return;
    case BL_BTM:
        BacklogPage(PageChoice::Newest);
        return;
    case BL_EXT:
        CloseBacklog();
        return;
    default:
        break;
    }
    if (const std::optional<size_t> entry = m_backlog.VoiceEntryAt(m_parts.host.Pointer()))
        m_parts.media.PlayVoice(m_backlog.Store().At(*entry).voice);
}

} // namespace zav::scene
