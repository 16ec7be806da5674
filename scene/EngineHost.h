// What the scene needs from the engine core: the clock, presentation, the
// message pump, the input, the pointer and focus, and the core's flags the
// scene sets (windows hidden, backlog shown, saving and loading allowed,
// another script step, the scene tick installed). The engine core
// implements it and hands it to the scene parts once.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace zav::scene {

class IEngineHost {
public:
    virtual ~IEngineHost() = default;

    // The engine clock in milliseconds.
    virtual uint64_t NowMs() = 0;
    // These pixels of the presented layer changed.
    virtual void MarkDirty(const Rect& rect) = 0;
    // Shows the changed pixels now (inside a nested loop).
    virtual void PresentNow() = 0;
    // One pass of the message pump (it sleeps a little); false once the
    // engine is quitting.
    virtual bool Pump() = 0;
    // The skip key (Control) is held.
    virtual bool SkipKeyDown() = 0;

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
    virtual void SetSaveLoadEnabled(bool enabled) = 0;
    // A script step asked for another step within the same frame.
    virtual void RequestStepAgain() = 0;
    // After SceneReset the frame loop calls SceneTick.
    virtual void InstallSceneTick() = 0;
};

} // namespace zav::scene
