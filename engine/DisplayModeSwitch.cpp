#include "engine/DisplayModeSwitch.h"

#include <algorithm>

namespace zav {

namespace {

int Normalised(int mode)
{
    return mode == 1 || mode == 2 ? mode : 0;
}

} // namespace

DisplayLayout LayoutForMode(int mode, const platform::ScreenInfo& screen, int stripHeight)
{
    switch (mode) {
    case 1: return DisplayLayout::Scaled({screen.width, screen.height});
    case 2:
        return DisplayLayout::Native(
            {std::max(0, (screen.width - kScreenWidth) / 2), std::max(0, (screen.height - kScreenHeight) / 2)});
    default: return DisplayLayout::Windowed(stripHeight);
    }
}

void DisplayModeSwitch::Switch(int mode)
{
    mode = Normalised(mode);
    if (m_shown && mode == m_mode)
        return;
    if (m_shown && m_mode != 0 && mode != 0)
        Show(0);
    Show(mode);
}

void DisplayModeSwitch::Show(int mode)
{
    // Full screen covers the desktop at its own resolution, which the
    // engine never changes: the desktop recorded here is the one the
    // window returns to.
    if (mode != 0 && !m_desktop)
        m_desktop = m_backend.Screen();
    const platform::ScreenInfo screen = m_backend.Screen();
    const int strip = m_backend.MenuStripHeight();
    m_backend.SetFullScreen(mode != 0);
    m_mode = mode;
    m_shown = true;
    if (mode != 0) {
        Apply(LayoutForMode(mode, screen, strip), {screen.width, screen.height});
        return;
    }
    // The window returns at the size it opened at, which on a high-density
    // screen is a whole multiple of the picture's.
    const Point client = m_backend.ClientSize();
    Apply(DisplayLayout::Windowed(strip, client), client);
}

void DisplayModeSwitch::Resized()
{
    if (!m_shown || m_mode != 0)
        return;
    const Point client = m_backend.ClientSize();
    const DisplayLayout layout = DisplayLayout::Windowed(m_backend.MenuStripHeight(), client);
    if (layout != m_presenter.Layout())
        Apply(layout, client);
}

void DisplayModeSwitch::Apply(const DisplayLayout& layout, Point clientSize)
{
    // The new layout repaints the whole client area, the black bars
    // around the picture included.
    m_presenter.SetLayout(layout);
    if (!m_input)
        return;
    m_input->SetPictureRect(layout.picture);
    m_input->SetClientExtent(clientSize.x, clientSize.y);
}

} // namespace zav
