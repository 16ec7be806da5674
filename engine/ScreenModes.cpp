/*
 * Opens the menu screens on the frame loop's activities and hands their results to callbacks.
 * Confirm and PlayMovie both go through Open and add a flag of their own, which turns away a
 * second request while the first runs. A request that is turned away has its handler called at
 * once, inside the call. Open counts the screens in m_open, and the engine stays in menu mode
 * until the count is back at zero.
 */
#include "engine/ScreenModes.h"

#include "engine/ZavBase.h"
#include "screens/MovieMode.h"

namespace zav {

bool ScreenModes::Create()
{
    return m_secondary.CreateBuffer(kScreenWidth, kScreenHeight) == kBufferOk;
}

bool ScreenModes::EffectsSkipped()
{
    const persistence::PersistentData* persistent = m_engine.Persistent();
    // Without persistent data the effects are not skipped.
    return persistent && persistent->System().Settings().text.instantEffects;
}

bool ScreenModes::MoviePlaying()
{
    return m_moviePlaying;
}

void ScreenModes::Open(std::unique_ptr<screens::IProgMode> screen, std::string_view runnerName, bool repostClose,
                       ResultHandler closed)
{
    platform::CKeyManager* input = m_engine.InputManager();
    // The secondary picture is empty until Create has succeeded, so no screen opens before that.
    if (!input || m_secondary.IsEmpty()) {
        closed(screens::kScreenClosed);
        return;
    }
    // Built at the first opening and then kept with the sounds chosen at that time, which is why
    // UseSoundPlayer discards it.
    if (!m_environment)
        m_environment.emplace(screens::ScreenEnvironment{m_engine.Platform(), m_engine.Window(), *input,
                                                         m_engine.Layers(), m_secondary, m_engine.Files(),
                                                         m_engine.Glyphs(), *m_sounds,
                                                         *this, m_engine.Activities()});
    // Counted before the screen's own Open, so AnyOpen() is already true while that runs.
    ++m_open;
    m_engine.SetInMode(true);
    screen->Open(*m_environment, runnerName,
                 [this, repostClose, closed = std::move(closed)](screens::IProgMode& mode) {
                     if (mode.Closing() && repostClose)
                         m_engine.Window().Post({platform::MsgKind::Close, 0, 0});
                     // A screen opened over another takes the count from 1 to 2, and closing it
                     // leaves 1, so menu mode stays on for the one beneath.
                     if (--m_open == 0)
                         m_engine.SetInMode(false);
                     // Comes last, so the handler finds the count and the mode settled and may
                     // open another screen.
                     closed(mode.Result());
                 });
    m_engine.Activities().Push(std::move(screen));
}

void ScreenModes::Confirm(screens::ConfirmKind kind, ResultHandler answered)
{
    if (m_confirmationRunning || MoviePlaying()) {
        answered(screens::kConfirmNo);
        return;
    }
    m_confirmationRunning = true;
    // A close request during the quit question is answered by the message
    // box below, which asks that same question; any other question is
    // followed by the quit question.
    const bool repostClose = kind != screens::ConfirmKind::Quit;
    Open(std::make_unique<screens::CMsgMode>(kind), "confirm", repostClose,
         [this, kind, answered = std::move(answered)](int result) {
             // Closed because the engine is ending (the session's end, the
             // window gone): nothing more is asked.
             if (result == screens::kScreenClosed && m_engine.QuitRequested())
                 result = screens::kConfirmNo;
             // Also reached when Open could not start the screen at all, so the question is still
             // asked.
             if (result == screens::kScreenClosed) {
                 const auto answer =
                     m_engine.Platform().Show("確認", screens::ConfirmFallbackText(kind),
                                              platform::MsgBoxButtons::OkCancel, platform::MsgBoxIcon::Question);
                 result = answer == platform::MsgBoxAnswer::Ok ? screens::kConfirmYes : screens::kConfirmNo;
             }
             // Cleared after the message box, which still counts as an open confirmation, but
             // before the handler, so that the handler can ask a new question.
             m_confirmationRunning = false;
             answered(result);
         });
}

} // namespace zav

namespace zav {

void ScreenModes::PlayMovie(std::string path, std::string shownPath, int x, int y, ResultHandler closed)
{
    audio::MoviePlayer* player = m_engine.Movies();
    if (!player || m_moviePlaying) {
        closed(screens::kScreenClosed);
        return;
    }
    // Has to be set before Open, which may call the handler at once when it cannot start the
    // screen; set afterwards, the flag would stay true and block later movies.
    m_moviePlaying = true;
    Open(std::make_unique<screens::CMovieMode>(*player, std::move(path), std::move(shownPath), x, y), "movie", true,
         [this, closed = std::move(closed)](int result) {
             m_moviePlaying = false;
             closed(result);
         });
}

} // namespace zav
