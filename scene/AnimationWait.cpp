/*
 * Holds the script while a tick callback runs at a steady pace, and runs a follow-up once the
 * goal, the tick limit or the skip key ends the hold.
 */
#include "scene/AnimationWait.h"

namespace zav::scene {

AnimationWait::AnimationWait(IEngineHost& engine, EngineState& state, const AnimationWaitRule& rule,
                             std::function<bool()> reached, std::function<void()> tick, std::function<void()> then)
    : m_engine(engine), m_state(state), m_rule(rule), m_reached(std::move(reached)), m_tick(std::move(tick)),
      m_then(std::move(then))
{
}

void AnimationWait::Enter()
{
    m_lastTick = m_engine.NowMs();
    // A limit of 0 or a goal already met finishes here, so no tick runs and PND_BUSY is not begun.
    m_finished = m_rule.maxTicks <= 0 || m_reached();
    // The script waits for the command to finish.
    if (!m_finished && m_state.waitState == PND_NONE)
        m_state.BeginWait(PND_BUSY);
}

void AnimationWait::Update(uint64_t)
{
    if (m_rule.skipKeyEnds && m_engine.SkipKeyDown()) {
        m_finished = true;
        return;
    }
    const uint64_t now = m_engine.NowMs();
    // With tickMs at 32 a tick needs at least 33 ms; a late pass runs one tick and does not catch
    // up.
    if (now - m_lastTick > m_rule.tickMs) {
        m_lastTick = now;
        m_tick();
        ++m_ticks;
    }
    m_finished = m_ticks >= m_rule.maxTicks || m_reached();
}

void AnimationWait::Exit()
{
    m_state.EndWait(PND_BUSY);
    if (m_then)
        m_then();
}

} // namespace zav::scene
