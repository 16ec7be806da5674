/*
 * Runs one effect step over the cut, the effects, the sprites and the gauges, and hides or redraws
 * the message windows around it.
 */
#include "scene/SceneAnimation.h"

#include <algorithm>

namespace zav::scene {

bool SceneAnimation::RunEffectStep()
{
    bool drew = RunCutTick(m_parts.cut);
    // The call stands to the left of the ||, so it runs even when an earlier part has drawn; the
    // other way round it would be skipped.
    drew = m_parts.effects.Tick() || drew;
    drew = AnimateSprites(m_parts.cut, {m_parts.media.VoicePlaying(), m_parts.media.MouthOpenness()}) || drew;
    drew = m_parts.buttons.RunGaugeTick() || drew;
    return drew;
}

void SceneAnimation::HideWindows()
{
    m_parts.windows.HideAll();
    m_parts.engine.SetWindowsHidden(true);
}

void SceneAnimation::RedrawWindows()
{
    m_parts.windows.RedrawShown();
    const auto& windows = m_parts.windows.Windows().All();
    if (std::any_of(windows.begin(), windows.end(), [](const MessageWindow& w) { return w.Shown(); }))
        m_parts.engine.SetWindowsHidden(false);
}

void SceneAnimation::AnimationTickInPlace()
{
    RunEffectStep();
}

} // namespace zav::scene
