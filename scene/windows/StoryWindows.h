// The message windows and the story text in them. The interpreter hands
// over each text line (BeginText); the frame loop then types it a unit per
// frame at the player's text speed, or a whole page at once (TypeText),
// with the escapes, the line-breaking rules, outlined glyphs and the
// speaker's name, and ends in a click wait at the end of the line (or the
// page). The windows are configured and shown by the script commands wnd,
// wndon, wndoff and cls. Everything runs on the main thread.
#pragma once

#include "audio/VoiceLineHost.h"
#include "graphics/AntiFont.h"
#include "graphics/Buffer.h"
#include "graphics/DirtyRects.h"
#include "scene/EngineHost.h"
#include "scene/StoryScript.h"
#include "scene/pictures/PictureSource.h"
#include "scene/windows/MessageWindow.h"
#include "scene/windows/PageText.h"
#include "scene/windows/TextHost.h"
#include "scene/windows/TextSettings.h"
#include "scene/windows/TextUnit.h"
#include "script/ArgumentBuffers.h"
#include "script/EngineState.h"
#include "script/ScriptMessages.h"
#include "script/WindowText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zav::scene {

// wnd sub-commands (the script's named constants).
inline constexpr int kWndSize = 1;
inline constexpr int kWndPos = 2;
inline constexpr int kWndText = 4;
inline constexpr int kWndBox = 5;
inline constexpr int kWndFrame = 6;
inline constexpr int kWndPagePrompt = 7;
inline constexpr int kWndLinePrompt = 8;
inline constexpr int kWndButton = 9;
// The window index that means every window.
inline constexpr int kAllWindows = -1;

// The name plate of windows with a frame picture, relative to the window.
inline constexpr Rect kNamePlate{222, 63, 222 + 304, 63 + 96};
// Prompt icon cells change every this many milliseconds.
inline constexpr uint64_t kPromptCellMs = 66;
// A window fade without a duration lasts this long (ms).
inline constexpr int kDefaultFadeMs = 100;

// The 1280x720 layers the windows draw with; owned by the engine core.
struct WindowLayers {
    CBuffer& scene;   // the composed scene: a window area is cleared from it
    CBuffer& display; // the presented frame: windows, text and icons go here
    CBuffer& work;    // the "after" image of window fades
    IDirtyRects& dirty; // the changed rectangles of `display`
};

class StoryWindows final : public script::IWindowText, public audio::IVoiceLineHost {
public:
    StoryWindows(EngineState& state, const TextSettings& settings, IEngineHost& engine, ITextHost& scene,
                 IPictureSource& pictures, StoryScript script, script::ScriptMessages& messages, CAntiFont& glyphs,
                 WindowLayers layers);

    // --- Script commands ---------------------------------------------------
    // wnd (index, sub, a ... g): creates the windows or sets one property.
    void Wnd(const script::ArgumentBuffers& args);
    // wndon / wndoff (duration in ms): shows or hides the current window,
    // with a cross-fade when a duration is given (wndon: 0 or less is the
    // default). The fade pumps messages until it ends.
    void WndOn(int duration);
    void WndOff(int duration);
    // cls (index): the window's text is cleared and it is drawn empty.
    void Cls(int index);

    // --- The text hand-over of the interpreter ----------------------------
    // Starts typing a text line into the current window. `text` is the line
    // as the interpreter assembled it: escapes in place, and a leading
    // "[name]" when the line names its speaker (the name was handed over
    // by EndNameLabel). `characterCount` is the line's characters, for the
    // automatic advance.
    void BeginText(std::string_view text, int characterCount) override;
    // A name label begins: the current window is shown if it is not. False
    // when there is no current window.
    bool BeginNameLabel() override;
    // The speaker of the line becomes NameLabel, and the current window's
    // cursor moves down one line (line 1, column 0), which the name takes
    // back when it is typed: in the plate, or as a 【name】 line above the
    // text.
    void EndNameLabel(std::string_view speaker) override;
    // A "\n" escape met while the line was assembled: the current window's
    // line count goes up by one, its column back to 0.
    void CountLineBreak() override;
    // An empty script line in play mode 2 breaks the page's line when the
    // page has text and no redraw is pending: "\n" is added to the page and
    // the current window starts a new line.
    bool CanBreakPageLine() const override;
    void BreakPageLine() override;
    // clrbacklog's part here: the page text emptied and the current
    // window's cursor back to its origin.
    void ClearPageText() override;

