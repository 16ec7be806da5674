// What the scene needs from the engine core: the clock, the frame loop's
// activities (the dirty rectangles go to the presenter,
// graphics::IDirtyRects, which the frame loop presents), the polled input, the pointer and focus, and the core's
// flags the scene reads or sets (windows hidden, backlog shown, saving and
// loading allowed, closing). The engine core implements it and hands it to
// the scene parts once.
#pragma once

#include "platform/Geometry.h"
#include "platform/InputAction.h"
#include "scene/Activity.h"

#include <cstdint>

namespace zav::scene {

class IEngineHost {
public:
    virtual ~IEngineHost() = default;

    // The engine clock in milliseconds.
    virtual uint64_t NowMs() = 0;
    // The skip key (Control) is held.
    virtual bool SkipKeyDown() = 0;
    // `action` is down, or was tapped since it was last polled.
    virtual bool InputDown(platform::InputAction action) = 0;
    // The frame loop's activities: what holds the story for a while is
    // pushed here.
    virtual IActivityStack& Activities() = 0;
    // Posts a wheel message (its first parameter) to the main window; it
    // reaches the scene with the next frame's wheel value.
    virtual void PostWheel(int64_t wheelParam) = 0;

    // The mouse pointer in 1280x720 coordinates, as the frame step read it.
    virtual Point Pointer() const = 0;
    // Puts the mouse pointer on a point of the 1280x720 screen (the engine
    // maps it to the display, and glides there or jumps as the player's
    // setting says).
    virtual void MovePointer(Point screen) = 0;
    // The game window is the active window (hover follows the pointer only then).
    virtual bool GameWindowActive() const = 0;

    // The windows-hidden flag: set while the windows are hidden by the
    // player or by an effect.
    virtual bool WindowsHidden() const = 0;
    virtual void SetWindowsHidden(bool hidden) = 0;
    // The backlog-shown flag; while it is set the title menu command is greyed.
    virtual void SetBacklogShown(bool shown) = 0;
    // Saving and loading allowed (as by saveenable/loadenable), or not.
    virtual bool SavingEnabled() const = 0;
    virtual bool LoadingEnabled() const = 0;
    virtual void SetSaveLoadEnabled(bool enabled) = 0;
    // The program is closing: a frame runs no further script steps.
    virtual bool Closing() const = 0;
};

} // namespace zav::scene
