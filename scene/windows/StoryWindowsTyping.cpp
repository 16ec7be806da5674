// Typing a text line: one unit per frame at the player's text speed, or the
// rest of the page at once in the fast modes, with the prompts that end it.
#include "scene/windows/LineBreak.h"
#include "scene/windows/StoryWindows.h"
#include "scene/windows/TypingPace.h"

namespace zav::scene {

namespace {

constexpr std::string_view kNoVoicePrefix = "cvコマンドが未使用です。";

} // namespace

// Resolves the window afresh from the head of the action queue, so the result changes as soon as a
// unit pops that action. TypeText relies on this to end its loop.
MessageWindow* StoryWindows::TypingWindow()
{
    const Action& head = m_state.actionQueue.Head();
    if (head.type != ACT_TEXT || !m_windows.Has(head.params[0]))
        return nullptr;
    return &m_windows.At(head.params[0]);
}

bool StoryWindows::FastMode() const
{
    return m_state.textMode == TextMode::WholePage || Skipping(m_state);
}

bool StoryWindows::ClickWaitsAllowed() const
{
    // A text speed of 4 or more is for running through a game unattended.
    return !Skipping(m_state) && m_settings.textSpeed < 4;
}

void StoryWindows::TypeText()
{
    MessageWindow* window = TypingWindow();
    if (!window || m_lineDone)
        return;
    MessageWindow& w = *window;
    if (!w.Shown())
        ShowWindow(w);
    if (!UnitIsDue())
        return;
    Rect dirty = TextRegion(w);
    if (m_state.waitState != PND_PPROMPT) {
        do {
            TypeUnit(w, dirty);
            if (FastMode())
                StopSkippingAtUnreadText();
        } while (FastMode() && !m_lineDone && m_state.waitState != PND_PPROMPT && TypingWindow() == &w);
    }
    MarkDirty(dirty);
}

bool StoryWindows::UnitIsDue()
{
    if (m_state.textMode != TextMode::Normal)
        return true; // NoSkip types one unit per call unpaced; the fast modes do not pace
    if (m_settings.textSpeed >= 3) {
        m_state.textMode = TextMode::WholePage;
        return true;
    }
    const uint64_t now = m_engine.NowMs();
    if (!UnitDue(m_settings.textSpeed, now - m_lastUnitMs))
        return false;
    m_lastUnitMs = now;
    return true;
}

// The frame's offset is relative to the window, so both are added. Without a loaded frame the
// whole window counts as text region.
Rect StoryWindows::TextRegion(const MessageWindow& w) const
{
    if (!Loaded(w.frame))
        return w.Bounds();
    Rect region = Rect::FromSize(w.x + w.frame.x, w.y + w.frame.y, w.frame.width, w.frame.height);
    if (m_state.playMode == 1)
        region = region.Union(Rect::FromSize(w.x + kNamePlate.left, w.y + kNamePlate.top, kNamePlate.Width(),
                                             kNamePlate.Height()));
    return region;
}

void StoryWindows::TypeUnit(MessageWindow& w, Rect& dirty)
{
    // Bytes that draw nothing are passed over within the same call, so they cost no typing step. A
    // backslash before "x", for example, is skipped and the "x" is typed at once.
    TextUnit unit = ReadTypedUnit(std::string_view(m_line).substr(m_typePos));
    while (unit.kind == UnitKind::Skip) {
        m_typePos += unit.length;
        unit = ReadTypedUnit(std::string_view(m_line).substr(m_typePos));
    }
    // Must come before the unit is handled, since drawing the name changes the line on which the
    // text starts. An End unit gets here too, so a line without text still shows its name.
    if (m_namePending)
        DrawPendingName(w);

    // Each handler moves m_typePos past its own unit, except at the end of the text, where nothing
    // is left to pass.
    switch (unit.kind) {
    case UnitKind::End: EndOfText(w); break;
    case UnitKind::Character:
    case UnitKind::PictureGlyph: TypeCharacter(w, unit, dirty); break;
    case UnitKind::Voice: TypeVoice(w, unit); break;
    case UnitKind::PagePrompt: PagePrompt(w); break;
    case UnitKind::NewLine:
        m_typePos += unit.length;
        w.Wrap(m_settings.lineSpacing);
        break;
    case UnitKind::LinePrompt: LinePrompt(w); break;
    case UnitKind::InlineBreak: InlineBreak(); break;
    case UnitKind::Skip: break;
    }
}

void StoryWindows::TypeCharacter(MessageWindow& w, const TextUnit& unit, Rect& dirty)
{
    const std::string_view character = std::string_view(m_line).substr(m_typePos, unit.length);
    DrawGlyph(w, character);
    if (unit.kind == UnitKind::Character && unit.length == 2)
        TrackQuotes(CharCodeAt(character), m_quoteDepth, m_nameLabel);
    // Uses the cursor before AdvanceCursor moves it, so the rectangle covers the cell just drawn.
    dirty = dirty.Union(Rect::FromSize(w.x + w.cursorX, w.y + w.cursorY, w.CharPitch(m_settings.charSpacing),
                                       w.LinePitch(m_settings.lineSpacing)));
    // Moved first, because AdvanceCursor is given the text that follows this character.
    m_typePos += unit.length;
    AdvanceCursor(w, std::string_view(m_line).substr(m_typePos));
}

void StoryWindows::TypeVoice(MessageWindow& w, const TextUnit& unit)
{
    // The string variable `cv` holds the prefix of voice files.
    const script::SymbolEntry* prefix = m_script.interpreter.Variables().Find("cv");
    if (!prefix || prefix->Kind() != script::SymbolKind::String) {
        // The rest of the line is dropped; the line ends here as usual so
        // that the story can go on.
        m_messages.Debug(kNoVoicePrefix);
        m_line.resize(m_typePos);
        EndOfText(w);
        return;
    }
    m_typePos += unit.length;
    const TextMode mode = m_state.textMode;
    if ((mode == TextMode::Normal || mode == TextMode::WholePage) && m_settings.textSpeed < 4)
        m_scene.PlayVoice(prefix->Text() + std::string(unit.voice));
}

// m_copyPos marks how much of the line is already in m_page, so each part is added once. In
// "ab\Pcd", the line prompt copies the first four bytes and the end of the text adds "cd" and a
// line break. The guard keeps the unsigned difference from wrapping when nothing new was typed.
void StoryWindows::CopyToPage(size_t end, std::string_view suffix)
{
    if (end > m_copyPos)
        m_page.Append(std::string_view(m_line).substr(m_copyPos, end - m_copyPos));
    m_page.Append(suffix);
    m_copyPos = end;
}

void StoryWindows::EndOfText(MessageWindow& w)
{
    if (!m_line.empty())
        CopyToPage(m_line.size(), "\\n");
    m_copyPos = 0;
    UpdateReadMark();
    const Point prompt = w.PromptPosition(m_settings.lineSpacing);
    w.linePrompt.x = static_cast<int16_t>(prompt.x);
    w.linePrompt.y = static_cast<int16_t>(prompt.y);
    w.EndLine(m_settings.lineSpacing);
    m_lineDone = true;
    if (ClickWaitsAllowed()) {
        m_state.BeginWait(PND_PPROMPT);
        m_state.textMode = TextMode::Normal;
        m_promptPhase = 0;
        MarkDirty(w.Bounds());
    } else {
        m_state.EndWait();
    }
    m_state.runScriptFlag = 0;
}

void StoryWindows::PagePrompt(MessageWindow& w)
{
    const int32_t windowIndex = m_state.actionQueue.Head().params[0];
    m_state.actionQueue.Pop();
    m_typePos += 2;
    m_lineDone = true;
    m_state.runScriptFlag = 0;
    if (Skipping(m_state)) {
        // The page is cleared by the scene without a click.
        Action clear;
        clear.type = ACT_CLEARPAGE;
        clear.params[0] = windowIndex;
        m_state.actionQueue.SetHead(clear);
        return;
    }
    CopyToPage(m_typePos);
    UpdateReadMark();
    if (!ClickWaitsAllowed()) {
        // No click waits at all: the next page starts at once.
        m_nameLabel.clear();
        ClearPage();
        m_state.EndWait();
        return;
    }
    if (w.pagePromptFollowsText) {
        const Point prompt = w.PromptPosition(m_settings.lineSpacing);
        w.pagePrompt.x = static_cast<int16_t>(prompt.x);
        w.pagePrompt.y = static_cast<int16_t>(prompt.y);
    }
    m_state.BeginWait(PND_FPROMPT);
    SetSaveLoad(true);
    m_promptPhase = 0;
}

void StoryWindows::LinePrompt(MessageWindow& w)
{
    m_typePos += 2;
    const TextMode mode = m_state.textMode;
    if ((mode == TextMode::NoSkip || mode == TextMode::Normal) && m_settings.textSpeed < 4) {
        const Point prompt = w.PromptPosition(m_settings.lineSpacing);
        w.linePrompt.x = static_cast<int16_t>(prompt.x);
        w.linePrompt.y = static_cast<int16_t>(prompt.y);
        m_state.BeginWait(PND_PPROMPT);
        m_promptPhase = 0;
    }
    CopyToPage(m_typePos);
    m_state.runScriptFlag = 0;
}

void StoryWindows::InlineBreak()
{
    CopyToPage(m_typePos);
    m_typePos += 2;
    m_copyPos = 0;
    m_lineDone = true;
    UpdateReadMark();
    m_redrawOnNextText = true;
    m_state.EndWait();
    m_state.actionQueue.Pop();
    m_state.runScriptFlag = 0;
}

void StoryWindows::DrawPendingName(MessageWindow& w)
{
    m_namePending = false;
    m_pageSpeaker = m_nameLabel;
    if (Loaded(w.frame)) {
        // The plate takes back the line EndNameLabel moved down: the text
        // starts on the first line, with the first line's index.
        DrawName(m_nameLabel, w, false, true);
        w.line = 0;
        return;
    }
    // 【name】 goes on the line EndNameLabel kept free, the text below it.
    w.cursorY -= w.LinePitch(m_settings.lineSpacing);
    DrawName(m_nameLabel, w, false, false);
    MarkDirty(w.Bounds());
    w.Wrap(m_settings.lineSpacing);
}

void StoryWindows::StopSkippingAtUnreadText()
{
    if (m_settings.skipReadOnly && Skipping(m_state) && AtUnreadText())
        m_state.textMode = TextMode::Normal;
}

} // namespace zav::scene
