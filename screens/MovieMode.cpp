/*
 * Plays one movie through the shared player inside the screen's life cycle. Begin opens and starts
 * it, Turn copies each new picture into the visible screen, and Cancel or the end of a movie that
 * does not loop closes the player and stops the screen. Tidy then copies the secondary picture
 * back over the screen.
 */
#include "screens/MovieMode.h"

#include "graphics/Blit.h"
#include "script/Warning.h"

#include <algorithm>

namespace zav::screens {

void CMovieMode::Begin()
{
    m_running = true;
    m_result = 0;
    m_player.SetPosition(m_x, m_y);
    const audio::MovieOpenError error = m_player.Open(m_path);
    if (error != audio::MovieOpenError::None) {
        // Nothing more is asked of a player that did not open.
        ShowWarning(Environment().platform, audio::MovieOpenMessage(error, m_shownPath));
        m_running = false;
        return;
    }
    m_player.PlayFromStart();
    m_player.SetActive(true);
}

void CMovieMode::Turn()
{
    if (m_player.Advance()) {
        const CBuffer& picture = m_player.Picture();
        const Rect rect = m_player.GetRect();
        // Clipping moves the source corner along with the target: with rect.left at -20 the copy
        // starts at screen column 0 and picture column 20.
        const Rect shown{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, kScreenWidth),
                         std::min(rect.bottom, kScreenHeight)};
        if (shown.left < shown.right && shown.top < shown.bottom) {
            CopyRect(Screen(), shown.left, shown.top, shown.Width(), shown.Height(), picture, shown.left - rect.left,
                     shown.top - rect.top);
            Paint(shown);
        }
    }
    if (m_player.Ended() && !m_player.GetLoop()) {
        EndPlayback();
        m_running = false;
    }
}

void CMovieMode::Cancel()
{
    EndPlayback();
    m_running = false;
}

void CMovieMode::EndPlayback()
{
    m_player.SetActive(false);
    m_player.Close();
}

void CMovieMode::Tidy()
{
    // A close request stops the screen without passing through Turn's end or Cancel, so the player
    // may still be open here.
    if (m_player.IsReady())
        EndPlayback();
    CopyWhole(Screen(), Environment().secondary);
    Environment().layers.Presentation().UpdateAll();
}

} // namespace zav::screens
