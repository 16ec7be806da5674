// The one place that switches between the display modes: the window goes
// full screen or back, the presentation puts the picture where the mode
// shows it, and the input maps the pointer through the same rectangle.
#pragma once

#include "graphics/DisplayLayout.h"
#include "graphics/Presenter.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"

#include <optional>

namespace zav {

// Where mode 0 (windowed, below a menu strip `stripHeight` rows high), 1
// (full screen scaled) or 2 (full screen at 1:1, centred) puts the picture
// on `screen`; any other mode is windowed.
DisplayLayout LayoutForMode(int mode, const platform::ScreenInfo& screen, int stripHeight = 0);

class DisplayModeSwitch {
public:
    DisplayModeSwitch(platform::IBackend& backend, Presenter& presenter) : m_backend(backend), m_presenter(presenter)
    {
    }

    // The input the switch keeps mapped; null until start-up made it.
    void UseInput(platform::CKeyManager* input) { m_input = input; }

    // Shows `mode` (any mode other than 1 or 2 is the window). The mode
    // already shown changes nothing, except the first call, which sets the
    // layout and mapping up. One full-screen mode goes to the other through
    // the window, so the window's own size is what the desktop gets back.
    void Switch(int mode);

    // The window's client area changed size (its edges were dragged): in
    // windowed mode the picture is scaled into it and the pointer follows.
    // Full screen keeps its layout.
    void Resized();

    int Mode() const { return m_mode; }
    // The desktop as it was the first time a full-screen mode was entered.
    const std::optional<platform::ScreenInfo>& RecordedDesktop() const { return m_desktop; }

private:
    void Show(int mode);
    void Apply(const DisplayLayout& layout, Point clientSize);

    platform::IBackend& m_backend;
    Presenter& m_presenter;
    platform::CKeyManager* m_input = nullptr;
    int m_mode = 0;
    bool m_shown = false;
    std::optional<platform::ScreenInfo> m_desktop;
};

} // namespace zav
