// Where the interpreter hands a text line or a selection line over to the
// scene: the message windows type the text, the backlog keeps it, the
// selection menu lays out the choices. The message-window, backlog and
// selection subsystems implement it; HeadlessTextHandOver stands in until
// they do.
#pragma once

#include <string_view>

namespace zav::script {

class ITextHandOver {
public:
    virtual ~ITextHandOver() = default;

    // Adds one backlog entry holding the text line as assembled (escapes
    // and the bracketed name included).
    virtual void AppendBacklog(std::string_view text) = 0;
    // Starts typing the assembled text line in the current window;
    // `charCount` is its number of characters (for the auto-advance time).
    // Sets the ActionQueue head to ACT_TEXT and WaitState to PND_TYPING.
    virtual void BeginText(std::string_view text, int charCount) = 0;
    // Lays out the choices of a selection line; WaitState becomes PND_SLCT.
    virtual void OpenSelection(std::string_view line) = 0;

    // A name label ("[...]") begins: shows the current window if it is not
    // shown. False when there is no current window.
    virtual bool BeginNameLabel() = 0;
    // The speaker name of the line becomes NameLabel; the current window (if
    // any) moves to its second line: line count 1, column 0, cursor at the
    // text origin x, one line down.
    virtual void EndNameLabel(std::string_view speaker) = 0;
    // A "\n" escape in a text line: the current window's line count goes up
    // by one and its column returns to 0.
    virtual void CountLineBreak() = 0;

    // An empty script line in play mode 2 breaks the page's line when this
    // is true (PageText not empty and RedrawOnNextText clear)...
    virtual bool CanBreakPageLine() const = 0;
    // ...by appending "\n" to PageText and starting a new line in the
    // current window.
    virtual void BreakPageLine() = 0;

    // `clrbacklog`: empties the backlog and PageText and returns the current
    // window's cursor to its origin with line count and column 0.
    virtual void ClearBacklogAndPage() = 0;
};

} // namespace zav::script
