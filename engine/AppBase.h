// The application object: admits one running instance, creates the platform
// objects and the engine core in a fixed order (each failure with its own
// message), runs the engine loop, and tears everything down in reverse
// order, whatever prefix of the start-up ran. It is the first hook of the
// main window.
#pragma once

#include "engine/AppState.h"
#include "engine/EngineOptions.h"
#include "engine/PlayRecorder.h"
#include "engine/ZavBase.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"
#include "platform/WinHook.h"
#include "platform/Window.h"

#include <memory>

namespace zav {

// The voice-class block record the configuration screen reaches the first
// prefix table's classes through.
struct CharaIdCheck {
    int owned = 0;
    int firstEntry = 7;
    int blockSize = 9;
    int entriesInUse = 16;
};

class CAppBase : public platform::IWinHook {
public:
    CAppBase(platform::Platform& platform, EngineOptions options);
    ~CAppBase() override;
    CAppBase(const CAppBase&) = delete;
    CAppBase& operator=(const CAppBase&) = delete;

    // The start-up sequence; false when a step failed (its message shown),
    // or another engine runs on the same saves or the instance lock's name
    // is taken by a link or another kind of file (no window, no message box;
    // a line on standard error for the latter).
    bool Startup();
    // The engine loop on the engine core, until the window is gone.
    void Run();
    // Releases everything that exists, in reverse order of creation.
    void Teardown();

    int64_t HandleMessage(const platform::Message& message) override;

    AppState State() const { return m_state; }
    CZavBase* Engine() { return m_engine.get(); }
    platform::CWindow* Window() { return m_window.get(); }
    bool VectorPixelsAvailable() const { return m_vectorAvailable; }
    // True when start-up ended because another engine holds the lock.
    bool AnotherInstanceRuns() const { return m_otherInstancePid != 0; }
    // That engine's process id; -1 when unknown, 0 when none runs.
    long AnotherInstancePid() const { return m_otherInstancePid; }

    platform::CKeyManager* InputManager() { return m_keys.get(); }

private:
    bool Fails(StartupStep step) const { return m_options.failSteps.count(step) != 0; }
    bool CreateMainWindow();
    void CentreWindow();
    // The program went to the background in full screen: the window is
    // minimised in windowed mode until it comes back.
    void MinimiseForBackground();
    void RestoreFromBackground();

    platform::Platform& m_platform;
    EngineOptions m_options;
    AppState m_state = AppState::Starting;
    platform::InstanceLock m_instanceLock;
    std::unique_ptr<platform::CWindow> m_window;
    std::unique_ptr<CharaIdCheck> m_charaIdCheck;
    std::unique_ptr<CZavBase> m_engine;
    std::unique_ptr<platform::CKeyManager> m_keys;
    std::unique_ptr<PlayRecorder> m_recorder;
    bool m_displayReady = false;
    bool m_vectorAvailable = false;
    long m_otherInstancePid = 0;
    bool m_eraseDone = false;
    bool m_minimisedByDeactivation = false;
    int m_modeBeforeMinimising = 0;
    bool m_torndown = false;
};

// The program: start-up, the engine loop when start-up succeeded, and the
// teardown in every case. Returns the exit code: 0 after a run, 1 when
// start-up failed (a second start of a running game says so on stderr).
int RunProgram(platform::Platform& platform, const EngineOptions& options);

} // namespace zav
