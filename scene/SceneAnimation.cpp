#include "scene/SceneAnimation.h"

namespace zav::scene {

bool SceneAnimation::RunEffectStep()
{
    bool drew = RunCutTick(m_parts.cut);
    drew = m_parts.effects.Tick() || drew;
    drew = AnimateSprites(m_parts.cut, m_parts.media.VoicePlaying()) || drew;
    drew = m_parts.buttons.RunGaugeTick() || drew;
    return drew;
}

void SceneAnimation::HideWindows()
{
    m_parts.windows.HideAll();
    m_parts.engine.SetWindowsHidden(true);
}

void SceneAnimation::AnimationTickInPlace()
{
    RunEffectStep();
}

} // namespace zav::scene
