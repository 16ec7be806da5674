/*
 * Plays a movie over the presented layer and then puts back the picture that was there. Enter
 * keeps a copy of the layer, Update draws over it and Exit restores it. A click or Stop just sets
 * the flag that Finished reports, so the closing work is left to Exit.
 */
#include "scene/AviPlayback.h"

#include "graphics/Blit.h"

namespace zav::scene {

namespace {

using platform::InputAction;
constexpr InputAction kClicks[] = {InputAction::Decide, InputAction::Cancel};

} // namespace

void AviPlayback::Enter()
{
    m_state.BeginWait(PND_AVI);
    if (m_saved.CreateBuffer(m_screen.Width(), m_screen.Height()) == kBufferOk)
        CopyWhole(m_saved, m_screen);
    // After a failed open the wait stays begun, and the activity remains until m_stopped is set.
    if (m_player.Open(m_path) != audio::MovieOpenError::None)
        return;
    m_player.SetPosition(0, 0);
    m_player.PlayFromStart();
    m_player.SetActive(true);
}

std::span<const InputAction> AviPlayback::InputOrder() const
{
    return kClicks;
}

void AviPlayback::Input(InputAction, Point)
{
    m_stopped = true;
}

void AviPlayback::Update(uint64_t)
{
    if (!m_player.Advance())
        return;
    const CBuffer& picture = m_player.Picture();
    const Rect whole{0, 0, m_screen.Width(), m_screen.Height()};
    ScaleBlit(m_screen, whole, picture, Rect{0, 0, picture.Width(), picture.Height()}, false);
    m_dirty.MarkDirty(whole);
}

void AviPlayback::Exit()
{
    m_player.SetActive(false);
    m_player.Close();
    if (!m_saved.IsEmpty()) {
        CopyWhole(m_screen, m_saved);
        m_dirty.MarkDirty(Rect{0, 0, m_screen.Width(), m_screen.Height()});
    }
    // The wait ends before the callback runs, so a wait begun by m_ended is not ended with it.
    m_state.EndWait(PND_AVI);
    if (m_ended)
        m_ended();
}

} // namespace zav::scene
