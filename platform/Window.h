// The main window object: the back-end's window plus the ordered hook list
// that sees every message first, and the offset of the 1280x720 picture
// inside a larger client area.
#pragma once

#include "platform/Platform.h"
#include "platform/WinHook.h"

namespace zav::platform {

class CWindow {
public:
    explicit CWindow(Platform& platform) : m_platform(platform) {}
    ~CWindow();
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    WindowResult Create(const WindowParams& params);
    // Destroys the window: the hooks see the destroy message first, as the
    // window system sends it before the window goes.
    void Destroy();
    bool Exists() const { return m_created; }

    // The window procedure: the hooks in order, then the default handling
    // (a close request nobody refused destroys the window).
    int64_t Dispatch(const Message& message);
    void Post(const Message& message) { m_platform.Queue().Post(message); }
    // Takes the oldest waiting message, if any, and dispatches it; the quit
    // message only ends the pumping loops and is not dispatched.
    void DispatchNext();

    CWinHookList& Hooks() { return m_hooks; }

    void Show(bool show) { m_platform.Backend().ShowMainWindow(show); }
    void SetForeground() { m_platform.Backend().RaiseAndFocus(); }
    void Minimise() { m_platform.Backend().MinimiseWindow(); }
    void Restore() { m_platform.Backend().RestoreWindow(); }
    // The caption as game data holds it (CP932).
    void SetCaption(std::string_view captionCp932);
    bool HasFocus() { return m_platform.Input().HasFocus(); }

    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    void SetOffsetX(int x) { m_offsetX = x; }
    void SetOffsetY(int y) { m_offsetY = y; }
    void SetVerticalCentring(bool on) { m_verticalCentring = on; }
    // Centres the 1280x720 picture in a client area of the given size.
    void CentreImage(int clientWidth, int clientHeight);

private:
    Platform& m_platform;
    CWinHookList m_hooks;
    bool m_created = false;
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_verticalCentring = true;
};

} // namespace zav::platform
