#include "engine/DisplayModeSwitch.h"

#include <algorithm>

namespace zav {

DisplayLayout LayoutForMode(int mode, const platform::ScreenInfo& screen)
{
    switch (mode) {
    case 1: return DisplayLayout::Scaled({screen.width, screen.height});
    case 2:
        return DisplayLayout::Native(
            {std::max(0, (screen.width - kScreenWidth) / 2), std::max(0, (screen.height - kScreenHeight) / 2)});
    default: return DisplayLayout::Windowed();
    }
}

void SwitchDisplayMode(int mode, platform::IBackend& backend, Presenter& presenter, platform::CKeyManager* input)
{
    const platform::ScreenInfo screen = backend.Screen();
    const DisplayLayout layout = LayoutForMode(mode, screen);
    backend.SetFullScreen(layout.mode != platform::DisplayMode::Windowed);
    presenter.SetLayout(layout);
    if (!input)
        return;
    input->SetPictureRect(layout.picture);
    if (layout.mode == platform::DisplayMode::Windowed)
        input->SetClientExtent(kScreenWidth, kScreenHeight);
    else
        input->SetClientExtent(screen.width, screen.height);
}

} // namespace zav
