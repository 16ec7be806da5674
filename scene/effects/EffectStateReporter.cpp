/*
 * Reads the effects' state for reports and condition checks without changing it; both methods look
 * at the live state, so a value is as fresh as the call.
 */
#include "scene/effects/EffectStateReporter.h"

namespace zav::scene {

void EffectStateReporter::WriteState(JsonWriter& json) const
{
    const ContinuousEffectState& c = m_effects.Continuous().State();
    json.Key("effects").BeginObject();
    json.Member("busy", (m_state.waitState & (PND_BUSY | PND_WINDOWFADE_BUSY)) != 0);
    json.Key("queue").BeginArray();
    // Stops at the first ACT_NONE, so an entry behind a gap would not be listed; the size test
    // comes first and keeps At in range.
    for (size_t i = 0; i < ActionQueue::kSize && m_state.actionQueue.At(i).type != ACT_NONE; ++i)
        json.Int(m_state.actionQueue.At(i).type);
    json.EndArray();
    json.Member("raster", c.rasterState).Member("fall", c.fallState).Member("filter", c.filterState);
    json.EndObject();
}

std::optional<std::string> EffectStateReporter::ConditionValue(std::string_view key) const
{
    const ContinuousEffectState& c = m_effects.Continuous().State();
    if (key == "raster")
        return std::to_string(c.rasterState);
    if (key == "fall")
        return std::to_string(c.fallState);
    if (key == "filter")
        return std::to_string(c.filterState);
    if (key == "effect_head")
        return std::to_string(m_state.actionQueue.Head().type);
    return std::nullopt;
}

} // namespace zav::scene
