/*
 * Drives the story scene from the frame loop: FrameStep runs the reset or the scene tick, then the
 * animation tick when it is due, then text typing. SceneTick deals with a timed wait, automatic
 * advance and a pending page clear before the script may step, which it does only while waitState
 * is PND_NONE. runScriptFlag paces this, since a call that finds it other than 1 just sets it.
 * Other methods redraw the layers when windows, font or opacity change, and feed the backlog and
 * read-aloud.
 */
#include "scene/SceneDriver.h"

#include "graphics/Blit.h"
#include "scene/sprites/SceneComposer.h"

namespace zav::scene {

SceneDriver::SceneDriver(const SceneParts& parts)
    : m_parts(parts), m_backlog(parts.windows, parts.text, parts.pictures, parts.layers.scene, parts.layers.display),
      m_readAloud(parts.speech, parts.advance)
{
}

bool SceneDriver::FrameStep()
{
    EngineState& state = m_parts.state;
    if (state.runScriptFlag != 1) {
        state.runScriptFlag = 1;
        return false;
    }
    // If the flag is still 0 at the next call, that call does no more than set it, so a waiting
    // scene runs on every second call. A script step or typing sets it to 1, and the next call
    // works again.
    state.runScriptFlag = 0;
    RunSceneCallback();

    const uint64_t now = m_parts.host.NowMs();
    if (now - m_lastTick > 32) {
        // The base moves to now, so missed ticks are dropped and not run in a burst: a gap of 100
        // ms gives one tick.
        m_lastTick = now;
        AnimationTick();
    }
    const WaitState wait = state.waitState;
    if (state.actionQueue.Head().type == ACT_TEXT && wait != PND_PPROMPT && wait != PND_FPROMPT &&
        wait != PND_BACKLOG) {
        state.runScriptFlag = 1;
        TypeText();
    }
    return true;
}

void SceneDriver::RunSceneCallback()
{
    // SceneTick asks for another round when the script step returns StepAgain, so several steps
    // can run in one frame; closing ends the rounds.
    do {
        m_stepAgain = false;
        if (m_sceneResetPending)
            SceneReset();
        else
            SceneTick();
        if (m_parts.host.Closing())
            m_stepAgain = false;
    } while (m_stepAgain);
}

bool SceneDriver::Skipping() const
{
    return zav::Skipping(m_parts.state);
}

bool SceneDriver::CurrentWindowShown()
{
    const MessageWindow* window = CurrentWindow();
    return window && window->Shown();
}

bool SceneDriver::AnyWindowShown() const
{
    for (const MessageWindow& window : m_parts.windows.Windows().All()) {
        if (window.Shown())
            return true;
    }
    return false;
}

void SceneDriver::SceneReset()
{
    EngineState& state = m_parts.state;
    state.actionQueue.Clear();
    m_parts.windows.ResetScene();
    state.textMode = TextMode::Normal;
    state.EndWait();
    m_spentAutoDeadline = 0;

    m_parts.sprites.HideAll();
    for (Picture& picture : m_parts.sprites.Entries()) {
        picture.lastCell = 0;
        picture.x = 0;
        picture.y = 0;
        picture.kind = static_cast<uint8_t>(picture.kind & ~kKindHiddenBit);
    }
    if (m_parts.buttons)
        m_parts.buttons->ResetScene();

    m_parts.layers.scene.Clear();
    m_parts.layers.display.Clear();
    m_parts.layers.workA.Clear();
    m_parts.layers.workB.Clear();

    if (m_backlog.Page()) {
        m_backlog.Close();
        m_parts.host.SetBacklogShown(false);
    }
    m_hiddenByPlayer = false;
    m_parts.host.SetWindowsHidden(false);
    if (state.playMode == 0)
        m_parts.host.SetSaveLoadEnabled(true);
    m_parts.layers.dirty.MarkDirty(kScreenRect);
    InstallSceneTick();
}

void SceneDriver::SceneTick()
{
    EngineState& state = m_parts.state;
    const uint64_t now = m_parts.host.NowMs();
    if (state.waitState == PND_TIMER && m_parts.script.General().UpdateTimedWait(now))
        state.runScriptFlag = 0;
    AutoAdvance(now);
    // A page cleared without a click: by skipping at a page prompt, or
    // after a choice. It is done before the script goes on, so the next text
    // always starts on an empty page.
    const int32_t head = state.actionQueue.Head().type;
    if (head == ACT_CLEARPAGE || head == ACT_SKIPPAGE)
        ClearPageWithoutClick();
    // Read again here, so a wait that ended in the steps above lets the script go on in the same
    // tick.
    if (state.waitState == PND_NONE) {
        state.runScriptFlag = 1;
        if (m_parts.script.Step() == script::StepResult::StepAgain)
            m_stepAgain = true;
    }
}

void SceneDriver::AutoAdvance(uint64_t now)
{
    const WaitState wait = m_parts.state.waitState;
    if (!m_parts.advance.autoMode || (wait != PND_PPROMPT && wait != PND_FPROMPT) || m_parts.media.VoicePlaying())
        return;
    // Once used, a line's deadline counts as 0: a second prompt of the
    // same line advances as soon as no voice plays.
    const uint64_t deadline = m_parts.windows.AutoDeadline();
    // With a deadline of 5000, a prompt at 4900 waits; at 5000 it advances and 5000 is kept as
    // spent, so the next prompt with that deadline compares with 0 and passes.
    const uint64_t effective = deadline == m_spentAutoDeadline ? 0 : deadline;
    if (!m_parts.advance.autoIgnoreTimer && now < effective)
        return;
    // The deadline is spent even while skipping, when Advance is not called.
    m_spentAutoDeadline = deadline;
    if (!Skipping())
        Advance(false);
}

void SceneDriver::ClearPageWithoutClick()
{
    EngineState& state = m_parts.state;
    m_parts.windows.TurnPage();
    m_parts.layers.dirty.MarkDirty(kScreenRect);
    state.actionQueue.Pop();
    state.runScriptFlag = 0;
}

void SceneDriver::AnimationTick()
{
    m_parts.media.AdvanceFades();
    if (m_parts.effects.RunEffectStep())
        m_parts.layers.dirty.MarkDirty(kScreenRect);
    const WaitState wait = m_parts.state.waitState;
    if (!CurrentWindowShown() || (wait != PND_PPROMPT && wait != PND_FPROMPT))
        return;
    if (!Skipping()) {
        m_parts.windows.AnimatePrompt();
        return;
    }
    if (wait == PND_FPROMPT) {
        // The head of the queue is replaced here; SceneTick finds ACT_CLEARPAGE there on its next
        // run and turns the page without a click.
        Action clear;
        clear.type = ACT_CLEARPAGE;
        clear.params[0] = m_parts.windows.Windows().CurrentIndex();
        m_parts.state.actionQueue.SetHead(clear);
    }
}

void SceneDriver::TypeText()
{
    m_parts.windows.TypeText();
}

void SceneDriver::RedrawChoices()
{
    if (m_parts.selection)
        m_parts.selection->Redraw();
}

void SceneDriver::ShowWindows(bool hide)
{
    SpriteTable& sprites = m_parts.sprites;
    for (Picture& picture : sprites.Entries()) {
        // System pictures follow the windows, and their bit has to be right before ComposeScene
        // draws from these entries.
        if (picture.IsSystem())
            picture.kind = static_cast<uint8_t>(hide ? picture.kind | kKindHiddenBit : picture.kind & ~kKindHiddenBit);
    }
    CBuffer& scene = m_parts.layers.scene;
    ComposeScene(scene, sprites, m_parts.sink, m_parts.buttonDrawing);
    CopyWhole(m_parts.layers.workA, scene);
    // The display becomes a copy of the composed scene, so message windows that are to be seen
    // must be drawn on it again afterwards.
    CopyWhole(m_parts.layers.display, scene);
    m_parts.host.SetWindowsHidden(hide);
    if (!hide) {
        m_hiddenByPlayer = false;
        // The states change first, because RedrawShownWindows passes over windows that are not
        // Shown.
        for (MessageWindow& window : m_parts.windows.Windows().All()) {
            if (window.state == kWindowHiddenByPlayer)
                window.state = kWindowShown;
        }
        RedrawShownWindows();
    }
    m_parts.layers.dirty.MarkDirty(kScreenRect);
}

void SceneDriver::FontOrOpacityChanged()
{
    m_parts.windows.TakeWindowOpacity();
    // An open backlog page is drawn again in place of the windows; testing the optional, not its
    // value, lets page 0 count as open.
    if (const std::optional<size_t> page = m_backlog.Page())
        m_backlog.ShowPage(*page);
    else
        RedrawShownWindows();
    m_parts.layers.dirty.MarkDirty(kScreenRect);
}

void SceneDriver::RedrawShownWindows()
{
    StoryWindows& windows = m_parts.windows;
    const MessageWindow* current = windows.Windows().Current();
    for (MessageWindow& window : windows.Windows().All()) {
        if (!window.Shown())
            continue;
        if (&window != current) {
            windows.DrawWindow(window, m_parts.layers.scene, m_parts.layers.display);
            continue;
        }
        // The page so far, with its speaker, drawn again; typing goes on
        // from where the cursor was.
        const int cursorX = window.cursorX;
        const int cursorY = window.cursorY;
        const int column = window.column;
        const int line = window.line;
        windows.RedrawPage(window);
        window.cursorX = cursorX;
        window.cursorY = cursorY;
        window.column = column;
        window.line = line;
    }
}

void SceneDriver::AppendBacklog(std::string_view text)
{
    // This refers to the stored name itself, which is cleared at the end so that the next line
    // does not inherit this line's voice.
    std::string& voice = m_parts.windows.VoiceName();
    m_backlog.Append(text, m_parts.state.playMode, voice);
    m_readAloud.Line(text, !voice.empty() && m_parts.media.VoicePlaying(), Skipping());
    voice.clear();
}

void SceneDriver::ClearBacklog()
{
    if (m_backlog.Page())
        CloseBacklog();
    m_backlog.Clear();
}

bool SceneDriver::PutBackBacklog(Backlog backlog, const BacklogMark& mark)
{
    // The rewind works on the backlog passed in, so a failed one leaves m_backlog as it was.
    if (!backlog.Rewind(mark))
        return false;
    m_backlog.Put(std::move(backlog));
    return true;
}

void SceneDriver::Wbl(const script::ArgumentBuffers& args)
{
    if (args.Int(0) == kWblOpen) {
        OpenBacklog(PageChoice::Newest);
        return;
    }
    m_backlog.Configure(args);
}

} // namespace zav::scene
