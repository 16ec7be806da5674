/*
 * Checks how the script's wait state changes when an action holds, releases or ends a wait. One
 * table gives the state before, the call and the state expected after it, and a single loop runs
 * every row on a new EngineState.
 */
#include "script/EngineState.h"

#include <gtest/gtest.h>

#include <functional>

namespace zav::test {
namespace {

struct WaitCase {
    const char* name;
    WaitState before;
    std::function<void(EngineState&)> change;
    WaitState expected;
};

// What each release keeps, and what a hold becomes during a window fade.
TEST(EngineStateTest, WaitTransitionsKeepTheBacklogAndTheWindowFade)
{
    // A hold overwrites whatever wait there is with PND_BUSY, except during a window fade, where
    // the result is PND_WINDOWFADE_BUSY so that the fade is not forgotten.
    const auto hold = [](EngineState& s) { s.HoldForTimedAction(); };
    const auto release = [](EngineState& s) { s.ReleaseScript(); };
    // Differs from the plain release in one row: PND_WINDOWFADE_BUSY is cleared here, but left
    // alone there. Both keep the backlog.
    const auto releasePage = [](EngineState& s) { s.ReleaseUnlessBacklog(); };
    // Ends the wait only if it is still PND_BUSY, so PND_TIMER, set by someone else, survives.
    const auto endBusy = [](EngineState& s) { s.EndWait(PND_BUSY); };
    const WaitCase cases[] = {
        {"a timed action holds a running script", PND_NONE, hold, PND_BUSY},
        {"a timed action during a window fade", PND_WINDOWFADE, hold, PND_WINDOWFADE_BUSY},
        {"a timed action replaces another wait", PND_FPROMPT, hold, PND_BUSY},
        {"a finished timed action releases", PND_BUSY, release, PND_NONE},
        {"a finished sound fade releases", PND_SOUNDFADE, release, PND_NONE},
        {"the backlog stays through a release", PND_BACKLOG, release, PND_BACKLOG},
        {"the backlog bit with another stays", PND_BACKLOG | PND_BUSY, release, PND_BACKLOG | PND_BUSY},
        {"the window fade's busy state is left to it", PND_WINDOWFADE_BUSY, release, PND_WINDOWFADE_BUSY},
        {"a turned page releases", PND_FPROMPT, releasePage, PND_NONE},
        {"a window fade clears its busy state", PND_WINDOWFADE_BUSY, releasePage, PND_NONE},
        {"the backlog stays through a turned page", PND_BACKLOG, releasePage, PND_BACKLOG},
        {"an owner ends its own wait", PND_BUSY, endBusy, PND_NONE},
        {"an owner leaves a wait begun by another", PND_TIMER, endBusy, PND_TIMER},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineState state;
        state.waitState = c.before;
        c.change(state);
        EXPECT_EQ(state.waitState, c.expected);
    }
}

} // namespace
} // namespace zav::test