    // --- Per frame -----------------------------------------------------------
    // Types the next unit, or in the fast modes the rest of the page.
    void TypeText();
    // While a prompt waits: the prompt icon's next animation cell.
    void AnimatePrompt();
    // The click at a line prompt: removes the icon; typing goes on when the
    // line has text left after a \P, else the script runs.
    void AnswerLinePrompt();
    // A new page: the current window's cursor to its origin, the window
    // drawn empty (when shown) and the page text emptied; the speaker name
    // is the caller's to keep or empty.
    void ClearPage();
    // The end of the page prompt, by a click or by skipping: a new page
    // (ClearPage), and the script runs on unless the backlog is shown.
    void TurnPage();

    // --- Drawing, for the backlog, choices and effects -----------------------
    // Draws a whole text at the window's cursor with the wrapping rules.
    void DrawString(std::string_view text, MessageWindow& window);
    // Draws one character (or "@d" / "\d" picture glyph) at the cursor.
    void DrawGlyph(MessageWindow& window, std::string_view character);
    // The speaker's name: in the name plate, or as 【name】 at the cursor.
    void DrawName(std::string_view name, MessageWindow& window, bool resetY, bool intoPlate);
    // Copies the window's rectangle from `source` to `destination` and draws
    // its decorations: the text box (windows without a frame picture), the
    // frame picture and the buttons.
    void DrawWindow(const MessageWindow& window, const CBuffer& source, CBuffer& destination);
    // An effect hides every window (state 2) to show the picture alone...
    void HideAll();
    // ...and the shown windows are drawn again from the scene layer onto the
    // presented one once it has run.
    void RedrawShown();
    // The text box of every window takes the opacity of the settings (the
    // player changed it; `wnd BOX` takes it when it sets a box).
    void TakeWindowOpacity();
    // cls: cursor to the origin and the window drawn empty.
    void ClearWindowText(MessageWindow& window);
    // Draws the window again with the speaker's name and the page so far
    // (windows brought back, a new font); the cursor ends after the text.
    void RedrawPage(MessageWindow& window);
    // The same for a loaded game: the text run restored with RestoreLine is
    // drawn as typing drew it, counting its lines from its own start, so the
    // cursor ends where typing left it.
    void RedrawRestoredPage(MessageWindow& window);
    // One button in the cell of its state (pressed, hover; "automode"
    // pressed while auto mode is on), with its hover picture while hovered.
    void DrawWindowButton(const MessageWindow& window, const WindowButton& button);
    // Restores `rect` (screen) of the window from SceneLayer with the
    // window's background over it: removes an icon or a hover picture.
    void RestoreBackground(const MessageWindow& window, const Rect& rect);
    // Shows a window and draws it empty (its decorations only), bringing
    // back the windows the player hid first.
    void ShowWindow(MessageWindow& window);

    // These pixels of the presented layer changed (the menu and the backlog
    // drawing over the windows report them here too).
    void MarkDirty(const Rect& rect) { m_layers.dirty.MarkDirty(rect); }

    // --- Resets ----------------------------------------------------------------
    // The scene reset: every window hidden with its cursor at the origin,
    // the page and the quotation depth emptied.
    void ResetScene();
    // A loaded game: the current window hidden with its cursor at the
    // origin, no quotation open, nothing being typed.
    void ResetCurrentWindow();

    // --- Read records and voice lines (cvon) ----------------------------------
    // Records how far the current script section has been read.
    void UpdateReadMark() override;
    // The text at the script's position has not been read before.
    bool AtUnreadText() override;
    // The voice the next backlog entry replays (CP932).
    void SetVoiceName(std::string_view name) override { m_voiceName = name; }
    int TextSpeed() const override { return m_settings.textSpeed; }
    bool SkipReadOnly() const override { return m_settings.skipReadOnly; }

