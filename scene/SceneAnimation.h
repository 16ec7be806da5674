// The effect step of the animation tick (the cut, the transitions and
// effects, the animated sprites, the gauges), and what the cut and the
// commands waiting in place ask of the scene around them: the message
// windows hidden and drawn again, the effects' held frame, one effect step
// presented at once.
#pragma once

#include "scene/EngineHost.h"
#include "scene/ScenePorts.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/effects/ScreenEffects.h"
#include "scene/sprites/SceneCut.h"
#include "scene/sprites/SpriteCommands.h"
#include "scene/windows/StoryWindows.h"

namespace zav::scene {

// What the animation works on; every reference outlives it.
struct AnimationParts {
    CutContext& cut;
    ScreenEffects& effects;
    ScreenButtons& buttons;
    StoryWindows& windows;
    ISceneMedia& media;
    IEngineHost& engine;
};

class SceneAnimation final : public IEffectStep, public ICutHost, public ISceneLoop {
public:
    explicit SceneAnimation(const AnimationParts& parts) : m_parts(parts) {}

    // The effect step; true when it drew.
    bool RunEffectStep() override;

    void HideWindows() override;
    // At the end of a cut, transition or effect: the shown windows are drawn
    // again, and when one is shown the windows are no longer hidden.
    void RedrawWindows() override;
    bool SceneHeld() override { return m_parts.effects.HeldFrame(); }

    void AnimationTickInPlace() override;
    // Nothing skips the waits in place.
    bool NoWait() override { return false; }

private:
    AnimationParts m_parts;
};

} // namespace zav::scene
