// The effects' part of the runner's state: whether a timed effect holds the
// script, the queue of scene actions and the continuous effects' states.
#pragma once

#include "base/StateReport.h"
#include "scene/effects/ScreenEffects.h"
#include "script/EngineState.h"

namespace zav::scene {

class EffectStateReporter : public IStateReporter {
public:
    EffectStateReporter(const EngineState& state, const ScreenEffects& effects) : m_state(state), m_effects(effects) {}
    // "effects": {"busy", "queue": [types from the head], "raster", "fall", "filter"}.
    void WriteState(JsonWriter& json) const override;
    // "raster", "fall", "filter" (their states), "effect_head" (the type at
    // the head of the queue).
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const EngineState& m_state;
    const ScreenEffects& m_effects;
};

} // namespace zav::scene
