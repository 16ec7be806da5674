// The switch between the display modes: the window goes full screen or back,
// the presentation puts the picture where the mode shows it, and the input
// maps the pointer through the same rectangle.
#pragma once

#include "graphics/DisplayLayout.h"
#include "graphics/Presenter.h"
#include "platform/KeyManager.h"
#include "platform/Platform.h"

namespace zav {

// Where mode 0 (windowed), 1 (full screen scaled) or 2 (full screen at
// 1:1, centred) puts the picture on `screen`; any other mode is windowed.
DisplayLayout LayoutForMode(int mode, const platform::ScreenInfo& screen);

// Switches to `mode`; `input` may be null (before start-up made it).
void SwitchDisplayMode(int mode, platform::IBackend& backend, Presenter& presenter, platform::CKeyManager* input);

} // namespace zav