    // --- State ---------------------------------------------------------------
    WindowTable& Windows() { return m_windows; }
    const WindowTable& Windows() const { return m_windows; }
    PageText& Page() { return m_page; }
    const PageText& Page() const { return m_page; }
    std::string& NameLabel() { return m_nameLabel; }
    const std::string& NameLabel() const { return m_nameLabel; }
    // The voice of the last cvon, kept with each backlog entry.
    std::string& VoiceName() { return m_voiceName; }
    int QuoteDepth() const { return m_quoteDepth; }
    bool RedrawOnNextText() const { return m_redrawOnNextText; }
    void SetRedrawOnNextText(bool on) { m_redrawOnNextText = on; }
    uint64_t PromptPhase() const { return m_promptPhase; }
    // When the automatic advance may move on from this line: from the time
    // the line began, by the auto timings as they are now (a change made
    // meanwhile counts at once); 0 before any line.
    uint64_t AutoDeadline() const;
    // The text run being typed (its name prefix taken off) and the typing
    // cursor in it: what a saved game keeps of the line.
    const std::string& LineText() const { return m_line; }
    size_t TypePosition() const { return m_typePos; }
    // A loaded game: the text run comes back with its cursor; when text is
    // left after the cursor, the next click types on from there. The page
    // (restored first) sets the automatic advance's deadline.
    void RestoreLine(std::string_view text, size_t typePosition);
    // The line being typed still has text after its last prompt.
    bool LineTextRemains() const { return !m_lineDone && m_typePos < m_line.size(); }
    // The line typed so far ended at its page prompt, which took the text
    // action off the queue and added nothing after it to the page.
    bool LineEndedAtPagePrompt() const;
    const TextSettings& Settings() const { return m_settings; }

private:
    // The current window's typing action at the head of the queue.
    void QueueTyping();
    // The automatic advance's deadline for a text of `characterCount`
    // characters, from now.
    void SetAutoDeadline(int64_t characterCount);

    // Typing (StoryWindowsTyping.cpp).
    MessageWindow* TypingWindow();
    bool UnitIsDue();
    bool FastMode() const;
    bool ClickWaitsAllowed() const;
    void TypeUnit(MessageWindow& window, Rect& dirty);
    void TypeCharacter(MessageWindow& window, const TextUnit& unit, Rect& dirty);
    void TypeVoice(MessageWindow& window, const TextUnit& unit);
    void EndOfText(MessageWindow& window);
    void PagePrompt(MessageWindow& window);
    void LinePrompt(MessageWindow& window);
    void InlineBreak();
    void DrawPendingName(MessageWindow& window);
    void CopyToPage(size_t end, std::string_view suffix = {});
    void StopSkippingAtUnreadText();
    Rect TextRegion(const MessageWindow& window) const;

    // Drawing (StoryWindowsDrawing.cpp).
    void DrawGlyphAt(std::string_view character, int x, int y);
    void AdvanceCursor(MessageWindow& window, std::string_view rest);
    void DrawTextBox(const MessageWindow& window, CBuffer& destination, const Rect& clip);
    void DrawButton(const MessageWindow& window, const WindowButton& button, CBuffer& destination);
    void DrawPromptIcon(const MessageWindow& window, const Picture& icon, int cell);
    const Picture* WaitingPromptIcon(const MessageWindow& window) const;

    // Commands (WindowCommands.cpp, WindowFade.cpp).
    void CreateWindows(int count);
    void SetProperty(MessageWindow& window, int sub, const script::ArgumentBuffers& args, bool emptyNameFrees);
    void LoadFrame(MessageWindow& window, std::string_view name, int x, int y, bool emptyFrees);
    void AddButton(MessageWindow& window, const script::ArgumentBuffers& args);
    void FadeWindow(MessageWindow& window, bool show, int duration);
    void SetSaveLoad(bool enabled);

    EngineState& m_state;
    const TextSettings& m_settings;
    IEngineHost& m_engine;
    ITextHost& m_scene;
    IPictureSource& m_pictures;
    StoryScript m_script;
    script::ScriptMessages& m_messages;
    CAntiFont& m_glyphs;
    WindowLayers m_layers;

    WindowTable m_windows;
    PageText m_page;
    std::string m_nameLabel;
    // The speaker whose name was put on the page shown. NameLabel empties
    // when the quotation closes, while the name stays on the plate until
    // the page is cleared; a redraw of the page draws it again.
    std::string m_pageSpeaker;
    std::string m_voiceName;
    int m_quoteDepth = 0;
    bool m_redrawOnNextText = false;
    uint64_t m_promptPhase = 0;
    // The line the automatic advance times: when it began, its characters.
    uint64_t m_autoStart = 0;
    int64_t m_autoCharacters = 0;
    bool m_autoTimed = false;

    // The line being typed: its text without the name prefix, the typing
    // cursor, and the copy point up to which it is already in the page text.
    std::string m_line;
    size_t m_typePos = 0;
    size_t m_copyPos = 0;
    bool m_lineDone = true;
    bool m_namePending = false;
    uint64_t m_lastUnitMs = 0;

    // The "before" image of a window fade, and the fade in progress.
    CBuffer m_fadeBefore;
    bool m_fading = false;
};

} // namespace zav::scene
