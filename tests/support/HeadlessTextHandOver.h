// The text hand-over without message windows: each text line is typed at
// once and the script then waits where the typed text would have stopped
// (the page prompt at a "\f", else the line prompt; no wait in the skip
// modes or after an inline break), so scripts run end to end without a
// screen. Backlog, page text and speaker name are kept for inspection. It
// takes the part of all three text receivers, for the interpreter's tests,
// benchmarks and fuzz target.
#pragma once

#include "base/Cp932.h"
#include "script/EngineState.h"
#include "script/TextReceivers.h"

#include <string>
#include <vector>

namespace zav::test {

class HeadlessTextHandOver final : public script::IWindowText, public script::IBacklogText,
                                   public script::ISelectionText {
public:
    explicit HeadlessTextHandOver(EngineState& state) : m_state(state) {}

    void AppendBacklog(std::string_view text) override { m_backlog.emplace_back(text); }
    void BeginText(std::string_view text, int charCount) override;
    void OpenSelection(std::string_view line) override;
    bool BeginNameLabel() override { return true; }
    void EndNameLabel(std::string_view speaker) override { m_nameLabel = speaker; }
    // No window geometry is kept here.
    void CountLineBreak() override {}
    bool CanBreakPageLine() const override { return !m_pageText.empty(); }
    void BreakPageLine() override { m_pageText += "\\n"; }
    void ClearBacklog() override { m_backlog.clear(); }
    void ClearPageText() override { m_pageText.clear(); }
    // The three receivers, all of them this one.
    script::TextReceivers Receivers() { return {*this, *this, *this}; }

    // What a click at a wait does here: a prompt or a pause is released; a
    // page prompt also empties the page and the speaker name.
    void Advance();

    const std::vector<std::string>& Backlog() const { return m_backlog; }
    const std::string& PageText() const { return m_pageText; }
    const std::string& NameLabel() const { return m_nameLabel; }
    const std::string& LastText() const { return m_lastText; }
    const std::string& LastSelection() const { return m_lastSelection; }

private:
    EngineState& m_state;
    std::vector<std::string> m_backlog;
    std::string m_pageText;
    std::string m_nameLabel;
    std::string m_lastText;
    std::string m_lastSelection;
};

namespace headless {

// The position of an escape ("\" or "@" and `letter` in either case), or npos.
inline size_t FindEscape(std::string_view text, char letter)
{
    const char upper = static_cast<char>(letter - 'a' + 'A');
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (cp932::IsLeadByte(text[i])) {
            ++i; // the trail byte of a two-byte character is no escape
            continue;
        }
        if ((text[i] == '\\' || text[i] == '@') && (text[i + 1] == letter || text[i + 1] == upper))
            return i;
    }
    return std::string_view::npos;
}

} // namespace headless

inline void HeadlessTextHandOver::BeginText(std::string_view text, int)
{
    m_lastText = text;
    Action head;
    head.type = ACT_TEXT;
    m_state.actionQueue.SetHead(head);

    const bool skipping = Skipping(m_state);
    const size_t pageEnd = headless::FindEscape(text, 'f');
    const size_t inlineBreak = headless::FindEscape(text, 'i');
    if (inlineBreak != std::string_view::npos && inlineBreak < pageEnd) {
        m_pageText.append(text.substr(0, inlineBreak));
        m_state.actionQueue.Pop();
        m_state.waitState = PND_NONE;
    } else if (pageEnd != std::string_view::npos) {
        m_pageText.append(text.substr(0, pageEnd + 2));
        m_state.actionQueue.Pop();
        if (skipping)
            m_pageText.clear();
        m_state.waitState = skipping ? PND_NONE : PND_FPROMPT;
    } else {
        m_pageText.append(text).append("\\n");
        m_state.waitState = skipping ? PND_NONE : PND_PPROMPT;
    }
    if (m_state.waitState == PND_NONE)
        m_state.runScriptFlag = 0;
}

inline void HeadlessTextHandOver::OpenSelection(std::string_view line)
{
    m_lastSelection = line;
    m_state.waitState = PND_SLCT;
}

inline void HeadlessTextHandOver::Advance()
{
    switch (m_state.waitState) {
    case PND_FPROMPT:
        m_pageText.clear();
        m_nameLabel.clear();
        m_state.waitState = PND_NONE;
        break;
    case PND_PPROMPT:
    case PND_PAUSE:
        m_state.waitState = PND_NONE;
        break;
    default:
        break;
    }
}

} // namespace zav::test
