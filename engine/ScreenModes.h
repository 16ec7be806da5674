// The engine core's menu screens: the secondary picture they share, the
// environment they run in, and the opening of a screen: each opening marks
// the menu mode while the screen runs, pushes the screen onto the frame
// loop's activities, and once it has closed carries out a close request the
// screen swallowed and hands its result on.
#pragma once

#include "graphics/Buffer.h"
#include "screens/MsgMode.h"
#include "screens/ScreenEnvironment.h"
#include "screens/ScreenSoundPlayer.h"
#include "screens/SilentScreenSounds.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zav {

class CZavBase;

class ScreenModes final : private screens::IScreenHost {
public:
    // What a screen's opener does with its result.
    using ResultHandler = std::function<void(int result)>;

    explicit ScreenModes(CZavBase& engine) : m_engine(engine) {}
    ScreenModes(const ScreenModes&) = delete;
    ScreenModes& operator=(const ScreenModes&) = delete;

    // Makes the secondary picture; false when it cannot be made.
    bool Create();

    // Asks a yes/no question with the confirmation screen; `answered` gets
    // 1 yes or 2 no once the screen has closed. While another confirmation
    // is open, or a movie plays, the answer is 2 at once. When the screen
    // cannot show the question, an OK/Cancel message box (caption "確認")
    // asks it instead.
    void Confirm(screens::ConfirmKind kind, ResultHandler answered);

    // Opens `screen` under its runner name; `closed` gets its result. A
    // close request the screen swallowed is posted again when `repostClose`.
    void Open(std::unique_ptr<screens::IProgMode> screen, std::string_view runnerName, bool repostClose,
              ResultHandler closed);

    // The engine core's movie entry: plays the movie file `path` (UTF-8;
    // `shownPath` names it in the warning when it cannot be opened) with its
    // top-left corner at (x, y) on the movie screen; `closed` gets the
    // screen's result.
    void PlayMovie(std::string path, std::string shownPath, int x, int y, ResultHandler closed);

    // A menu screen is open.
    bool AnyOpen() const { return m_open > 0; }
    // The confirmation screen asks its question.
    bool ConfirmationOpen() const { return m_confirmationRunning; }

    // The screens play their sounds through `player` from now on (nothing
    // plays before).
    void UseSoundPlayer(audio::SoundPlayer& player)
    {
        m_soundPlayer.emplace(player);
        m_sounds = &*m_soundPlayer;
        m_environment.reset();
    }

    // The movie screen runs.
    bool MoviePlaying() override;

private:
    bool EffectsSkipped() override;

    CZavBase& m_engine;
    CBuffer m_secondary;
    screens::SilentScreenSounds m_silentSounds;
    std::optional<screens::ScreenSoundPlayer> m_soundPlayer;
    screens::IScreenSounds* m_sounds = &m_silentSounds;
    std::optional<screens::ScreenEnvironment> m_environment;
    int m_open = 0;
    bool m_confirmationRunning = false;
    bool m_moviePlaying = false;
};

} // namespace zav
