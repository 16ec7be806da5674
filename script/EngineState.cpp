/*
 * Holds the transitions of the script's wait state and the fixed queue of timed actions. Holding
 * sets a busy state, and the release methods differ in which states they leave standing. In the
 * queue an entry is free when its type is ACT_NONE.
 */
#include "script/EngineState.h"

namespace zav {

const char* WaitStateName(WaitState state)
{
    // Compares the whole value, so a combination of bits gives null.
    switch (state) {
    case PND_NONE: return "PND_NONE";
    case PND_BUSY: return "PND_BUSY";
    case PND_TIMER: return "PND_TIMER";
    case PND_PAUSE: return "PND_PAUSE";
    case PND_PPROMPT: return "PND_PPROMPT";
    case PND_FPROMPT: return "PND_FPROMPT";
    case PND_SLCT: return "PND_SLCT";
    case PND_BUTTON: return "PND_BUTTON";
    case PND_TYPING: return "PND_TYPING";
    case PND_AVI: return "PND_AVI";
    case PND_SOUNDFADE: return "PND_SOUNDFADE";
    case PND_BACKLOG: return "PND_BACKLOG";
    default: return nullptr;
    }
}

const char* TextModeName(TextMode mode)
{
    switch (mode) {
    case TextMode::NoSkip: return "NoSkip";
    case TextMode::Normal: return "Normal";
    case TextMode::WholePage: return "WholePage";
    case TextMode::SkipRead: return "SkipRead";
    case TextMode::SkipAll: return "SkipAll";
    }
    return "Normal";
}

bool Skipping(const EngineState& state)
{
    return state.textMode == TextMode::SkipRead || state.textMode == TextMode::SkipAll;
}

void EngineState::BeginWait(WaitState wait)
{
    waitState = wait;
}

void EngineState::EndWait()
{
    waitState = PND_NONE;
}

void EngineState::EndWait(WaitState own)
{
    if (waitState == own)
        waitState = PND_NONE;
}

void EngineState::HoldForTimedAction()
{
    waitState = waitState == PND_WINDOWFADE ? PND_WINDOWFADE_BUSY : PND_BUSY;
}

void EngineState::ReleaseScript()
{
    // Tests the backlog bit alone, so a combined state such as 0x80000002 stays too.
    if ((waitState & PND_BACKLOG) == 0 && waitState != PND_WINDOWFADE_BUSY)
        waitState = PND_NONE;
}

void EngineState::ReleaseUnlessBacklog()
{
    // Unlike ReleaseScript, this also ends PND_WINDOWFADE_BUSY.
    if (waitState != PND_BACKLOG)
        waitState = PND_NONE;
}

void ActionQueue::SetHead(const Action& action)
{
    m_entries[0] = action;
    // Resetting the type is enough to free an entry; its old params remain until Push overwrites
    // the whole entry.
    for (size_t i = 1; i < kSize; ++i)
        m_entries[i].type = ACT_NONE;
}

void ActionQueue::Push(const Action& action)
{
    // ACT_TEXT (75) passes, while ACT_CLEARPAGE (1) is dropped.
    if (action.type <= 67)
        return;
    // Starts at 1 even when the head is free, so a pushed action becomes the head only through
    // Pop.
    for (size_t i = 1; i < kSize; ++i) {
        if (m_entries[i].type == ACT_NONE) {
            m_entries[i] = action;
            return;
        }
    }
}

void ActionQueue::Pop()
{
    // Ascending order reads each entry before it is overwritten. Without the final clear, the last
    // action would stand in both entries 6 and 7.
    for (size_t i = 0; i + 1 < kSize; ++i)
        m_entries[i] = m_entries[i + 1];
    m_entries[kSize - 1] = Action{};
}

void ActionQueue::Clear()
{
    m_entries.fill(Action{});
}

} // namespace zav
