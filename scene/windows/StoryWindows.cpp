/*
 * Sets up story text for typing in the current window and keeps what is needed to draw the page
 * again. BeginText stores the line, puts a text action at the head of the queue and starts the
 * typing wait; answering a prompt renews or ends that wait, and turning the page empties window
 * and page together. After a load, RestoreLine rebuilds the typing state and RedrawRestoredPage
 * lays out the restored text. The line, the page, the speaker and the cursor are shared by these
 * steps, so a reset has to clear them together.
 */
#include "scene/windows/StoryWindows.h"

#include "base/Cp932.h"
#include "scene/backlog/Backlog.h"
#include "scene/windows/LineBreak.h"

#include <algorithm>

namespace zav::scene {

namespace {

constexpr std::string_view kNoTextWindow = "テキストを表示するカレントウィンドウが設定されていません。";

// The length of a leading "[name]" (up to and including "]", or the whole
// text when it is not closed); 0 when the text does not start with "[".
size_t NamePrefixLength(std::string_view text)
{
    if (text.empty() || text[0] != '[')
        return 0;
    // Steps by whole characters because the second byte of a two-byte character can have the value
    // of "]". For "[ab]xy" the result is 4, which leaves "xy".
    for (size_t i = 1; i < text.size(); i += cp932::CharLength(text, i)) {
        if (text[i] == ']')
            return i + 1;
    }
    return text.size();
}

} // namespace

StoryWindows::StoryWindows(EngineState& state, const TextSettings& settings, IEngineHost& engine, ITextHost& scene,
                           IPictureSource& pictures, StoryScript script, script::ScriptMessages& messages,
                           CAntiFont& glyphs, WindowLayers layers)
    : m_state(state), m_settings(settings), m_engine(engine), m_scene(scene), m_pictures(pictures), m_script(script),
      m_messages(messages), m_glyphs(glyphs), m_layers(layers)
{
}

void StoryWindows::UpdateReadMark()
{
    m_script.readRecords.MarkRead(m_script.interpreter.Position());
}

bool StoryWindows::AtUnreadText()
{
    const script::ScriptPosition position = m_script.interpreter.Position();
    return m_script.readRecords.ReadMark(position) <= position.line;
}

void StoryWindows::SetSaveLoad(bool enabled)
{
    // Only play mode 0 lets the text flow switch saving and loading.
    if (m_state.playMode == 0)
        m_engine.SetSaveLoadEnabled(enabled);
}

void StoryWindows::BeginText(std::string_view text, int characterCount)
{
    MessageWindow* window = m_windows.Current();
    if (!window) {
        m_messages.Debug(kNoTextWindow);
        return;
    }
    MessageWindow& w = *window;
    if (w.state == kWindowHidden)
        w.state = kWindowHiddenByPlayer; // the first typed unit shows it

    const size_t prefix = NamePrefixLength(text);
    m_line.assign(text.substr(prefix));
    m_typePos = 0;
    m_copyPos = 0;
    m_lineDone = false;
    // The bracketed text is only cut off here. The name to draw comes from m_nameLabel, so a
    // prefix without a label leaves nothing pending.
    m_namePending = prefix > 0 && !m_nameLabel.empty();

    w.column = 0;
    w.line = 0;
    if (m_redrawOnNextText) {
        // The page goes on after an inline break: the window is drawn again
        // with its name and the page so far, and typing continues after it.
        RedrawPage(w);
        // RedrawPage has already drawn the label, so it must not stay pending for the typing that
        // follows.
        m_namePending = false;
        MarkDirty(w.Bounds());
        w.state = kWindowShown;
    }

    // The flag holds for one text line only. It is cleared after the test above, and
    // CanBreakPageLine refuses a break while it is set.
    m_redrawOnNextText = false;
    SetSaveLoad(false);
    QueueTyping();
    m_state.BeginWait(PND_TYPING);
    SetAutoDeadline(characterCount);
}

void StoryWindows::QueueTyping()
{
    Action textAction;
    textAction.type = ACT_TEXT;
    textAction.params[0] = m_windows.CurrentIndex();
    m_state.actionQueue.SetHead(textAction);
}

void StoryWindows::SetAutoDeadline(int64_t characterCount)
{
    m_autoStart = m_engine.NowMs();
    m_autoCharacters = std::max<int64_t>(characterCount, 0);
    m_autoTimed = true;
}

uint64_t StoryWindows::AutoDeadline() const
{
    // Worked out at each call from the stored start and count, so changed settings also apply to a
    // line already shown. A result of 0 means that no timing is running.
    if (!m_autoTimed)
        return 0;
    const int64_t perCharacters =
        static_cast<int64_t>(m_settings.autoCharMs) * m_autoCharacters + m_settings.autoBaseSeconds * 1000LL;
    const int64_t minimum = m_settings.autoMinSeconds * 1000LL;
    // The longer time wins: 20 characters at 50 ms plus a base of 1 s give 2000 ms, but a minimum
    // of 3 s makes it 3000. The 0 keeps negative settings from wrapping round in the unsigned
    // cast.
    return m_autoStart + static_cast<uint64_t>(std::max<int64_t>({perCharacters, minimum, 0}));
}

void StoryWindows::RedrawPage(MessageWindow& w)
{
    DrawWindow(w, m_layers.scene, m_layers.display);
    w.CursorToOrigin();
    // The label is emptied when the quotation closes, so the page remembers its last speaker and
    // can still show the name in later redraws.
    if (!m_nameLabel.empty())
        m_pageSpeaker = m_nameLabel;
    // The name takes a row of its own: the text starts one line pitch lower, yet its line count
    // begins at 0.
    if (!m_pageSpeaker.empty()) {
        DrawName(m_pageSpeaker, w, true, Loaded(w.frame));
        w.cursorX = w.originX;
        w.cursorY += w.LinePitch(m_settings.lineSpacing);
        w.column = 0;
        w.line = 0;
    }
    DrawString(m_page.View(), w);
}

void StoryWindows::RedrawRestoredPage(MessageWindow& w)
{
    // Rebuilds what the current line has added to the page: the part typed so far, plus the
    // two-character line end if it finished without a page prompt.
    std::string run = m_line.substr(0, m_typePos);
    if (m_lineDone && !m_line.empty() && !LineEndedAtPagePrompt())
        run += "\\n";
    const std::string_view page = m_page.View();
    // Finds where the current line begins in the page. If the page is 6 bytes and ends with a run
    // of 2, the split is at 4; if it does not end with the run, everything is drawn in the first
    // part.
    const size_t split = page.ends_with(run) ? page.size() - run.size() : page.size();
    DrawWindow(w, m_layers.scene, m_layers.display);
    w.CursorToOrigin();
    if (!m_nameLabel.empty()) {
        DrawName(m_nameLabel, w, true, Loaded(w.frame));
        w.cursorX = w.originX;
        w.cursorY += w.LinePitch(m_settings.lineSpacing);
    }
    DrawString(page.substr(0, split), w);
    // Typing starts each text run on line 0, column 0 of its own count.
    w.column = 0;
    w.line = 0;
    DrawString(page.substr(split), w);
}

bool StoryWindows::BeginNameLabel()
{
    MessageWindow* window = m_windows.Current();
    if (!window)
        return false;
    if (!window->Shown())
        ShowWindow(*window);
    return true;
}

void StoryWindows::EndNameLabel(std::string_view speaker)
{
    // The label is kept even without a window; only the cursor steps below need one.
    m_nameLabel.assign(speaker);
    MessageWindow* window = m_windows.Current();
    if (!window)
        return;
    window->line = 1;
    window->column = 0;
    window->cursorX = window->originX;
    window->cursorY += window->LinePitch(m_settings.lineSpacing);
}

void StoryWindows::CountLineBreak()
{
    if (MessageWindow* window = m_windows.Current()) {
        // Only the counters change here; the cursor position stays as it is, unlike in
        // BreakPageLine.
        ++window->line;
        window->column = 0;
    }
}

bool StoryWindows::CanBreakPageLine() const
{
    return !m_page.Empty() && !m_redrawOnNextText;
}

void StoryWindows::BreakPageLine()
{
    // Appends a backslash and an "n", not a newline byte, because the page keeps its escapes raw
    // for later redraws.
    m_page.Append("\\n");
    if (MessageWindow* window = m_windows.Current())
        window->EndLine(m_settings.lineSpacing);
}

void StoryWindows::ClearPageText()
{
    // Unlike ClearPage this also works without a window, and it draws nothing, so the old text
    // stays on the screen until something else draws over it.
    m_page.Clear();
    m_pageSpeaker.clear();
    m_copyPos = 0;
    if (MessageWindow* window = m_windows.Current())
        window->CursorToOrigin();
}

void StoryWindows::AnswerLinePrompt()
{
    if (MessageWindow* window = m_windows.Current(); window && window->Shown()) {
        if (const Picture& icon = window->linePrompt; Loaded(icon)) {
            // The icon's cells are square and stacked, so width serves as height too: of an icon
            // 24 wide and 96 high only a 24 by 24 area is restored. The icon's offset is relative
            // to the window, hence the added x and y.
            const Rect rect = Rect::FromSize(window->x + icon.x, window->y + icon.y, icon.width, icon.width);
            RestoreBackground(*window, rect);
            MarkDirty(rect);
        }
    }
    // A prompt in the middle of a line goes back to typing the rest; at its end the wait is over.
    if (LineTextRemains())
        m_state.BeginWait(PND_TYPING);
    else
        m_state.EndWait();
}

void StoryWindows::ClearPage()
{
    MessageWindow* window = m_windows.Current();
    // Without a window the page text and the run flag are left as they are.
    if (!window)
        return;
    window->CursorToOrigin();
    // A window that is not shown gets its cursor reset but is not drawn, since drawing would bring
    // it onto the screen.
    if (window->Shown()) {
        DrawWindow(*window, m_layers.scene, m_layers.display);
        MarkDirty(window->Bounds());
    }
    m_page.Clear();
    m_pageSpeaker.clear();
    m_copyPos = 0;
    m_state.runScriptFlag = 0;
}

void StoryWindows::TurnPage()
{
    ClearPage();
    m_state.ReleaseUnlessBacklog();
}

void StoryWindows::ResetCurrentWindow()
{
    if (MessageWindow* window = m_windows.Current()) {
        window->state = kWindowHidden;
        window->CursorToOrigin();
    }
    // The typing state is cleared even when there is no window. An empty line marked as done
    // leaves nothing to type, while the page text itself is kept.
    m_quoteDepth = 0;
    m_pageSpeaker.clear();
    m_line.clear();
    m_typePos = 0;
    m_copyPos = 0;
    m_lineDone = true;
    m_namePending = false;
}

bool StoryWindows::LineEndedAtPagePrompt() const
{
    // Looks only at the typed part, so a page break further on in the line does not count yet.
    return m_lineDone && EndsWithPageBreak(std::string_view(m_line).substr(0, m_typePos));
}

void StoryWindows::RestoreLine(std::string_view text, size_t typePosition)
{
    m_line.assign(text);
    // An offset past the end is cut to the line's length: 9 in a line of 6 bytes becomes 6, and
    // the line counts as done. A negative saved offset, cast to size_t, ends up there too.
    m_typePos = std::min(typePosition, m_line.size());
    // The restored page already holds the typed part, so copying goes on from the same place and
    // adds nothing twice.
    m_copyPos = m_typePos;
    m_lineDone = m_typePos >= m_line.size();
    m_namePending = false;
    // The run being shown is the head action, as when it was typed, so a
    // click types on from the cursor; a page prompt had ended it.
    if (!m_line.empty() && !LineEndedAtPagePrompt())
        QueueTyping();
    // The automatic advance waits as for the page: two bytes a character.
    SetAutoDeadline(static_cast<int64_t>(m_page.Size() / 2));
}

void StoryWindows::ResetScene()
{
    // Goes through every window, where ResetCurrentWindow hides just one, and also drops the page,
    // the voice name and a pending redraw.
    for (MessageWindow& w : m_windows.All()) {
        w.state = kWindowHidden;
        w.CursorToOrigin();
    }
    m_page.Clear();
    m_pageSpeaker.clear();
    m_quoteDepth = 0;
    m_voiceName.clear();
    m_redrawOnNextText = false;
    // With the timing off AutoDeadline returns 0, so the old line's deadline does not carry over
    // into the next scene.
    m_autoTimed = false;
    m_line.clear();
    m_typePos = 0;
    m_copyPos = 0;
    m_lineDone = true;
    m_namePending = false;
}

} // namespace zav::scene
