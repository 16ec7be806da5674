// wndon and wndoff: the current window appears or goes away, at once or by
// a cross-fade between the screen before and after. The fade is an activity
// of the frame loop (WindowFade), so the player (or the runner) can cut it
// short with the skip key, and the engine can quit during it.
#include "graphics/Blit.h"
#include "scene/windows/StoryWindows.h"
#include "scene/windows/WindowFade.h"

#include <memory>

namespace zav::scene {

namespace {

constexpr std::string_view kNoCurrentWindow = "カレントウィンドウが指定されていません。";

} // namespace

void StoryWindows::WndOn(int duration)
{
    MessageWindow* window = m_windows.Current();
    if (!window) {
        m_messages.Debug(kNoCurrentWindow);
        return;
    }
    if (window->state != kWindowHidden)
        return;
    // 0 is the default; so is a negative duration, which would never end.
    FadeWindow(*window, true, duration > 0 ? duration : kDefaultFadeMs);
}

void StoryWindows::WndOff(int duration)
{
    MessageWindow* window = m_windows.Current();
    if (!window) {
        m_messages.Debug(kNoCurrentWindow);
        return;
    }
    if (window->state != kWindowShown)
        return;
    if (duration == 0) {
        window->state = kWindowHidden;
        CopyArea(m_layers.display, m_layers.scene, window->Bounds());
        MarkDirty(window->Bounds());
        return;
    }
    FadeWindow(*window, false, duration > 0 ? duration : kDefaultFadeMs);
}

void StoryWindows::FadeWindow(MessageWindow& window, bool show, int duration)
{
    if (m_fading)
        return; // the script does not run during a fade; nothing may start another
    if (m_fadeBefore.IsEmpty() && m_fadeBefore.CreateBuffer(kScreenWidth, kScreenHeight) != kBufferOk)
        return;
    m_fading = true;

    CBuffer& display = m_layers.display;
    CBuffer& after = m_layers.work;
    CopyWhole(m_fadeBefore, display);
    CopyWhole(after, display);
    if (show) {
        // The window comes back as text brings it back: what an effect or the
        // player hid returns with it, and the windows are no longer hidden.
        if (m_engine.WindowsHidden()) {
            m_scene.RestoreHiddenWindows();
            MarkDirty(kScreenRect);
            CopyWhole(after, display);
        }
        window.state = kWindowShown;
        DrawWindow(window, m_layers.scene, after);
    } else {
        window.state = kWindowHidden;
        CopyArea(after, m_layers.scene, window.Bounds());
    }

    m_state.HoldForTimedAction();
    SetSaveLoad(false);
    const WindowFadeParts parts{m_state, m_settings, m_engine, display, m_fadeBefore, after, m_layers.dirty};
    m_engine.Activities().Push(std::make_unique<WindowFade>(parts, duration, [this] {
        m_state.ReleaseUnlessBacklog();
        SetSaveLoad(true);
        m_fading = false;
    }));
}

} // namespace zav::scene
