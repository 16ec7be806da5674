/*
 * Settles a whole text line in one call by appending it to the page text and choosing the wait
 * state at once. Results go back through the shared EngineState: its action queue, wait state and
 * run flag. BeginText or OpenSelection starts a wait, and Advance releases the prompts that
 * BeginText sets.
 */
#include "script/HeadlessTextHandOver.h"

#include "base/Cp932.h"

namespace zav::script {

namespace {

// The position of an escape ("\" or "@" and `letter` in either case), or npos.
size_t FindEscape(std::string_view text, char letter)
{
    const char upper = static_cast<char>(letter - 'a' + 'A');
    // An escape takes two characters, so the scan stops one short of the end and text[i + 1]
    // always exists.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // In CP932 a trail byte can have the same code as a backslash or "@", so both bytes are
        // stepped over together.
        if (cp932::IsLeadByte(text[i])) {
            ++i; // the trail byte of a two-byte character is no escape
            continue;
        }
        if ((text[i] == '\\' || text[i] == '@') && (text[i + 1] == letter || text[i + 1] == upper))
            return i;
    }
    return std::string_view::npos;
}

} // namespace

void HeadlessTextHandOver::BeginText(std::string_view text, int)
{
    m_lastText = text;
    Action head;
    head.type = ACT_TEXT;
    m_state.actionQueue.SetHead(head);

    const bool skipping = m_state.textMode == TextMode::SkipRead || m_state.textMode == TextMode::SkipAll;
    const size_t pageEnd = FindEscape(text, 'f');
    const size_t inlineBreak = FindEscape(text, 'i');
    // Without a page end, pageEnd is npos, the largest size_t, so a lone inline break still passes
    // this comparison.
    if (inlineBreak != std::string_view::npos && inlineBreak < pageEnd) {
        m_pageText.append(text.substr(0, inlineBreak));
        m_state.actionQueue.Pop();
        m_state.waitState = PND_NONE;
    } else if (pageEnd != std::string_view::npos) {
        // The two extra characters keep the escape itself: for "abc\fde" pageEnd is 3 and "abc\f"
        // is appended.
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

void HeadlessTextHandOver::OpenSelection(std::string_view line)
{
    m_lastSelection = line;
    m_state.waitState = PND_SLCT;
}

void HeadlessTextHandOver::ClearBacklogAndPage()
{
    m_backlog.clear();
    m_pageText.clear();
}

void HeadlessTextHandOver::Advance()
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
    // A selection wait stays as it is.
    default:
        break;
    }
}

} // namespace zav::script
