// The choices of a selection menu: the texts of a selection line
// ("/はい/いいえ//"), each laid out as a block of text lines in the current
// message window, one under the other from the window's text cursor. The
// same fifteen records serve every menu.
#pragma once

#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav::scene {

struct MessageWindow;

// A menu holds at most this many choices.
inline constexpr int kMaxChoices = 15;
// Longest choice text in bytes: whole two-byte characters, so that the
// text and its terminator fit the record's 256 bytes.
inline constexpr size_t kMaxChoiceText = 254;

struct Choice {
    // The hit and highlight rectangle, relative to the window.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text; // CP932, two-byte characters only

    // The rectangle on the screen (half-open, as every hit test uses it).
    Rect ScreenRect(const MessageWindow& window) const;
};

// Where a menu is laid out: the window's text cursor and its text metrics
// (advances with the engine's extra spacing included).
struct ChoiceLayout {
    Point start;
    int charPitch = 0;
    int linePitch = 0;
    int charsPerLine = 0;
};

// How the parse of a selection line ended.
enum class ChoiceParse {
    Open,    // the menu has its choices
    TooMany, // more than fifteen: no menu, the script goes on
    Empty,   // no choice at all: no menu
};

// Where each character of a choice text is drawn: its line and column
// within the choice, from the window's wrapping rules (closing punctuation
// hangs past the margin, an opening bracket moves on to the next line).
struct ChoiceCell {
    std::string_view character;
    int line = 0;
    int column = 0;
};
std::vector<ChoiceCell> ChoiceCells(std::string_view text, int charsPerLine);
// The text lines a choice takes and the most characters on one of them
// (at least one of each, also for an empty choice).
struct ChoiceExtent {
    int lines = 1;
    int columns = 1;
    friend bool operator==(const ChoiceExtent&, const ChoiceExtent&) = default;
};
ChoiceExtent MeasureChoice(std::string_view text, int charsPerLine);

class ChoiceList {
public:
    // Reads the choices of a selection line and lays them out. A text is
    // cut at kMaxChoiceText bytes on a character boundary; single-byte
    // characters are dropped (a choice is written in two-byte characters);
    // a line without the closing "//" ends at its end. Any result other than
    // Open leaves the list closed.
    ChoiceParse Parse(std::string_view line, const ChoiceLayout& layout);
    // The choices of a saved game: at most fifteen are taken, each text cut
    // as the parse cuts it; the rectangles are kept as saved.
    void Restore(std::span<const Choice> choices);
    // No menu open any more.
    void Close() { m_count = 0; }

    // 0 while no menu is open.
    int Count() const { return m_count; }
    const Choice& At(int index) const { return m_choices[static_cast<size_t>(index)]; }
    std::span<const Choice> Open() const { return {m_choices.data(), static_cast<size_t>(m_count)}; }

private:
    std::array<Choice, kMaxChoices> m_choices{};
    int m_count = 0;
};

} // namespace zav::scene
