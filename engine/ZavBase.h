// The engine core: owns everything of the game, receives window messages as
// the second hook of the main window, and runs the frame loop.
#pragma once

#include "audio/MoviePlayer.h"
#include "audio/SoundSystem.h"
#include "engine/AppState.h"
#include "engine/CoreStateReporter.h"
#include "engine/DisplayModeSwitch.h"
#include "base/StateReport.h"
#include "engine/EngineOptions.h"
#include "engine/EngineRequest.h"
#include "engine/ScreenModes.h"
#include "engine/StoryActivity.h"
#include "engine/WindowMenu.h"
#include "scene/ActivityStack.h"
#include "scene/EngineHost.h"
#include "scene/SceneDriver.h"
#include "engine/SettingsStateReporter.h"
#include "graphics/AntiFont.h"
#include "graphics/Compositor.h"
#include "graphics/FontList.h"
#include "persistence/PersistentData.h"
#include "persistence/SystemSoundSettings.h"
#include "platform/FramePump.h"
#include "platform/GameFiles.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/WinHook.h"
#include "platform/Window.h"
#include "script/EngineState.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <string>

namespace zav {

class GameSession;

class CZavBase : public platform::IWinHook, public scene::IEngineHost {
public:
    CZavBase(platform::Platform& platform, platform::CWindow& window, AppState& appState, const EngineOptions& options);
    ~CZavBase() override;
    CZavBase(const CZavBase&) = delete;
    CZavBase& operator=(const CZavBase&) = delete;

    // The engine initialisation of start-up; false stops the start-up (the
    // failing step has shown its message).
    bool Initialise(platform::CKeyManager* input);
    // Runs the frame loop until the quit flag is set, then shuts down.
    void EngineLoop();
    // Runs the frame loop's passes until `done` answers true or the program
    // quits (benchmarks and tests that drive the engine between steps);
    // whether `done` was reached.
    bool RunUntil(const std::function<bool()>& done);
    // One pass of the frame loop after the pump: the top activity's input
    // and update, then the presentation of what an activity other than the
    // story changed.
    void RunPass();
    // The story's input of the pass (the first of its inputs that was down).
    void StoryInput(platform::InputAction action);
    // The rollback input at a page: once let go, a step back is asked for.
    void StepBackInput();
    // Asks for a load, a return to the title or the quit; carried out after
    // the pass once only the story runs, in the order asked. A quit drops
    // whatever was asked after it.
    void Request(const EngineRequest& request);
    // Told of each request as it is carried out, before it takes effect
    // (the runner's and the tests' view of the frame loop).
    void SetRequestListener(std::function<void(const EngineRequest&)> listener)
    {
        m_requestListener = std::move(listener);
    }
    // One frame: the pointer and the wheel read, the hover, the scene's part
    // of the frame, and the presentation when the scene ran.
    void FrameStep();
    // The engine shutdown, in its fixed order; runs once.
    void Shutdown();

    int64_t HandleMessage(const platform::Message& message) override;

    // Installs the scene the frame loop drives (not owned).
    void SetSceneDriver(scene::SceneDriver* scene) { m_driver = scene; }

    // The window caption, as game data holds it (CP932).
    void SetCaption(std::string_view cp932Caption) { m_window.SetCaption(cp932Caption); }
    // The settings, global variables and read-text records of the save
    // folder (null before start-up loaded them).
    persistence::PersistentData* Persistent() { return m_persistent.get(); }
    // The defaults record: what a missing "system.dat" and the reset of the
    // configuration screen give.
    const persistence::SystemSettings& Defaults() const { return m_defaults; }
    // The display mode of the settings takes effect.
    void ApplyDisplayMode();
    // Shows `mode` for a while, leaving the settings' mode as it is (the
    // window minimised while the program is in the background).
    void ShowDisplayMode(int mode);
    // The display mode shown (0 windowed, 1 full screen scaled, 2 native).
    int DisplayMode() const { return m_displayModes.Mode(); }
    // The story: interpreter, windows, sprites (null before start-up made it).
    GameSession* Scene() { return m_scene.get(); }

