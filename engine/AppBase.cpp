#include "engine/AppBase.h"

#include "engine/SaveFolder.h"
#include "script/Warning.h"

#include <cstdio>

namespace zav {

namespace {

// The game title: the window caption until a script sets its own.
constexpr const char* kGameTitle = "ZAV";

} // namespace

CAppBase::CAppBase(platform::Platform& platform, EngineOptions options)
    : m_platform(platform), m_options(std::move(options))
{
}

CAppBase::~CAppBase()
{
    Teardown();
}

bool CAppBase::Startup()
{
    // One running engine per game's saves: a second start ends at once,
    // without a window.
    const bool chosenFolder = m_options.saveDir.empty();
    m_options.saveDir = SaveFolderFor(m_options);
    const bool firstUse = !platform::DirectoryExists(m_options.saveDir);
    platform::CreateDirectories(m_options.saveDir);
    const platform::LockResult lock = m_instanceLock.Acquire(platform::InstanceLock::PathFor(m_options.saveDir));
    if (lock.outcome == platform::LockOutcome::HeldByOther) {
        m_otherInstancePid = lock.owner > 0 ? lock.owner : -1;
        return false;
    }
    // Something planted under the lock's name would let a second engine
    // run on the same saves: the start ends as when one runs.
    if (lock.outcome == platform::LockOutcome::NotAFile) {
        std::fprintf(stderr, "zav: the instance lock %s is a link or not a plain file; remove it to start\n",
                     lock.path.c_str());
        return false;
    }
    if (lock.outcome == platform::LockOutcome::Unavailable)
        std::fprintf(stderr, "zav: cannot make the instance lock %s; starting without it\n", lock.path.c_str());
    // A game folder that cannot be written keeps its saves in the user's
    // data folder; the first start there says where they are.
    if (chosenFolder && firstUse && m_options.saveDir != platform::JoinPath(m_options.gameDir, "save"))
        ShowWarning(m_platform, "ゲームのフォルダに書き込めないため、セーブデータを次のフォルダに保存します。\n" +
                                    m_options.saveDir);
    // The engine clock is always a fine monotonic millisecond clock here, so
    // no timer resolution is raised. The processor probe becomes the SIMD
    // check the pixel routines choose their path by.
    m_vectorAvailable = __builtin_cpu_supports("sse2");

    if (Fails(StartupStep::WindowObject)) {
        ShowWarning(m_platform, "Window Class の作成に失敗しました");
        return false;
    }
    m_window = std::make_unique<platform::CWindow>(m_platform);
    m_window->Hooks().Add(this);
    if (!CreateMainWindow())
        return false;

    // The display object is the window's renderer, made with the window.
    if (Fails(StartupStep::DisplayObject)) {
        ShowWarning(m_platform, "DirectDrawクラスの作成に失敗しました。");
        return false;
    }
    if (Fails(StartupStep::DisplayInit) || !m_window->Exists()) {
        ShowWarning(m_platform, "DirectDrawクラスの初期化に失敗しました。");
        return false;
    }
    m_displayReady = true;

    if (Fails(StartupStep::KeyManager)) {
        ShowWarning(m_platform, "キーマネージャークラスの作成に失敗しました。");
        return false;
    }
    m_keys = std::make_unique<platform::CKeyManager>(m_platform.Backend(), m_platform.Input());
    if (Fails(StartupStep::KeyManagerInit)) {
        ShowWarning(m_platform, "キーマネージャークラスの初期化に失敗しました。");
        return false;
    }
    m_keys->Initialise();
    m_keys->SetClientExtent(kScreenWidth, kScreenHeight + m_platform.Backend().MenuStripHeight());
    if (Fails(StartupStep::CharaIdCheck)) {
        ShowWarning(m_platform, "キャラ識別チェッククラスの作成に失敗しました。");
        return false;
    }
    m_charaIdCheck = std::make_unique<CharaIdCheck>();
    if (Fails(StartupStep::DrawRect)) {
        ShowWarning(m_platform, "DrawRectクラスの作成に失敗しました。");
        return false;
    }
    if (Fails(StartupStep::ZavBase)) {
        ShowWarning(m_platform, "ZAVクラスの作成に失敗しました。");
        return false;
    }
    m_engine = std::make_unique<CZavBase>(m_platform, *m_window, m_state, m_options);
    if (!m_engine->Initialise(m_keys.get()))
        return false;

    m_window->Hooks().Add(m_engine.get());
    m_window->Hooks().Add(m_keys.get());
    if (!m_options.recordPath.empty()) {
        CZavBase* engine = m_engine.get();
        m_recorder = std::make_unique<PlayRecorder>(m_options.recordPath, engine->Reporters(), *m_keys,
                                                    [engine] { return engine->Clock(); });
        m_platform.Input().SetObserver(m_recorder.get());
    }

    m_window->Show(true);
    m_window->SetForeground();
    m_platform.Backend().SetTextInput(false);
    m_state = AppState::Active;
    return true;
}

bool CAppBase::CreateMainWindow()
{
    platform::WindowParams params;
    params.caption = kGameTitle;
    switch (m_window->Create(params)) {
    case platform::WindowResult::Ok:
        break;
    case platform::WindowResult::ClassFailed:
        ShowWarning(m_platform, "Window Class の作成に失敗しました");
        return false;
    case platform::WindowResult::CreateFailed:
        ShowWarning(m_platform, "ウィンドウの作成に失敗しました。");
        return false;
    }
    CentreWindow();
    return true;
}

void CAppBase::CentreWindow()
{
    // The window system centres the new window on the desktop; the picture
    // sits at the client origin in windowed play.
    m_window->SetOffsetX(0);
    m_window->SetOffsetY(0);
}

void CAppBase::Run()
{
    if (m_engine)
        m_engine->EngineLoop();
}

void CAppBase::Teardown()
{
    if (m_torndown)
        return;
    m_torndown = true;
    if (m_recorder) {
        m_platform.Input().SetObserver(nullptr);
        m_recorder->Finish();
        m_recorder.reset();
    }
    if (m_engine)
        m_engine->Shutdown();
    if (m_window)
        m_window->Hooks().Clear();
    // The engine goes before the window and the input it was made with: a
    // screen still open when it goes unhooks itself from the window.
    m_engine.reset();
    m_window.reset();
    m_displayReady = false;
    m_keys.reset();
    m_instanceLock.Release();
    m_charaIdCheck.reset();
}

int64_t CAppBase::HandleMessage(const platform::Message& message)
{
    using platform::MsgKind;
    switch (message.kind) {
    case MsgKind::Destroy:
        m_window->Show(false);
        m_window->Post({MsgKind::Quit, 0, 0});
        m_state = AppState::Destroyed;
        return 0;
    case MsgKind::Activate:
        if (m_state == AppState::Starting)
            return 0;
        if (message.first == 0) {
            if (m_state != AppState::Closing && m_state != AppState::Destroyed)
                m_state = AppState::Inactive;
        } else {
            if (m_minimisedByDeactivation)
                RestoreFromBackground();
            if (m_state != AppState::Closing && m_state != AppState::Destroyed)
                m_state = AppState::Active;
        }
        return 0;
    case MsgKind::AppActivate:
        if (m_state == AppState::Starting || m_state == AppState::Destroyed)
            return 0;
        if (message.first == 0 && m_state != AppState::Closing)
            MinimiseForBackground();
        return 0;
    case MsgKind::SysCommand:
        if (message.first == platform::kSysCommandRestore && m_minimisedByDeactivation)
            RestoreFromBackground();
        return 0;
    case MsgKind::EraseBackground:
        if (!m_eraseDone) {
            m_eraseDone = true;
            return 0;
        }
        return 1;
    default:
        return 0;
    }
}

void CAppBase::MinimiseForBackground()
{
    if (!m_engine || !m_window || m_engine->DisplayMode() == 0 || m_minimisedByDeactivation)
        return;
    // A full-screen window in the background would cover the desktop.
    m_modeBeforeMinimising = m_engine->DisplayMode();
    m_engine->ShowDisplayMode(0);
    m_window->Minimise();
    m_minimisedByDeactivation = true;
}

void CAppBase::RestoreFromBackground()
{
    m_minimisedByDeactivation = false;
    if (!m_engine || !m_window)
        return;
    m_window->Restore();
    m_engine->ShowDisplayMode(m_modeBeforeMinimising);
}

int RunProgram(platform::Platform& platform, const EngineOptions& options)
{
    CAppBase app(platform, options);
    const bool started = app.Startup();
    if (started)
        app.Run();
    app.Teardown();
    if (const long other = app.AnotherInstancePid()) {
        if (other > 0)
            std::fprintf(stderr, "zav: the game is already running (process %ld)\n", other);
        else
            std::fprintf(stderr, "zav: the game is already running\n");
    }
    return started ? 0 : 1;
}

} // namespace zav
