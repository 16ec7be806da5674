// A command that waits in place (anmnum until the animation reaches the
// first frame of its next group, raster(0) until the waves have calmed):
// the script is held while the effect step of the animation tick runs on
// its own clock, until the goal is reached or a number of ticks has run,
// or, when asked, the skip key is held. `then` finishes the command.
#pragma once

#include "scene/Activity.h"
#include "scene/EngineHost.h"
#include "script/EngineState.h"

#include <functional>

namespace zav::scene {

struct AnimationWaitRule {
    // A tick runs once more than this many ms have passed since the last.
    uint64_t tickMs = 32;
    int maxTicks = 0;
    bool skipKeyEnds = false;
};

class AnimationWait final : public IActivity {
public:
    AnimationWait(IEngineHost& engine, EngineState& state, const AnimationWaitRule& rule,
                  std::function<bool()> reached, std::function<void()> tick, std::function<void()> then);

    void Enter() override;
    void Update(uint64_t now) override;
    bool Finished() const override { return m_finished; }
    void Exit() override;

private:
    IEngineHost& m_engine;
    EngineState& m_state;
    AnimationWaitRule m_rule;
    std::function<bool()> m_reached;
    std::function<void()> m_tick;
    std::function<void()> m_then;
    uint64_t m_lastTick = 0;
    int m_ticks = 0;
    bool m_finished = false;
};

} // namespace zav::scene
