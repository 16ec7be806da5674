// Where the interpreter hands a text line's window steps: the message windows
// type the line, take the speaker's name and count its line breaks. The
// scene's message windows implement it.
#pragma once

#include <string_view>

namespace zav::script {

class IWindowText {
public:
    virtual ~IWindowText() = default;

    // Starts typing the assembled text line in the current window;
    // `charCount` is its number of characters (for the auto-advance time).
    // Sets the ActionQueue head to ACT_TEXT and WaitState to PND_TYPING.
    virtual void BeginText(std::string_view text, int charCount) = 0;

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

    // `clrbacklog`'s page part: PageText is emptied and the current window's
    // cursor returns to its origin with line count and column 0.
    virtual void ClearPageText() = 0;
};

} // namespace zav::script
