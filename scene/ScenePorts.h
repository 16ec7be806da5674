// What the scene driver needs from the scene parts around it (the engine
// core's part is IEngineHost). SceneAnimation implements IEffectStep;
// SceneSound implements ISceneMedia over the sound player; SelectionMenu and
// ScreenButtons implement ISelectionMenu and IScreenButtons; IGameScreens
// opens the menu screens (the engine's table of screens).
#pragma once

#include "platform/Geometry.h"
#include "platform/InputAction.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zav::scene {

class IEffectStep {
public:
    virtual ~IEffectStep() = default;
    // The effect step of the animation tick (transitions, effects, sprite
    // animation, gauges); true when it drew, so the whole screen is presented.
    virtual bool RunEffectStep() = 0;
};

// Sound and movies as the scene sees them.
class ISceneMedia {
public:
    virtual ~ISceneMedia() = default;
    virtual bool VoicePlaying() const = 0;
    // How far the speaker's mouth is open now (0 closed ... 255), from the
    // playing voice's lip-sync companion; none without one.
    virtual std::optional<uint8_t> MouthOpenness() const = 0;
    virtual void StopVoice() = 0;
    // The first sound-effect channel.
    virtual void StopFirstEffect() = 0;
    // Plays a voice file (kind "cv", no loop): a voice escape of the text,
    // or a backlog entry's voice again.
    virtual void PlayVoice(std::string_view fileName) = 0;
    // The fades of music and ambience, once per animation tick.
    virtual void AdvanceFades() = 0;
    // Stops an AVI movie the scene waits for.
    virtual void StopMovie() = 0;
};

// The menu screens (and the quick save and load) the player opens from the
// story: by a window button's command, or by a key's action at a prompt.
// Each answers false when nothing is opened by that command or action; `closed` runs once
// what was opened has closed, at once when nothing opened (the gate of
// saving or loading was shut, the screen is not there).
class IGameScreens {
public:
    virtual ~IGameScreens() = default;
    virtual bool OpenByCommand(std::string_view command, std::function<void()> closed) = 0;
    virtual bool OpenByKey(platform::InputAction action, std::function<void()> closed) = 0;
    // False while the gate of what `command` opens is shut (saving or
    // loading disallowed): its window button could not act.
    virtual bool CommandAvailable(std::string_view command) const = 0;
};

// The open selection menu (WaitState PND_SLCT).
class ISelectionMenu {
public:
    virtual ~ISelectionMenu() = default;
    // A press released over the menu: takes the highlighted choice under
    // the pointer, if any.
    virtual void TakeChoiceAt(Point pointer) = 0;
    // The highlight follows the pointer.
    virtual void HoverAt(Point pointer) = 0;
    // Cursor keys: -1 up, +1 down.
    virtual void MoveHighlight(int step) = 0;
    // After the load screen or the backlog: the pointer on the first choice.
    virtual void PointerToFirstChoice() = 0;
    // After the save screen: the pointer back where it was on the menu.
    virtual void PointerBackOnMenu() = 0;
    // The choices drawn again after a screen closed over them.
    virtual void Redraw() = 0;
};

// The screen buttons and gauges of the scene (WaitState PND_BUTTON).
class IScreenButtons {
public:
    virtual ~IScreenButtons() = default;
    virtual void HoverAt(Point pointer) = 0;
    virtual void PressAt(Point pointer) = 0;
    // A press released: the button under the pointer is taken (its index
    // into `reg`, WaitState PND_NONE).
    virtual void TakeAt(Point pointer) = 0;
    // The value `rbtn` set for a cancelled button wait; nullopt when a
    // cancel does nothing.
    virtual std::optional<int32_t> CancelValue() const = 0;
    // Cursor keys: the pointer moves to the previous (-1) or next (+1)
    // selectable button.
    virtual void MovePointer(int step) = 0;
    // The scene reset: every button hidden, disabled and without caption;
    // every gauge hidden.
    virtual void ResetScene() = 0;
};

} // namespace zav::scene
