// How the player drives the story, frame by frame: the scene's part of each
// frame (the scene callback that ends timed waits, advances automatically,
// clears pages while skipping and runs the interpreter; the animation tick;
// the typing); the mapping of the polled actions to the reactions to clicks,
// the cancel input, cursor keys, the skip key and the mouse wheel; auto
// mode and the two skip modes; hiding the windows to look at the picture;
// the window buttons; and the backlog with its paging and voice replay. The
// engine core's frame loop calls FrameStep and Input once a pass.
// Main thread only.
#pragma once

#include "platform/InputAction.h"
#include "scene/AdvanceSettings.h"
#include "scene/ReadAloud.h"
#include "scene/backlog/BacklogView.h"
#include "scene/windows/StoryWindows.h"
#include "scene/sprites/SceneCut.h"
#include "scene/EngineHost.h"
#include "scene/ScenePorts.h"
#include "scene/pictures/PictureSource.h"
#include "scene/selection/SelectionHost.h"
#include "scene/windows/TextHost.h"
#include "scene/sprites/SpriteTable.h"
#include "scene/windows/TextSettings.h"
#include "script/ArgumentBuffers.h"
#include "script/BacklogText.h"
#include "script/EngineState.h"
#include "script/Interpreter.h"
#include "script/ScriptMessages.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace zav::scene {

// What the driver works with; every reference outlives it. The selection
// menu and the screen buttons may be absent (their subsystems come later).
struct SceneParts {
    EngineState& state;
    StoryWindows& windows;
    TextSettings& text;
    AdvanceSettings& advance;
    SpriteTable& sprites;
    SceneLayers layers;
    platform::IMessageSink& sink;
    script::ScriptMessages& messages;
    IEngineHost& host;
    // The effect step of the animation tick.
    IEffectStep& effects;
    IPictureSource& pictures;
    // The script the scene callback runs; `reg` takes a cancelled button
    // wait's value.
    script::Interpreter& script;
    ISceneMedia& media;
    IGameScreens& screens;
    ISelectionMenu* selection = nullptr;
    IScreenButtons* buttons = nullptr;
    ISceneButtons* buttonDrawing = nullptr;
    // What reads the lines aloud when the player asks for it; none: silent.
    platform::ISpeech* speech = nullptr;
};

class SceneDriver final : public script::IBacklogText, public ITextHost, public ISelectionHost {
public:
    explicit SceneDriver(const SceneParts& parts);

    // --- The frame loop ------------------------------------------------------
    // The scene's part of one pass of the frame loop. Every second pass
    // runs the scene (the other only arms runScriptFlag, unless the text
    // code cleared it): the scene callback, the animation tick every 33 ms
    // of engine clock, and the typing while text is typed. False when the
    // pass skipped the scene.
    bool FrameStep();
    // The scene callback: SceneReset once installed (after start-up and
    // each restart), else SceneTick; again within the frame while a script
    // step asks for another and the program is not closing.
    void RunSceneCallback();
    void SceneReset();
    void SceneTick();
    // The next scene callback is SceneReset; SceneReset itself installs
    // SceneTick again, as a loaded game does.
    void InstallSceneReset() { m_sceneResetPending = true; }
    void InstallSceneTick() { m_sceneResetPending = false; }
    bool SceneResetPending() const { return m_sceneResetPending; }
    // When the last animation tick ran (engine clock).
    uint64_t LastAnimationTick() const { return m_lastTick; }
    // Every 33 ms of engine clock.
    void AnimationTick();
    // Draws the next characters of the text being typed.
    void TypeText();

    // --- The input dispatch ----------------------------------------------------
    // The inputs the story takes, in the order the frame loop polls them;
    // `nested` inside the skip key's wait for release (no Shift, no skip).
    static std::span<const platform::InputAction> InputOrder(bool nested);
    // The first input of the pass that was down: the handlers below, most
    // of them once the input has been let go.
    void Input(platform::InputAction action, bool nested);
    void Press();
    // The advance input released by the player.
    void Advance() { Advance(true); }
    void Cancel();
    // An action the input dispatch took (menu up and down, cancel, skip,
    // backlog up and down as the wheel, the oldest and newest backlog page).
    void Key(platform::InputAction action);
    // The first parameter of a wheel message: the delta in its high half,
    // positive away from the player.
    void Wheel(int64_t wheelParam);
    void HoverTick();
    void ToggleSkipAll();
    // Redraws the selection choices after a screen closed over them.
    void RedrawChoices();
    // The player changed the message font or the window opacity: every
    // window's text box takes the new opacity, and the backlog's page is
    // drawn again while it shows, else every shown window with its page.
    void FontOrOpacityChanged();
    // True while some message window is shown.
    bool AnyWindowShown() const;

