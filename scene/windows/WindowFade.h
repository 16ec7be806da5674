// The cross-fade of wndon and wndoff: the screen goes from the picture
// before to the picture after in steps drawn every 33 ms, each at the
// share of the way the clock has come (of 256). Instant effects and the
// skip modes jump to the end; the skip key held ends it at once.
#pragma once

#include "graphics/Buffer.h"
#include "graphics/DirtyRects.h"
#include "scene/Activity.h"
#include "scene/EngineHost.h"
#include "scene/windows/TextSettings.h"
#include "script/EngineState.h"

#include <functional>

namespace zav::scene {

struct WindowFadeParts {
    const EngineState& state;
    const TextSettings& settings;
    IEngineHost& engine;
    CBuffer& display;
    const CBuffer& before;
    const CBuffer& after;
    IDirtyRects& dirty;
};

class WindowFade final : public IActivity {
public:
    // `ended` runs once the screen shows the picture after.
    WindowFade(const WindowFadeParts& parts, int durationMs, std::function<void()> ended);

    void Enter() override;
    void Update(uint64_t now) override;
    bool Finished() const override { return m_finished; }
    void Exit() override;

private:
    // Draws the step that is due; false once the fade has come to its end.
    bool Step(uint64_t now);

    WindowFadeParts m_parts;
    uint64_t m_duration;
    std::function<void()> m_ended;
    uint64_t m_start = 0;
    uint64_t m_lastStep = 0;
    bool m_firstStep = true;
    bool m_finished = false;
};

} // namespace zav::scene
