// What the frame loop drives in the scene: the scene callbacks, the
// animation tick, text typing and the player's input handlers. The scene
// subsystem implements it; the engine core calls it from the frame loop and
// the input dispatch.
#pragma once

#include <cstdint>

namespace zav {

class ISceneDriver {
public:
    virtual ~ISceneDriver() = default;

    // The scene callback: SceneReset runs once after start-up and after each
    // restart, then SceneTick on every due frame.
    virtual void SceneReset() = 0;
    virtual void SceneTick() = 0;
    // Every 33 ms of engine clock.
    virtual void AnimationTick() = 0;
    // Draws the next characters of the text being typed.
    virtual void TypeText() = 0;

    // Input handlers of the dispatch (masks of the input manager).
    virtual void Press() = 0;
    virtual void Advance() = 0;
    virtual void Cancel() = 0;
    virtual void Key(uint32_t mask) = 0;
    virtual void Wheel(int64_t wheelParam) = 0;
    virtual void HoverTick() = 0;
    virtual void ToggleSkipAll() = 0;
    // Redraws the selection choices after a screen closed over them.
    virtual void RedrawChoices() = 0;
    // True while some message window is shown.
    virtual bool AnyWindowShown() const = 0;
};

} // namespace zav