    // What tools read of the engine's state; the core reports first.
    StateReporters& Reporters() { return m_reporters; }
    const StateReporters& Reporters() const { return m_reporters; }
    uint64_t Clock() const { return m_platform.NowMs(); }
    // The running screen mode's name, "none" outside the menu screens.
    std::string ScreenName() const { return std::string(m_activities.ScreenName()); }
    // The frame loop's activities, the story at the bottom.
    const scene::ActivityStack& ActivityState() const { return m_activities; }
    // The menu screens and their entry operations.
    ScreenModes& Modes() { return m_screenModes; }
    // The window's menu bar and its commands.
    WindowMenu& Menu() { return m_menu; }
    // A menu screen runs: painting is left to it and close requests wait
    // until it has returned.
    void SetInMode(bool inMode) { m_inMode = inMode; }
    platform::CWindow& Window() { return m_window; }
    platform::CKeyManager* InputManager() { return m_input; }

    EngineState& State() { return m_state; }
    const EngineState& State() const { return m_state; }
    platform::Platform& Platform() { return m_platform; }
    const std::string& GameFolder() const { return m_gameFolder; }
    const std::string& SaveFolder() const { return m_saveFolder; }
    // Every game file: loose first, then the five archives.
    platform::GameFiles& Files() { return m_files; }
    // The four layers and their presentation.
    Compositor& Layers() { return m_compositor; }
    const Compositor& Layers() const { return m_compositor; }
    // The installed Japanese faces and the glyph renderer drawing with them.
    const FontList& Fonts() const { return m_fonts; }
    CAntiFont& Glyphs() { return m_glyphs; }
    bool QuitRequested() const { return m_quit; }
    void SetSavingEnabled(bool on) { m_savingEnabled = on; }
    void SetLoadingEnabled(bool on) { m_loadingEnabled = on; }
    const bool& BacklogShown() const { return m_backlogShown; }
    // The sound channels and the player of sound requests.
    audio::SoundSystem& Sound() { return *m_sound; }
    // The movie player of `avi` and the movie screen (null before start-up
    // made it).
    audio::MoviePlayer* Movies() { return m_moviePlayer.get(); }
    const audio::MoviePlayer* Movies() const { return m_moviePlayer.get(); }
    Point MousePosition() const { return m_mouse; }

    // --- scene::IEngineHost ------------------------------------------------------
    uint64_t NowMs() override { return m_platform.NowMs(); }
    // One pass of the message pump; false once the quit flag is set.
    bool Pump();
    // The skip key (Control) is held.
    bool SkipKeyDown() override { return InputDown(platform::InputAction::Skip); }
    bool InputDown(platform::InputAction action) override { return m_input && m_input->Poll(action, nullptr); }
    scene::IActivityStack& Activities() override { return m_activities; }
    void PostWheel(int64_t wheelParam) override { m_window.Post({platform::MsgKind::MouseWheel, wheelParam, 0}); }
    Point Pointer() const override { return m_mouse; }
    // Puts the mouse pointer on a logical point at once (a menu's choice)
    // while the game window has the focus: the system pointer is warped and
    // the engine reads the new position at once, also where the system
    // cannot warp (the headless runner).
    void MovePointer(Point logical) override;
    bool GameWindowActive() const override { return m_platform.Input().HasFocus(); }
    bool WindowsHidden() const override { return m_windowsHidden; }
    void SetWindowsHidden(bool hidden) override { m_windowsHidden = hidden; }
    // The backlog is shown: the title menu command stays greyed meanwhile.
    void SetBacklogShown(bool shown) override { m_backlogShown = shown; }
    bool SavingEnabled() const override { return m_savingEnabled; }
    bool LoadingEnabled() const override { return m_loadingEnabled; }
    void SetSaveLoadEnabled(bool on) override
    {
        m_savingEnabled = on;
        m_loadingEnabled = on;
    }
    bool Closing() const override
    {
        return m_appState == AppState::Closing || m_appState == AppState::Destroyed;
    }

private:
    // Shows `mode` and keeps it in the settings.
    void SetDisplayMode(int mode);
    // Start-up steps, in their fixed order.
    bool PrepareSaveFolder();
    bool EnvironmentStep();
    bool ResourceStep();
    void PrepareSaveLoadScreen();
    void LoadPersistentData();
    void ListSaveSlots();
    void StartSoundSystem();
    void PrepareMovieScreen();
    void StopMovie();
    void StopSoundSystem();
    void SavePersistentData();

