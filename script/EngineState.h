// The engine-wide words that the interpreter, the scene and the frame loop
// share: what the scene is waiting for, how text advances, the queue of
// timed scene actions and the frame loop's run-the-scene flag. One instance
// lives in the engine core; every subsystem is handed a reference.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zav {

// WaitState values; the interpreter runs only at PND_NONE. Several bits may
// be set at once.
using WaitState = uint32_t;
inline constexpr WaitState PND_NONE = 0;
inline constexpr WaitState PND_BUSY = 1;
inline constexpr WaitState PND_TIMER = 2;
inline constexpr WaitState PND_PAUSE = 4;
inline constexpr WaitState PND_PPROMPT = 8;
inline constexpr WaitState PND_FPROMPT = 16;
inline constexpr WaitState PND_SLCT = 32;
inline constexpr WaitState PND_BUTTON = 64;
inline constexpr WaitState PND_TYPING = 128;
inline constexpr WaitState PND_AVI = 0x1000;
inline constexpr WaitState PND_SOUNDFADE = 0x2000;
// A window fade in progress, and the busy state a timed command sets during one.
inline constexpr WaitState PND_WINDOWFADE = 0x10000;
inline constexpr WaitState PND_WINDOWFADE_BUSY = 0x20000;
inline constexpr WaitState PND_BACKLOG = 0x80000000u;

// The name of a single WaitState value ("PND_PPROMPT"), or null.
const char* WaitStateName(WaitState state);

enum class TextMode : uint32_t {
    NoSkip = 0,    // skipping forbidden by skipdisable
    Normal = 1,
    WholePage = 2, // the rest of the page is shown at once
    SkipRead = 4,  // skip key held, or skip started
    SkipAll = 8,   // skip toggled on
};

const char* TextModeName(TextMode mode);

// Scene action types of the queue's entries.
inline constexpr int32_t ACT_NONE = 0;
inline constexpr int32_t ACT_CLEARPAGE = 1;
inline constexpr int32_t ACT_SKIPPAGE = 2;
inline constexpr int32_t ACT_TEXT = 75;

struct Action {
    int32_t type = ACT_NONE;
    std::array<int32_t, 10> params{};
};

// Eight timed scene actions; the head (entry 0) is the one running.
class ActionQueue {
public:
    static constexpr size_t kSize = 8;

    const Action& Head() const { return m_entries[0]; }
    Action& Head() { return m_entries[0]; }
    const Action& At(size_t i) const { return m_entries[i]; }

    // Writes the head and clears the types of entries 1-7.
    void SetHead(const Action& action);
    // A type above 67 goes into the first free entry from 1 on; nothing
    // happens when all are used (or for lower types).
    void Push(const Action& action);
    // Shifts entries 1-7 down by one and clears the last.
    void Pop();
    void Clear();

private:
    std::array<Action, kSize> m_entries{};
};

struct EngineState {
    WaitState waitState = PND_NONE;
    TextMode textMode = TextMode::Normal;
    int32_t playMode = 0;
    ActionQueue actionQueue;
    // The frame loop's flag: when it is not 1 at the start of a frame, the
    // frame only sets it and skips the scene, so a waiting scene runs on
    // every second pass.
    int32_t runScriptFlag = 0;

    // The wait state changes only through these. Each kind of wait is begun
    // and ended by the subsystem that owns it; what a release keeps is
    // decided here.

    // The script waits for `wait`, whatever it waited for before (a saved
    // wait comes back the same way).
    void BeginWait(WaitState wait);
    // The script runs again, whatever it waited for: the owner's own wait is
    // over, or the scene starts afresh.
    void EndWait();
    // The script runs again if it still waits for `own`; a wait another
    // owner has begun since is left as it is.
    void EndWait(WaitState own);
    // A timed action or a window fade holds the script: PND_BUSY, or
    // PND_WINDOWFADE_BUSY while a window fade (PND_WINDOWFADE) is in progress.
    void HoldForTimedAction();
    // The end of a timed action, or of the sound the script waits for: the
    // script runs again, except that a backlog state stays and
    // PND_WINDOWFADE_BUSY is left for the window fade to clear.
    void ReleaseScript();
    // The end of a page or of a window fade: the script runs again unless
    // the backlog is shown.
    void ReleaseUnlessBacklog();
};

// Whether the player is skipping (either skip mode): text, waits and the
// effects that honour it run through at once.
bool Skipping(const EngineState& state);

} // namespace zav
