/*
 * Runs a menu screen from start to finish: Confirm calls Open, which builds the environment, runs
 * the screen and then undoes the menu state. A result of kScreenClosed, from Open or from the
 * screen itself, makes Confirm ask by message box. Create must succeed first, as Open refuses an
 * empty secondary picture.
 */
#include "engine/ScreenModes.h"

#include "engine/ZavBase.h"

namespace zav {

bool ScreenModes::Create()
{
    return m_secondary.CreateBuffer(kScreenWidth, kScreenHeight) == kBufferOk;
}

bool ScreenModes::EffectsSkipped()
{
    const persistence::PersistentData* persistent = m_engine.Persistent();
    // Without persistent data, effects are not skipped.
    return persistent && persistent->System().Settings().text.instantEffects;
}

bool ScreenModes::MoviePlaying()
{
    // The engine plays no movies yet.
    return false;
}

bool ScreenModes::Quitting()
{
    return m_engine.QuitRequested();
}

template <class StartScreen>
int ScreenModes::Open(screens::IProgMode& mode, std::string_view name, bool repostClose, StartScreen start)
{
    platform::CKeyManager* input = m_engine.InputManager();
    // Nothing has been marked or hooked yet, so this return needs no clean-up.
    if (!input || m_secondary.IsEmpty())
        return screens::kScreenClosed;
    platform::CWindow& window = m_engine.Window();
    screens::ScreenEnvironment environment{m_engine.Platform(), window, *input, m_engine.Layers(),
                                           m_secondary, m_engine.Files(), *m_sounds, *this};
    m_engine.SetInMode(true);
    m_running = name;
    const int result = start(environment);
    // The hook goes before the close is posted again, so this mode cannot catch the same request
    // twice.
    window.Hooks().Remove(&mode);
    if (mode.Closing()) {
        if (repostClose)
            window.Post({platform::MsgKind::Close, 0, 0});
        mode.ClearClosing();
    }
    m_running = "none";
    m_engine.SetInMode(false);
    return result;
}

int ScreenModes::Confirm(screens::ConfirmKind kind)
{
    if (m_confirmationRunning || MoviePlaying())
        return screens::kConfirmNo;
    // Stays set through the message box too, so a second question raised meanwhile is answered No.
    m_confirmationRunning = true;
    // A close request during the quit question is answered by the message
    // box below, which asks that same question; any other question is
    // followed by the quit question.
    const bool repostClose = kind != screens::ConfirmKind::Quit;
    int result = Open(m_confirm, "confirm", repostClose, [&](screens::ScreenEnvironment& environment) {
        return m_confirm.Start(kind, environment);
    });
    if (result == screens::kScreenClosed) {
        const auto answer = m_engine.Platform().Show("確認", screens::ConfirmFallbackText(kind),
                                                     platform::MsgBoxButtons::OkCancel, platform::MsgBoxIcon::Question);
        result = answer == platform::MsgBoxAnswer::Ok ? screens::kConfirmYes : screens::kConfirmNo;
    }
    m_confirmationRunning = false;
    return result;
}

} // namespace zav