    // An advance by the player, or by auto mode and the wheel (false).
    void Advance(bool byPlayer);
    // Skipping begins (skip key, ToggleSkipAll): voices stop and the prompt
    // the scene waits at is answered.
    void StartSkip();
    // hide: the scene without windows and system sprites; false brings
    // them back with their page text.
    void ShowWindows(bool hide);

    // The interpreter starts a text line, or the player took a choice: one
    // backlog entry, with the voice of the last cvon, which is then
    // forgotten.
    void AppendBacklog(std::string_view text) override;
    // clrbacklog.
    void ClearBacklog() override;
    // A step back to an earlier page: the backlog is taken out while the
    // page is restored (which starts it afresh as a load does), then put
    // back as it stood at `mark`. False when it no longer reaches back that
    // far (clrbacklog since); the restored page's entry then stays.
    Backlog TakeBacklog() { return m_backlog.Take(); }
    bool PutBackBacklog(Backlog backlog, const BacklogMark& mark);
    // wbl (sub, a ... f).
    void Wbl(const script::ArgumentBuffers& args);

    // --- State for tools ------------------------------------------------------
    const BacklogView& BacklogState() const { return m_backlog; }
    bool AutoModeOn() const override { return m_parts.advance.autoMode; }
    // The player hid the windows with the cancel input.
    bool WindowsHiddenByPlayer() const { return m_hiddenByPlayer; }
    // The windows are hidden, by the player, the backlog or an effect.
    bool WindowsHidden() const { return m_parts.host.WindowsHidden(); }
    // A click cuts the playing voice when the player's setting says so.
    void StopVoiceOnAdvance() override;

    // --- For the message windows -----------------------------------------------
    // The windows the player hid come back (ShowWindows(false)).
    void RestoreHiddenWindows() override { ShowWindows(false); }
    void PlayVoice(std::string_view fileName) override { m_parts.media.PlayVoice(fileName); }

private:
    enum class PageChoice { Newest, Oldest };

    bool Skipping() const;
    // Runs `then` once `action` has been let go, the story going on
    // meanwhile (taking the nested inputs when asked).
    void AfterRelease(platform::InputAction action, std::function<void()> then, bool nestedInput = false);
    MessageWindow* CurrentWindow() { return m_parts.windows.Windows().Current(); }
    bool CurrentWindowShown();
    void AutoAdvance(uint64_t now);
    void ClearPageWithoutClick();
    void AdvanceAtLinePrompt(bool byPlayer);
    void AdvanceAtPagePrompt(bool byPlayer);
    void AdvanceAtSelection(bool byPlayer);
    void ToggleWindowsByPlayer();
    void RedrawShownWindows();

    // Window buttons (SceneDriverButtons.cpp).
    bool WindowButtonAt(bool act, bool pressOnly);
    // Carries out a window button's command; `done` runs once a screen it
    // opened has closed.
    void RunWindowCommand(std::string_view command, std::function<void()> done);
    // Each button of the current window drawn as it stands: hover and
    // pressed under the pointer, dimmed (disabled) while it could not act.
    void HoverWindowButtons();
    bool WindowButtonCanAct(const WindowButton& button) const;
    void DrawWindowButton(const MessageWindow& window, const WindowButton& button);

    // The backlog (SceneDriverBacklog.cpp).
    bool BacklogMayOpen() const;
    // The pages the backlog shows over the story's wait `storyWait`.
    static PageSet BacklogPages(WaitState storyWait);
    std::optional<size_t> BacklogPageOf(PageChoice choice, WaitState storyWait) const;
    void OpenBacklog(PageChoice choice);
    void CloseBacklog();
    void BacklogPage(PageChoice choice);
    void BacklogPrevious();
    void BacklogNext();
    void PressInBacklog();
    void ReleaseInBacklog();

    SceneParts m_parts;
    BacklogView m_backlog;
    ReadAloud m_readAloud;
    WaitState m_backlogSavedWait = PND_NONE;
    bool m_hiddenByPlayer = false;
    // The AutoDeadline the automatic advance used up; it counts as 0 until
    // the next text line sets a new one.
    uint64_t m_spentAutoDeadline = 0;
    // Whether the "automode" button was last drawn for auto mode on.
    bool m_autoDrawn = false;
    bool m_sceneResetPending = false;
    // A script step asked for another step within the frame.
    bool m_stepAgain = false;
    uint64_t m_lastTick = 0;
};

} // namespace zav::scene
