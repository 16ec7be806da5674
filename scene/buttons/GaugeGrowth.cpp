// Showing a gauge: at once, or growing from the left over a duration as a
// timed action (76) that holds the script like every timed scene action.
#include "scene/buttons/ScreenButtons.h"

#include "graphics/Blit.h"

namespace zav::scene {

namespace {

bool EffectsComplete(const EngineState& state, const TextSettings& text)
{
    return text.instantEffects || Skipping(state);
}

} // namespace

void ScreenButtons::ShowGauge(int index, int32_t duration)
{
    Gauge& gauge = GaugeAt(index);
    gauge.state = 1;
    if (duration <= 0) {
        ShowChangedArea(gauge.Bounds());
        return;
    }
    // The action goes first, so that the scene is composed without the bar;
    // each tick then draws the bar so far over it.
    Action grow;
    grow.type = kActionGaugeFill;
    grow.params = {gauge.x, gauge.y, gauge.width, gauge.height, duration,
                   static_cast<int32_t>(m_parts.host.NowMs()), index};
    EngineState& state = m_parts.state;
    state.actionQueue.SetHead(grow);
    m_growingGauge = index;
    ShowChangedArea(gauge.Bounds());
    state.HoldForTimedAction();
}

bool ScreenButtons::RunGaugeTick()
{
    const Action& head = m_parts.state.actionQueue.Head();
    if (head.type != kActionGaugeFill)
        return false;
    const int index = head.params[6];
    const auto elapsed =
        static_cast<uint32_t>(m_parts.host.NowMs()) - static_cast<uint32_t>(head.params[5]);
    const auto duration = static_cast<uint32_t>(head.params[4]);
    if (index != m_growingGauge || !HasGauge(index) || elapsed >= duration ||
        EffectsComplete(m_parts.state, m_parts.text)) {
        FinishGrowth();
        return true;
    }
    const Gauge& gauge = GaugeAt(index);
    const auto columns = static_cast<int>(int64_t{gauge.FilledColumns()} * elapsed / duration);
    const Rect bar = gauge.Bounds();
    CopyArea(m_parts.display, m_parts.scene, bar);
    DrawGaugeFill(m_parts.display, gauge, columns);
    m_parts.dirty.MarkDirty(bar);
    return true;
}

void ScreenButtons::FinishGrowth()
{
    const Rect bar = HasGauge(m_growingGauge) ? GaugeAt(m_growingGauge).Bounds() : Rect{};
    m_growingGauge = -1;
    EngineState& state = m_parts.state;
    state.actionQueue.Pop();
    ShowChangedArea(bar);
    state.ReleaseScript();
}

} // namespace zav::scene
