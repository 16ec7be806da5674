// The text hand-over without message windows: each text line is typed at
// once and the script then waits where the typed text would have stopped
// (the page prompt at a "\f", else the line prompt; no wait in the skip
// modes or after an inline break), so scripts run end to end without a
// screen. Backlog, page text and speaker name are kept for inspection.
// The message-window, backlog and selection subsystems replace it.
#pragma once

#include "script/EngineState.h"
#include "script/TextHandOver.h"

#include <string>
#include <vector>

namespace zav::script {

class HeadlessTextHandOver final : public ITextHandOver {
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
    void ClearBacklogAndPage() override;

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

} // namespace zav::script
