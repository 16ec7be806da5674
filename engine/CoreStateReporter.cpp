/*
 * Reads the engine core at the moment of each call and keeps nothing. WriteState adds its members
 * to a JSON object the caller has open, while ConditionValue gives a single value as text for a
 * key.
 */
#include "engine/CoreStateReporter.h"

#include "engine/ZavBase.h"

namespace zav {

namespace {

void WriteWaitState(JsonWriter& json, WaitState state)
{
    // A state without a name is written as its number, so "wait" is either a string or an integer.
    if (const char* name = WaitStateName(state))
        json.String(name);
    else
        json.Int(state);
}

} // namespace

void CoreStateReporter::WriteState(JsonWriter& json) const
{
    const EngineState& state = m_engine.State();
    json.Member("clock", static_cast<int64_t>(m_engine.Clock()));
    json.Key("wait");
    WriteWaitState(json, state.waitState);
    json.Member("textmode", TextModeName(state.textMode));
    json.Member("playmode", state.playMode);
    json.Member("screen", m_engine.ScreenName());
}

std::optional<std::string> CoreStateReporter::ConditionValue(std::string_view key) const
{
    const EngineState& state = m_engine.State();
    // Here the wait state is its number even where WriteState gives a name.
    if (key == "wait")
        return std::to_string(state.waitState);
    if (key == "textmode")
        return TextModeName(state.textMode);
    if (key == "playmode")
        return std::to_string(state.playMode);
    if (key == "screen")
        return m_engine.ScreenName();
    // Only conditions can ask for the display mode; WriteState does not include it.
    if (key == "display_mode")
        return std::to_string(m_engine.DisplayMode());
    return std::nullopt;
}

std::optional<FrameView> CoreStateReporter::Layer(std::string_view name) const
{
    if (const CBuffer* layer = m_engine.Layers().FindLayer(name))
        return ViewOf(*layer);
    return std::nullopt;
}

} // namespace zav
