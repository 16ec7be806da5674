// The engine core's menu screens: the screen objects, the secondary picture
// they share, and the entry operations that open them. Each entry marks the
// menu mode for the time the screen runs, hands the screen its environment,
// unhooks it afterwards and carries out a close request the screen
// swallowed.
#pragma once

#include "graphics/Buffer.h"
#include "screens/MsgMode.h"
#include "screens/ScreenEnvironment.h"
#include "screens/ScreenSoundPlayer.h"
#include "screens/SilentScreenSounds.h"

#include <optional>
#include <string_view>

namespace zav {

class CZavBase;

class ScreenModes final : private screens::IScreenHost {
public:
    explicit ScreenModes(CZavBase& engine) : m_engine(engine) {}
    ScreenModes(const ScreenModes&) = delete;
    ScreenModes& operator=(const ScreenModes&) = delete;

    // Makes the secondary picture; false when it cannot be made.
    bool Create();

    // Asks a yes/no question with the confirmation screen; 1 yes, 2 no. While
    // another confirmation is open, or a movie plays, the answer is 2 at once.
    // When the screen cannot show the question, an OK/Cancel message box
    // (caption "確認") asks it instead.
    int Confirm(screens::ConfirmKind kind);

    // The running screen by its runner name ("none" outside the screens).
    std::string_view RunningName() const { return m_running; }

    // The screens play their sounds through `player` from now on (nothing
    // plays before).
    void UseSoundPlayer(audio::SoundPlayer& player)
    {
        m_soundPlayer.emplace(player);
        m_sounds = &*m_soundPlayer;
    }

private:
    bool EffectsSkipped() override;
    bool MoviePlaying() override;
    bool Quitting() override;

    // The steps every entry operation shares around `start`, which runs the
    // screen's own start operation and returns its result. A close request
    // the screen swallowed is posted again when `repostClose` is set.
    template <class StartScreen>
    int Open(screens::IProgMode& mode, std::string_view name, bool repostClose, StartScreen start);

    CZavBase& m_engine;
    CBuffer m_secondary;
    screens::SilentScreenSounds m_silentSounds;
    std::optional<screens::ScreenSoundPlayer> m_soundPlayer;
    screens::IScreenSounds* m_sounds = &m_silentSounds;
    screens::CMsgMode m_confirm;
    std::string_view m_running = "none";
    bool m_confirmationRunning = false;
};

} // namespace zav