    // The first action of `order` that is down, with the pointer.
    std::optional<std::pair<platform::InputAction, Point>> PollFirst(std::span<const platform::InputAction> order);
    // Milliseconds to sleep in a short pass while the window is active.
    uint32_t ActiveSleep(uint64_t now);
    // When the story only waits for its timer with nothing moving (no
    // animation, effect, fade, skip, glide, nothing above the story), the
    // clock time of the timer's end: until then only input changes anything.
    std::optional<uint64_t> QuietUntil();
    // The quit confirmation; a yes asks for the quit.
    void ConfirmQuit();
    // Print Screen: the shown picture as a PNG in the pictures folder; a
    // failure is told in a warning and the game goes on.
    void SaveScreenPicture();
    // Carries out the requests once nothing runs above the story.
    void ApplyRequests();
    // Ends the program: the window goes, the loop ends and shuts down.
    void Close();
    void OnSoundEnd(int channel);
    void PresentScreen();

    platform::Platform& m_platform;
    platform::CWindow& m_window;
    AppState& m_appState;
    EngineOptions m_options;
    platform::CKeyManager* m_input = nullptr;
    scene::SceneDriver* m_driver = nullptr;
    persistence::SystemSettings m_defaults;
    std::unique_ptr<persistence::PersistentData> m_persistent;
    std::unique_ptr<SettingsStateReporter> m_settingsReporter;
    std::unique_ptr<GameSession> m_scene;

    EngineState m_state;
    platform::GameFiles m_files;
    Compositor m_compositor;
    DisplayModeSwitch m_displayModes{m_platform.Backend(), m_compositor.Presentation()};
    FontList m_fonts;
    CAntiFont m_glyphs{m_fonts, m_platform};
    ScreenModes m_screenModes{*this};
    WindowMenu m_menu{*this, ZAV_OFFICIAL_SITE};
    StoryActivity m_story{*this};
    scene::ActivityStack m_activities{m_story, [this](std::span<const platform::InputAction> order) {
        return PollFirst(order);
    }};
    CoreStateReporter m_coreReporter{*this};
    StateReporters m_reporters;

    std::string m_gameFolder;
    std::string m_saveFolder;
    bool m_saveFolderReady = false;
    std::string m_voiceArchivePath;
    bool m_voiceArchiveEnabled = false;

    bool m_inMode = false;
    bool m_backlogShown = false;
    bool m_windowsHidden = false;
    bool m_savingEnabled = false;
    bool m_loadingEnabled = false;
    bool m_quit = false;
    bool m_supportedSystem = true;
    bool m_escapeGuard = false;
    bool m_shutDown = false;
    bool m_lastFrameSkippedScene = false;
    std::deque<EngineRequest> m_requests;
    std::function<void(const EngineRequest&)> m_requestListener;
    Point m_mouse{};
    platform::FramePump m_pump{m_platform, m_window};

    // Last, so that the channels stop before anything they read goes away.
    std::unique_ptr<persistence::SystemSoundSettings> m_soundSettings;
    std::unique_ptr<audio::SoundSystem> m_sound;
    // After the sound system, whose mixer plays its sound.
    std::unique_ptr<audio::MoviePlayer> m_moviePlayer;
};

} // namespace zav
