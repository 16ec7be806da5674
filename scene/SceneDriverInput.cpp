// The player's inputs as the scene takes them: the mapping of the polled
// inputs to their handlers; press and release of the advance input, the
// cancel input, cursor and skip keys, the wheel and the pointer's hover; and
// the skip modes they start and end.
#include "scene/SceneDriver.h"

#include "scene/ReleaseWait.h"

#include <memory>

namespace zav::scene {

namespace {

using platform::InputAction;

// In English: PND_FPROMPT was issued with no active window. The line prompt PND_PPROMPT reports
// with this text as well; the constant below says the same of PND_SLCT. Both go to the debug
// messages, and the handler then returns with the wait left as it is.
constexpr std::string_view kNoWindowAtPrompt = "PND_FPROMPT がアクティブなウィンドウのない状態で発行されました。";
constexpr std::string_view kNoWindowAtSelection = "PND_SLCT がアクティブなウィンドウのない状態で発行されました。";

} // namespace

namespace {

// The story's inputs in the order they are polled; the first one down is
// taken. Inside the skip key's wait the same without Shift and the skip key.
constexpr InputAction kInputOrder[] = {
    InputAction::Decide,    InputAction::Cancel,      InputAction::MenuUp,        InputAction::MenuDown,
    InputAction::MenuLeft,  InputAction::MenuRight,   InputAction::Shift,         InputAction::Skip,
    InputAction::BacklogUp, InputAction::BacklogDown, InputAction::BacklogOldest, InputAction::BacklogNewest,
    InputAction::OpenSave,  InputAction::OpenLoad,    InputAction::OpenBacklog,   InputAction::SkipAll,
    InputAction::OpenConfig, InputAction::HideWindows, InputAction::ToggleAuto,
    InputAction::ToggleReadAloud,
};
// Leaving out Skip keeps a key that is still held from being polled again inside its own release
// wait, where it would start a second one.
constexpr InputAction kNestedInputOrder[] = {
    InputAction::Decide,        InputAction::Cancel,        InputAction::MenuUp,    InputAction::MenuDown,
    InputAction::MenuLeft,      InputAction::MenuRight,     InputAction::BacklogUp, InputAction::BacklogDown,
    InputAction::BacklogOldest, InputAction::BacklogNewest, InputAction::OpenSave,  InputAction::OpenLoad,
    InputAction::OpenBacklog,   InputAction::SkipAll,       InputAction::OpenConfig, InputAction::HideWindows,
    InputAction::ToggleAuto,    InputAction::ToggleReadAloud,
};

} // namespace

// The span views a constexpr array at namespace scope, so it stays valid after the call and the
// caller owns nothing.
std::span<const InputAction> SceneDriver::InputOrder(bool nested)
{
    if (nested)
        return kNestedInputOrder;
    return kInputOrder;
}

// Does not block: the wait is queued as an activity and `then` runs later, when the story may have
// moved on. Handlers passed here should therefore read the wait state afresh, as Advance and
// Cancel do, and not rely on what held when the input went down.
void SceneDriver::AfterRelease(InputAction action, std::function<void()> then, bool nestedInput)
{
    IEngineHost& host = m_parts.host;
    auto wait = std::make_unique<ReleaseWait>([&host](InputAction input) { return host.InputDown(input); }, action,
                                              std::move(then));
    std::optional<ReleaseWait::NestedInput> nested;
    // Inputs taken during the wait come back through Input with `nested` true, so holding the skip
    // key still lets the player click, cancel or open the backlog.
    if (nestedInput)
        nested = ReleaseWait::NestedInput{InputOrder(true), [this](InputAction input, Point) { Input(input, true); }};
    wait->WithStoryRunning(std::move(nested));
    host.Activities().Push(std::move(wait));
}

void SceneDriver::Input(InputAction action, bool nested)
{
    EngineState& state = m_parts.state;
    // The wait as it stood when the input went down. It decides whether the input is taken at all;
    // the handlers run on release look at the state again.
    const WaitState wait = state.waitState;
    const bool atPrompt = wait == PND_PPROMPT || wait == PND_FPROMPT || wait == PND_SLCT;

    switch (action) {
    case InputAction::Decide:
        // One click has two halves: Press only shows a button as pressed, and Advance carries out
        // the click once the input is released. In play modes 0 and 3 neither half runs.
        if (state.playMode != 0 && state.playMode != 3) {
            Press();
            AfterRelease(action, [this] { Advance(); });
        }
        return;
    case InputAction::Cancel:
        AfterRelease(action, [this] { Cancel(); });
        return;
    case InputAction::MenuUp:
    case InputAction::MenuDown:
    case InputAction::BacklogUp:
    case InputAction::BacklogDown:
    case InputAction::BacklogOldest:
    case InputAction::BacklogNewest:
        AfterRelease(action, [this, action] { Key(action); });
        return;
    case InputAction::Skip:
        if (nested)
            return;
        // Skipping starts as soon as the key goes down, unlike the other keys here, and lasts
        // while it is held.
        Key(InputAction::Skip);
        AfterRelease(
            action,
            [this] {
                // Only the mode this key started is ended. If SkipAll was switched on or the mode
                // became NoSkip while the key was down, that mode stays.
                if (m_parts.state.textMode == TextMode::SkipRead)
                    m_parts.state.textMode = TextMode::Normal;
            },
            true);
        return;
    case InputAction::OpenSave:
    case InputAction::OpenLoad:
    case InputAction::OpenConfig:
        if (atPrompt && AnyWindowShown()) {
            AfterRelease(action, [this, action] {
                m_parts.screens.OpenByKey(action, [this] {
                    // Read again after the screen has closed instead of using the earlier `wait`,
                    // because the choices need redrawing only if the story is at a selection now.
                    if (m_parts.state.waitState == PND_SLCT)
                        RedrawChoices();
                });
            });
        }
        return;
    case InputAction::OpenBacklog:
        if (atPrompt) {
            // One step away from the player: the backlog opens as by the wheel.
            AfterRelease(action, [this] { m_parts.host.PostWheel(65536); });
        }
        return;
    case InputAction::HideWindows:
        // What a cancel does at a prompt, and only there: the windows hide
        // (again: come back) or skipping everything stops.
        if (atPrompt)
            AfterRelease(action, [this] { Cancel(); });
        return;
    case InputAction::ToggleAuto:
        // As the window's "automode" button does.
        AfterRelease(action, [this] { m_parts.advance.autoMode = !m_parts.advance.autoMode; });
        return;
    case InputAction::ToggleReadAloud:
        AfterRelease(action, [this] {
            m_parts.advance.readAloud = !m_parts.advance.readAloud;
            // Switching the reading off also cuts the line being read; switching it on leaves the
            // voices alone.
            if (!m_parts.advance.readAloud)
                m_readAloud.Cut();
        });
        return;
    case InputAction::SkipAll:
        if (atPrompt) {
            AfterRelease(action, [this] {
                if (m_parts.state.textMode != TextMode::NoSkip)
                    ToggleSkipAll();
            });
        }
        return;
    default:
        // Menu left and right and Shift are taken and do nothing.
        return;
    }
}

// Acts on the input going down and never answers a prompt. While skipping, presses are dropped
// except at a selection or a button wait, the two places where the player still has to choose.
void SceneDriver::Press()
{
    const WaitState wait = m_parts.state.waitState;
    if (Skipping() && wait != PND_SLCT && wait != PND_BUTTON)
        return;
    switch (wait) {
    case PND_PPROMPT:
    case PND_FPROMPT:
    case PND_SLCT:
        if (!CurrentWindow()) {
            m_parts.messages.Debug(wait == PND_SLCT ? kNoWindowAtSelection : kNoWindowAtPrompt);
            return;
        }
        if (CurrentWindowShown())
            WindowButtonAt(true, true);
        return;
    case PND_BUTTON:
        if (m_parts.buttons)
            m_parts.buttons->PressAt(m_parts.host.Pointer());
        return;
    case PND_BACKLOG:
        PressInBacklog();
        return;
    default:
        return;
    }
}

// Answers whatever the story waits for. Auto mode and the wheel come through here too, with
// `byPlayer` false, and then neither pick a choice, take a screen button nor bring back hidden
// windows.
void SceneDriver::Advance(bool byPlayer)
{
    EngineState& state = m_parts.state;
    const WaitState wait = state.waitState;
    if (byPlayer && Skipping() && wait != PND_SLCT && wait != PND_BUTTON)
        return;
    // Tested before the switch, so the click that brings the windows back does not also answer the
    // prompt, and an automatic advance does nothing while the player looks at the picture.
    if (m_hiddenByPlayer) {
        // The click that follows hiding the windows only brings them back,
        // with a waiting menu's choices.
        if (byPlayer) {
            ShowWindows(false);
            if (wait == PND_SLCT && m_parts.selection)
                m_parts.selection->Redraw();
        }
        return;
    }
    switch (wait) {
    case PND_PAUSE:
        m_parts.script.General().EndPause();
        return;
    case PND_PPROMPT:
        AdvanceAtLinePrompt(byPlayer);
        return;
    case PND_FPROMPT:
        AdvanceAtPagePrompt(byPlayer);
        return;
    case PND_SLCT:
        AdvanceAtSelection(byPlayer);
        return;
    case PND_BUTTON:
        if (byPlayer && m_parts.buttons)
            m_parts.buttons->TakeAt(m_parts.host.Pointer());
        return;
    case PND_TYPING:
        // The wait itself is not ended: only the text mode changes, and the typing goes on under
        // it. AdvanceAtPagePrompt sets the mode back to Normal.
        if (state.textMode != TextMode::NoSkip)
            state.textMode = TextMode::WholePage;
        return;
    case PND_AVI:
        m_parts.media.StopMovie();
        state.EndWait();
        return;
    case PND_BACKLOG:
        ReleaseInBacklog();
        return;
    default:
        return;
    }
}

// A current window that is not shown does not hold up the line prompt: only the button test is
// passed over and the prompt is still answered. AdvanceAtPagePrompt returns in that case.
void SceneDriver::AdvanceAtLinePrompt(bool byPlayer)
{
    if (!CurrentWindow()) {
        m_parts.messages.Debug(kNoWindowAtPrompt);
        return;
    }
    // A window button under the pointer takes the click; an automatic
    // advance waits while the pointer rests on one.
    if (CurrentWindowShown() && WindowButtonAt(byPlayer, false))
        return;
    StopVoiceOnAdvance();
    // An automatic advance leaves the reading aloud running; only the player's own click cuts it.
    if (byPlayer)
        m_readAloud.Cut();
    m_parts.windows.AnswerLinePrompt();
}

void SceneDriver::AdvanceAtPagePrompt(bool byPlayer)
{
    if (!CurrentWindow()) {
        m_parts.messages.Debug(kNoWindowAtPrompt);
        return;
    }
    if (!CurrentWindowShown())
        return;
    // Set before the button test, so WholePage or a skip mode ends here even when a window button
    // takes the click and the page stays.
    m_parts.state.textMode = TextMode::Normal;
    if (WindowButtonAt(byPlayer, false))
        return;
    StopVoiceOnAdvance();
    if (!CurrentWindowShown())
        return;
    if (byPlayer)
        m_readAloud.Cut();
    // A new page.
    m_parts.windows.TurnPage();
    m_parts.windows.NameLabel().clear();
}

// A window button under the pointer wins over a choice; only when there is none does the menu get
// the pointer to find the choice.
void SceneDriver::AdvanceAtSelection(bool byPlayer)
{
    if (!byPlayer)
        return;
    if (!CurrentWindow()) {
        m_parts.messages.Debug(kNoWindowAtSelection);
        return;
    }
    if (!CurrentWindowShown() || WindowButtonAt(true, false))
        return;
    m_readAloud.Cut();
    if (m_parts.selection)
        m_parts.selection->TakeChoiceAt(m_parts.host.Pointer());
}

void SceneDriver::StopVoiceOnAdvance()
{
    if (m_parts.advance.stopVoiceOnAdvance && m_parts.media.VoicePlaying())
        m_parts.media.StopVoice();
}

// Ending SkipAll uses up the input at any wait, so at a prompt it takes a second cancel to hide
// the windows.
void SceneDriver::Cancel()
{
    EngineState& state = m_parts.state;
    if (state.textMode == TextMode::SkipAll) {
        state.textMode = TextMode::Normal;
        return;
    }
    switch (state.waitState) {
    case PND_PPROMPT:
    case PND_FPROMPT:
    case PND_SLCT:
        ToggleWindowsByPlayer();
        return;
    case PND_BUTTON:
        if (m_parts.buttons) {
            // Without a cancel value the button wait cannot be cancelled and goes on. With one,
            // the value is stored before the wait ends, so it is in place when the script
            // continues.
            if (const std::optional<int32_t> value = m_parts.buttons->CancelValue()) {
                m_parts.script.Context().Reg().SetInt(*value);
                state.EndWait();
            }
        }
        return;
    case PND_BACKLOG:
        CloseBacklog();
        return;
    default:
        return;
    }
}

void SceneDriver::ToggleWindowsByPlayer()
{
    if (m_hiddenByPlayer) {
        ShowWindows(false);
        if (m_parts.state.waitState == PND_SLCT && m_parts.selection)
            m_parts.selection->Redraw();
        return;
    }
    // Only windows shown at this moment get the player's mark; those already hidden keep their
    // state.
    for (MessageWindow& window : m_parts.windows.Windows().All()) {
        if (window.Shown())
            window.state = kWindowHiddenByPlayer;
    }
    ShowWindows(true);
    // ShowWindows(true) also serves the backlog, so this flag is what tells the player's hiding
    // from the backlog's. Advance, the skip functions and HoverTick depend on it.
    m_hiddenByPlayer = true;
}

void SceneDriver::Key(InputAction action)
{
    EngineState& state = m_parts.state;
    switch (action) {
    case InputAction::MenuUp:
    case InputAction::MenuDown: {
        const int step = action == InputAction::MenuUp ? -1 : 1;
        if (state.waitState == PND_SLCT) {
            if (!CurrentWindow())
                m_parts.messages.Debug(kNoWindowAtSelection);
            else if (CurrentWindowShown() && m_parts.selection)
                m_parts.selection->MoveHighlight(step);
        } else if (state.waitState == PND_BUTTON && m_parts.buttons) {
            m_parts.buttons->MovePointer(step);
        }
        return;
    }
    case InputAction::Cancel:
        Cancel();
        return;
    case InputAction::Skip:
        if (state.textMode != TextMode::NoSkip) {
            // The mode must be set before StartSkip, which puts it back to Normal when hidden
            // windows forbid skipping. The other order would overwrite that refusal.
            state.textMode = TextMode::SkipRead;
            StartSkip();
        }
        return;
    case InputAction::BacklogUp:
        Wheel(int64_t{1} << 16);
        return;
    case InputAction::BacklogDown:
        // Worked through Wheel: -65536 shifted right by 16 is -1, masked it is 0xFFFF, and as
        // int16_t it is -1 again, a step towards the player.
        Wheel(-(int64_t{1} << 16));
        return;
    case InputAction::BacklogOldest:
    case InputAction::BacklogNewest:
        BacklogPage(action == InputAction::BacklogOldest ? PageChoice::Oldest : PageChoice::Newest);
        return;
    default:
        return;
    }
}

// Only the sign of the delta counts, so a large turn moves one page like a small one. Turning
// towards the player does nothing unless the backlog is open.
void SceneDriver::Wheel(int64_t wheelParam)
{
    // The delta is the signed high half of the message's first parameter.
    const auto delta = static_cast<int16_t>((wheelParam >> 16) & 0xFFFF);
    if (delta > 0) {
        if (m_parts.state.waitState == PND_BACKLOG)
            BacklogPrevious();
        else
            OpenBacklog(PageChoice::Newest);
    } else if (delta < 0 && m_parts.state.waitState == PND_BACKLOG) {
        BacklogNext();
    }
}

void SceneDriver::ToggleSkipAll()
{
    EngineState& state = m_parts.state;
    // Switching off comes before the refusals below, so it works at every wait, including a
    // selection or the open backlog, where switching on is refused.
    if (state.textMode == TextMode::SkipAll) {
        state.textMode = TextMode::Normal;
        return;
    }
    const WaitState wait = state.waitState;
    if ((wait == PND_PPROMPT || wait == PND_FPROMPT) && m_hiddenByPlayer)
        return;
    if (wait == PND_SLCT || wait == PND_BACKLOG)
        return;
    state.textMode = TextMode::SkipAll;
    StartSkip();
}

// The caller has already set the skip mode. Voices stop here whatever the player's
// stopVoiceOnAdvance setting says.
void SceneDriver::StartSkip()
{
    m_parts.media.StopVoice();
    m_readAloud.Cut();
    m_parts.media.StopFirstEffect();
    EngineState& state = m_parts.state;
    switch (state.waitState) {
    case PND_PAUSE:
    case PND_PPROMPT:
        // Skipping would run on behind windows the player has hidden, so the mode just set is
        // taken back and the prompt stays unanswered.
        if (m_hiddenByPlayer) {
            state.textMode = TextMode::Normal;
            return;
        }
        if (state.waitState == PND_PPROMPT)
            m_parts.windows.AnswerLinePrompt();
        else
            m_parts.script.General().EndPause();
        return;
    case PND_FPROMPT: {
        if (m_hiddenByPlayer) {
            state.textMode = TextMode::Normal;
            return;
        }
        // The page is not turned here: an action naming the current window is put at the head of
        // the queue. The name label is cleared at once, as after an ordinary page turn.
        Action clear;
        clear.type = ACT_SKIPPAGE;
        clear.params[0] = m_parts.windows.Windows().CurrentIndex();
        state.actionQueue.SetHead(clear);
        m_parts.windows.NameLabel().clear();
        return;
    }
    default:
        return;
    }
}

void SceneDriver::HoverTick()
{
    // With the game window inactive nothing is redrawn, and buttons keep their last look.
    if (!m_parts.host.GameWindowActive())
        return;
    const Point pointer = m_parts.host.Pointer();
    switch (m_parts.state.waitState) {
    case PND_PPROMPT:
    case PND_FPROMPT:
    case PND_SLCT:
        if (!CurrentWindowShown() || m_hiddenByPlayer)
            return;
        HoverWindowButtons();
        if (m_parts.state.waitState == PND_SLCT && m_parts.selection)
            m_parts.selection->HoverAt(pointer);
        return;
    case PND_BUTTON:
        if (m_parts.buttons)
            m_parts.buttons->HoverAt(pointer);
        // The window's buttons cannot act meanwhile, and look so.
        if (CurrentWindowShown() && !m_hiddenByPlayer)
            HoverWindowButtons();
        return;
    case PND_BACKLOG:
        m_backlog.Hover(pointer);
        return;
    default:
        return;
    }
}

} // namespace zav::scene
