#include "persistence/RollbackHistory.h"

#include "persistence/SlotFormat.h"

#include <optional>

namespace zav::persistence {

bool RollbackHistory::AtPage() const
{
    const WaitState wait = m_game.state.waitState;
    const bool stop = wait == PND_PPROMPT || wait == PND_FPROMPT || wait == PND_SLCT;
    // A step back is a load: not where the script forbids loading. A hidden
    // window or an open backlog would not come back with the page; a
    // pending scene reset starts the story afresh.
    return stop && m_game.engine.LoadingEnabled() && !m_game.engine.WindowsHidden() &&
           !m_game.driver.BacklogState().Page() && !m_game.driver.SceneResetPending();
}

RollbackHistory::PageKey RollbackHistory::CurrentKey() const
{
    return {m_game.driver.BacklogState().Store().Added(), m_game.state.waitState};
}

void RollbackHistory::Record()
{
    if (!AtPage())
        return;
    const PageKey key = CurrentKey();
    if (!m_pages.empty() && m_pages.back().key == key)
        return;
    const TextMode mode = m_game.state.textMode;
    Page page{key, EncodeSlot(CaptureSlot(m_game, {})), m_game.interpreter.General().Random().State(),
              m_game.driver.BacklogState().Store().Mark(),
              mode == TextMode::WholePage || mode == TextMode::NoSkip ? mode : TextMode::Normal};
    page.image.shrink_to_fit();
    m_bytes += page.Bytes();
    m_pages.push_back(std::move(page));
    while (m_pages.size() > kMaxPages || (m_bytes > kMaxBytes && m_pages.size() > 1)) {
        m_bytes -= m_pages.front().Bytes();
        m_pages.pop_front();
    }
}

bool RollbackHistory::StepBack()
{
    if (!AtPage() || m_pages.empty())
        return false;
    // At a kept page the step goes to the one before it; past the newest
    // (its prompt answered, the next text typing) back to the newest.
    const size_t target = m_pages.back().key == CurrentKey() ? m_pages.size() - 2 : m_pages.size() - 1;
    if (target >= m_pages.size() || !Restore(m_pages[target]))
        return false;
    while (m_pages.size() > target + 1) {
        m_bytes -= m_pages.back().Bytes();
        m_pages.pop_back();
    }
    return true;
}

bool RollbackHistory::Restore(const Page& page)
{
    // The image was made by this run; its script can only have gone since.
    const std::optional<SlotImage> image = DecodeSlot(page.image);
    if (!image || CheckSlot(m_game, *image))
        return false;
    scene::Backlog kept = m_game.driver.TakeBacklog();
    RestoreSlot(m_game, *image, SoundOnRestore::KeepMusicAndAmbience);
    RedrawRestored(m_game, *image);
    m_game.interpreter.General().Random().Seed(page.random);
    m_game.state.textMode = page.textMode;
    const bool backlogKept = m_game.driver.PutBackBacklog(std::move(kept), page.backlog);
    audio::ResumeSound(m_game.sound, image->header.sound);
    if (image->header.playMode == 0)
        m_game.engine.SetSaveLoadEnabled(true);
    // Earlier pages would show a backlog the script has cleared since: the
    // history starts again at this page.
    if (!backlogKept) {
        Page restored = page;
        Clear();
        restored.key = CurrentKey();
        restored.backlog = m_game.driver.BacklogState().Store().Mark();
        m_bytes = restored.Bytes();
        m_pages.push_back(std::move(restored));
    }
    return true;
}

} // namespace zav::persistence
