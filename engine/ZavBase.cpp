#include "engine/ZavBase.h"

#include "engine/DisplayModeSwitch.h"
#include "engine/GameSession.h"
#include "engine/SaveFolder.h"
#include "engine/Screenshot.h"
#include "scene/ReleaseWait.h"
#include "screens/BlandLogo.h"
#include "script/Warning.h"
#include "platform/Files.h"
#include "platform/LocalTime.h"
#include "platform/PicturesFolder.h"

#include <algorithm>

namespace zav {

namespace {

// The animation tick's period (ms).
constexpr uint64_t kTickMs = 33;
// The longest sleep while the story is quiet: input and posted messages end
// it at once, so it bounds only what a lost wake-up would cost.
constexpr uint64_t kQuietSleepMs = 1000;

bool IsEnterKey(int64_t key)
{
    return key == static_cast<int64_t>(platform::Key::Return) || key == static_cast<int64_t>(platform::Key::KeypadEnter);
}

bool AltHeld(const platform::InputState& input)
{
    return input.IsKeyDown(platform::Key::LeftAlt) || input.IsKeyDown(platform::Key::RightAlt);
}

} // namespace

CZavBase::CZavBase(platform::Platform& platform, platform::CWindow& window, AppState& appState,
                   const EngineOptions& options)
    : m_platform(platform), m_window(window), m_appState(appState), m_options(options)
{
    m_reporters.Add(&m_coreReporter);
}

CZavBase::~CZavBase()
{
    // What still runs above the story ends first, as at the loop's end.
    m_activities.CloseAll();
    Shutdown();
    // The story lets go of the sound system it is hooked into, so it goes
    // first: the members would otherwise destroy the sound system before it.
    m_scene.reset();
}

bool CZavBase::Initialise(platform::CKeyManager* input)
{
    m_input = input;
    m_displayModes.UseInput(input);
    m_gameFolder = m_options.gameDir;
    // The voice archive is read through its own path, opened only to take
    // its index.
    m_voiceArchiveEnabled = true;
    m_voiceArchivePath = platform::JoinPath(m_gameFolder, "CV.AOS");
    m_saveFolderReady = PrepareSaveFolder();
    PrepareSaveLoadScreen();
    if (!EnvironmentStep())
        return false;
    if (!ResourceStep())
        return false;
    PrepareMovieScreen();
    if (m_options.failSteps.count(StartupStep::ScreenBuffer) || !m_screenModes.Create()) {
        ShowWarning(m_platform, "各モードのセカンダリサーフェース生成に失敗しました");
        Shutdown();
        return false;
    }
    m_menu.Create();
    m_menu.PublishContentOption();
    m_quit = false;
    // The brand logo runs above the story, which starts once it has gone.
    if (!m_options.noLogo)
        m_screenModes.Open(std::make_unique<screens::CBlandLogo>(), "logo", true, [](int) {});
    return true;
}

bool CZavBase::PrepareSaveFolder()
{
    m_saveFolder = SaveFolderFor(m_options);
    if (!platform::CreateDirectories(m_saveFolder)) {
        ShowWarning(m_platform, "指定のフォルダ " + m_saveFolder + " が作成できません。");
        return false;
    }
    if (!platform::CanWriteIn(m_saveFolder)) {
        // The game plays on; what it would save is lost, so the player is told.
        ShowWarning(m_platform, "指定のフォルダ " + m_saveFolder + " に書き込めません。");
        return false;
    }
    return true;
}

bool CZavBase::EnvironmentStep()
{
    if (m_platform.Backend().Screen().bitsPerPixel == 8) {
        m_platform.Show("中止", "65536色以上のカラーモードでお楽しみ下さい。", platform::MsgBoxButtons::Ok,
                        platform::MsgBoxIcon::Error);
        return false;
    }
    LoadPersistentData();
    m_fonts.Enumerate(m_platform);
    m_glyphs.Init();
    ListSaveSlots();
    m_state.runScriptFlag = 0;
    return true;
}

// The start-up and shutdown steps of subsystems that are not part of the
// engine yet. Each keeps its place in the fixed order; the subsystem fills it.

void CZavBase::PrepareSaveLoadScreen()
{
    // The save and load screen prepares its slot pictures here.
}

void CZavBase::LoadPersistentData()
{
    m_defaults = persistence::SettingsDefaults(persistence::VoiceTableGroups());
    m_persistent = std::make_unique<persistence::PersistentData>(m_saveFolder, m_platform);
    // Without a save folder (the player has been told) the run keeps the
    // defaults and writes nothing.
    if (m_saveFolderReady)
        m_persistent->Load(m_defaults);
    else
        m_persistent->System().Settings() = m_defaults;
    m_settingsReporter = std::make_unique<SettingsStateReporter>(m_persistent->System().Settings());
    m_reporters.Add(m_settingsReporter.get());
    // A window the size of the screen is played full screen.
    persistence::SystemSettings& settings = m_persistent->System().Settings();
    if (settings.displayMode == 0 && m_platform.Backend().Screen().width == 1280)
        settings.displayMode = 1;
    ApplyDisplayMode();
    if (m_input)
        m_input->SetGlideEnabled(settings.cursorGlide == 1);
}

void CZavBase::ApplyDisplayMode()
{
    ShowDisplayMode(m_persistent ? m_persistent->System().Settings().displayMode : 0);
}

void CZavBase::SetDisplayMode(int mode)
{
    // The settings keep the mode, so the next start shows it again.
    if (m_persistent)
        m_persistent->System().Settings().displayMode = mode;
    ShowDisplayMode(mode);
}

void CZavBase::ShowDisplayMode(int mode)
{
    m_displayModes.Switch(mode);
    m_menu.ModeChanged(m_displayModes.Mode() != 0);
}

void CZavBase::ListSaveSlots()
{
    // The save slots are listed here for the save and load screen.
}

void CZavBase::StartSoundSystem()
{
    m_soundSettings = std::make_unique<persistence::SystemSoundSettings>(m_persistent->System().Settings());
    m_sound = std::make_unique<audio::SoundSystem>(m_platform, m_files, *m_soundSettings, m_state);
    m_sound->Start();
    m_screenModes.UseSoundPlayer(m_sound->Player());
    m_reporters.Add(&m_sound->Reporter());
}

void CZavBase::PrepareMovieScreen()
{
    // On the virtual clock the movie decodes on the main thread, so that
    // every run is the same.
    const audio::DecodeMode mode = m_platform.Backend().SleepEndsOnEvents() ? audio::DecodeMode::Threaded
                                                                            : audio::DecodeMode::Synchronous;
    m_moviePlayer = std::make_unique<audio::MoviePlayer>(
        m_sound->Channels().Movie(), *m_soundSettings, [this] { return m_platform.NowMs(); }, mode);
}

void CZavBase::StopMovie()
{
    // Before the sound threads stop.
    if (m_moviePlayer) {
        m_moviePlayer->SetActive(false);
        m_moviePlayer->Close();
    }
}

void CZavBase::StopSoundSystem()
{
    if (m_sound)
        m_sound->Shutdown();
}

void CZavBase::SavePersistentData()
{
    if (!m_persistent || !m_saveFolderReady)
        return;
    if (m_scene)
        m_scene->SaveReadFlags();
    (void)m_persistent->System().Save();
}

bool CZavBase::ResourceStep()
{
    // A missing archive is not an error: lookups fall back to loose files.
    m_files.Open(m_gameFolder);
    StartSoundSystem();
    m_state.playMode = 0;
    if (!m_compositor.Create(m_platform))
        return false;
    // The first present shows the cleared screen.
    m_compositor.Presentation().UpdateAll();
    m_scene = std::make_unique<GameSession>(*this, m_options.seed);
    // A handler under a name no command has, or a command left without one,
    // is a fault of the engine's own code: it does not start with it.
    std::string commandFaults;
    for (const std::string& fault : m_scene->Interpreter().Commands().StartupFaults())
        commandFaults += (commandFaults.empty() ? "" : "\n") + fault;
    if (!commandFaults.empty()) {
        ShowWarning(m_platform, commandFaults);
        return false;
    }
    m_reporters.Add(&m_scene->ScriptReporter());
    m_reporters.Add(&m_scene->WindowReporter());
    m_reporters.Add(&m_scene->SpriteReporter());
    m_reporters.Add(&m_scene->SelectionReporter());
    m_reporters.Add(&m_scene->SceneReporter());
    m_reporters.Add(&m_scene->ButtonReporter());
    m_reporters.Add(&m_scene->EffectReporter());
    m_reporters.Add(&m_scene->MovieReporter());
    m_reporters.Add(&m_scene->SlotsReporter());
    SetSceneDriver(&m_scene->Driver());
    if (m_state.playMode == 0) {
        m_savingEnabled = false;
        m_loadingEnabled = false;
    }
    m_scene->Start();
    m_driver->InstallSceneReset();
    return true;
}

void CZavBase::EngineLoop()
{
    while (Pump())
        RunPass();
    m_activities.CloseAll();
    Shutdown();
}

bool CZavBase::RunUntil(const std::function<bool()>& done)
{
    while (!done() && Pump())
        RunPass();
    return done();
}

void CZavBase::RunPass()
{
    // The story and the waits it runs beneath present by the scene's rule;
    // anything else shows what it changed at the end of its pass.
    const auto ownPresentation = [this] {
        const scene::IActivity& top = m_activities.Top();
        return &top != &m_story && !top.StoryRunsBeneath();
    };
    const bool before = ownPresentation();
    m_activities.RunPass(m_platform.NowMs());
    if (before || ownPresentation())
        PresentScreen();
    ApplyRequests();
    // Between two frames, with only the story running (or a key's release
    // awaited above it, the story running on), the page the story waits at
    // is whole: rollback keeps it.
    const bool storyOnly = m_activities.Depth() == 0 ||
                           (m_activities.Depth() == 1 && m_activities.Top().StoryRunsBeneath());
    if (m_scene && storyOnly && m_requests.empty())
        m_scene->Rollback().Record();
    if (m_sound)
        m_sound->PauseWhenSilent();
}

void CZavBase::Request(const EngineRequest& request)
{
    m_requests.push_back(request);
}

void CZavBase::ApplyRequests()
{
    while (!m_requests.empty() && m_activities.Depth() == 0 && !m_quit) {
        const EngineRequest request = m_requests.front();
        m_requests.pop_front();
        if (m_requestListener)
            m_requestListener(request);
        switch (request.kind) {
        case EngineRequestKind::Load:
            if (m_scene)
                m_scene->ApplyLoad(request.slot);
            break;
        case EngineRequestKind::StepBack:
            if (m_scene)
                m_scene->ApplyStepBack();
            break;
        case EngineRequestKind::ReturnToTitle:
            if (m_scene)
                m_scene->ApplyReturnToTitle();
            break;
        case EngineRequestKind::Quit:
            m_requests.clear();
            Close();
            break;
        }
    }
}

bool CZavBase::Pump()
{
    m_pump.Pass(m_input, [this](uint64_t now) { return ActiveSleep(now); });
    return !m_quit;
}

uint32_t CZavBase::ActiveSleep(uint64_t now)
{
    // While the scene only waits, the frame after a skipped one runs the
    // scene and the animation tick; in real time nothing happens before that
    // tick is due, and input ends the sleep early, so sleeping until then
    // keeps every tick and every reaction on time.
    if (!m_lastFrameSkippedScene || !m_platform.Backend().SleepEndsOnEvents())
        return 1;
    // Nothing moves until the story's timer ends: sleep until then, or
    // until input or a message comes.
    if (const std::optional<uint64_t> quiet = QuietUntil())
        return *quiet > now ? static_cast<uint32_t>(std::min<uint64_t>(*quiet - now, kQuietSleepMs)) : 1;
    const uint64_t due = (m_driver ? m_driver->LastAnimationTick() : 0) + kTickMs;
    return due > now ? static_cast<uint32_t>(std::min<uint64_t>(due - now, kTickMs)) : 1;
}

std::optional<uint64_t> CZavBase::QuietUntil()
{
    if (!m_scene || !m_sound || m_activities.Depth() != 0 || m_state.waitState != PND_TIMER ||
        m_state.actionQueue.Head().type != ACT_NONE || Skipping(m_state))
        return std::nullopt;
    // A held skip key gives no events, yet skips.
    const platform::InputState& keys = m_platform.Input();
    if ((m_input && m_input->Gliding()) || keys.IsKeyDown(platform::Key::LeftCtrl) ||
        keys.IsKeyDown(platform::Key::RightCtrl))
        return std::nullopt;
    GameSession& scene = *m_scene;
    if (scene.Sprites().AnyShownAnimated() || scene.Effects().Continuous().State().AnyOn() ||
        !scene.Effects().Moves().empty())
        return std::nullopt;
    const audio::SoundFades& fades = m_sound->Player().Fades();
    for (int channel = 0; channel < audio::kChannelCount; ++channel)
        if (fades.Active(channel))
            return std::nullopt;
    const script::TimedWait& timer = scene.Interpreter().General().Timer();
    return timer.start + timer.duration;
}

std::optional<std::pair<platform::InputAction, Point>> CZavBase::PollFirst(
    std::span<const platform::InputAction> order)
{
    // A press on the menu bar is the menu's, not the game's.
    if (!m_input || m_menu.TakePointer())
        return std::nullopt;
    for (const platform::InputAction action : order) {
        Point pointer;
        if (m_input->Poll(action, &pointer))
            return std::make_pair(action, pointer);
    }
    return std::nullopt;
}

void CZavBase::StoryInput(platform::InputAction action)
{
    if (m_driver)
        m_driver->Input(action, false);
}

void CZavBase::StepBackInput()
{
    // Elsewhere than at a page the input is taken and does nothing.
    if (!m_scene || !m_scene->Rollback().AtPage())
        return;
    auto wait = std::make_unique<scene::ReleaseWait>(
        [this](platform::InputAction action) { return InputDown(action); }, platform::InputAction::Rollback,
        [this] { Request({EngineRequestKind::StepBack}); });
    wait->WithStoryRunning();
    m_activities.Push(std::move(wait));
}

void CZavBase::MovePointer(Point logical)
{
    if (!m_input)
        return;
    m_input->MovePointer(logical);
    m_mouse = m_input->Cursor();
}

void CZavBase::FrameStep()
{
    if (m_input) {
        if (!m_input->ButtonLatched())
            m_input->ReadCursor();
        m_mouse = m_input->Cursor();
        if (const int64_t wheel = m_input->WheelValue()) {
            if (m_driver)
                m_driver->Wheel(wheel);
            m_input->ClearWheel();
        }
    }
    if (!m_driver)
        return;
    m_driver->HoverTick();
    m_lastFrameSkippedScene = !m_driver->FrameStep();
    if (!m_lastFrameSkippedScene)
        PresentScreen();
}

void CZavBase::PresentScreen()
{
    m_compositor.Present(m_platform.Backend());
}

int64_t CZavBase::HandleMessage(const platform::Message& message)
{
    using platform::MsgKind;
    switch (message.kind) {
    case MsgKind::Destroy:
        m_quit = true;
        return 0;
    case MsgKind::Activate:
        if (message.first != 0 && m_input) {
            // The click that activated the window is not input: nothing
            // runs until it has been let go.
            m_activities.Push(std::make_unique<scene::ReleaseWait>(
                [this](platform::InputAction) {
                    return InputDown(platform::InputAction::Decide) || InputDown(platform::InputAction::Cancel);
                },
                platform::InputAction::Decide, nullptr));
        }
        return 0;
    case MsgKind::Paint:
        if (!m_inMode) {
            m_compositor.Presentation().UpdateAll();
            PresentScreen();
        }
        m_menu.Repaint();
        return 0;
    case MsgKind::Close:
        // While a screen runs, it has taken the request; its opener posts it
        // again once the screen has returned.
        if (m_inMode)
            return 1;
        // The window stays until the answer asks for the quit.
        ConfirmQuit();
        return 1;
    case MsgKind::EndSession:
        Close();
        return 0;
    case MsgKind::KeyUp:
        if (message.first == static_cast<int64_t>(platform::Key::Escape) && m_menu.TakeEscapeRelease()) {
            // The menu took this Escape to close.
        } else if (message.first == static_cast<int64_t>(platform::Key::Escape) && !m_escapeGuard) {
            // Escape returns a full-screen mode to the window; windowed
            // play has nothing to switch.
            m_escapeGuard = true;
            SetDisplayMode(0);
            m_escapeGuard = false;
        } else if (IsEnterKey(message.first) && AltHeld(m_platform.Input())) {
            // Alt with Enter, as players know it from other games: the
            // window goes full screen (scaled) and back.
            SetDisplayMode(m_displayModes.Mode() == 0 ? 1 : 0);
        } else if (message.first == static_cast<int64_t>(platform::Key::F11)) {
            // F11 does the same, as in most programs on the desktop.
            SetDisplayMode(m_displayModes.Mode() == 0 ? 1 : 0);
        } else if (message.first == static_cast<int64_t>(platform::Key::PrintScreen)) {
            SaveScreenPicture();
        }
        return 0;
    case MsgKind::SysKeyUp:
        // Alt alone or F10: the menu bar, as in every window.
        m_menu.ToggleByKey();
        return 0;
    case MsgKind::Command:
        m_menu.RunCommand(static_cast<int>(message.first));
        return 0;
    case MsgKind::SysCommand:
        // Maximising the window, or a double click on its caption, is the
        // way to full screen (scaled).
        if (message.first == platform::kSysCommandMaximise && m_displayModes.Mode() == 0) {
            SetDisplayMode(1);
            return 1;
        }
        return 0;
    case MsgKind::Size:
        // A window resized by its edges shows the picture scaled into it.
        m_displayModes.Resized();
        if (!m_inMode)
            PresentScreen();
        m_menu.Repaint();
        return 0;
    case MsgKind::SoundEnd:
        OnSoundEnd(static_cast<int>(message.first & 0xFFFF));
        return 0;
    default:
        return 0;
    }
}

void CZavBase::SaveScreenPicture()
{
    const std::optional<platform::LocalDateTime> now = platform::LocalTimeNow();
    const std::string folder = platform::PicturesFolder();
    ScreenshotResult saved;
    if (now)
        saved = SaveScreenshot(m_compositor.DisplayLayer(), folder, platform::FolderName(m_gameFolder), *now);
    else
        saved.error = "the local time is unknown";
    if (!saved.ok)
        ShowWarning(m_platform, "画面を保存できませんでした。\n" + (saved.path.empty() ? folder : saved.path) + "\n" +
                                    saved.error);
}

void CZavBase::ConfirmQuit()
{
    m_screenModes.Confirm(screens::ConfirmKind::Quit, [this](int answer) {
        if (answer == screens::kConfirmYes)
            Request({EngineRequestKind::Quit});
    });
}

void CZavBase::Close()
{
    m_appState = AppState::Closing;
    m_window.Destroy();
}

void CZavBase::OnSoundEnd(int channel)
{
    if (m_sound)
        m_sound->Player().OnChannelEnd(channel);
}

void CZavBase::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    StopMovie();
    StopSoundSystem();
    SavePersistentData();
    m_window.Post({platform::MsgKind::Quit, 0, 0});
}

} // namespace zav
