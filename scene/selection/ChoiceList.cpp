#include "scene/selection/ChoiceList.h"

#include "base/Cp932.h"
#include "scene/windows/TextLayout.h"
#include "scene/windows/MessageWindow.h"

#include <algorithm>

namespace zav::scene {

namespace {

// The texts of a selection line as written, before any limit on their
// number is applied.
struct ReadChoices {
    std::array<std::string, kMaxChoices + 1> texts;
    int count = 0;
    bool overflow = false; // text follows a sixteenth choice
};

// Copies one choice text, from `pos` up to the next "/" or the line end.
void ReadChoiceText(std::string_view line, size_t& pos, std::string& text)
{
    while (pos < line.size() && line[pos] != '/') {
        const size_t length = cp932::CharLength(line, pos);
        if (length == 2 && text.size() + 2 <= kMaxChoiceText)
            text.append(line.substr(pos, 2));
        pos += length;
    }
}

ReadChoices ReadLine(std::string_view line)
{
    ReadChoices read;
    size_t pos = !line.empty() && line[0] == '/' ? 1 : 0;
    for (;;) {
        if (read.count > kMaxChoices) {
            read.overflow = true;
            return read;
        }
        std::string& text = read.texts[static_cast<size_t>(read.count++)];
        ReadChoiceText(line, pos, text);
        if (pos >= line.size()) {
            // Without the closing "//" the menu holds what was read; a
            // separator right before the end starts no choice.
            if (text.empty())
                --read.count;
            return read;
        }
        if (pos + 1 < line.size() && line[pos + 1] == '/')
            return read; // "//" closes the menu
        ++pos;
    }
}

} // namespace

Rect Choice::ScreenRect(const MessageWindow& window) const
{
    return Rect::FromSize(window.x + x, window.y + y, width, height);
}

std::vector<ChoiceCell> ChoiceCells(std::string_view text, int charsPerLine)
{
    std::vector<ChoiceCell> cells;
    int line = 0;
    int column = 0;
    WalkTextLayout(
        text, charsPerLine, column,
        [&](std::string_view character, size_t) {
            cells.push_back({character, line, column});
            return true;
        },
        [&] { ++line; });
    return cells;
}

ChoiceExtent MeasureChoice(std::string_view text, int charsPerLine)
{
    ChoiceExtent extent{1, 1};
    for (const ChoiceCell& cell : ChoiceCells(text, charsPerLine)) {
        extent.lines = cell.line + 1;
        extent.columns = std::max(extent.columns, cell.column + 1);
    }
    return extent;
}

ChoiceParse ChoiceList::Parse(std::string_view line, const ChoiceLayout& layout)
{
    m_count = 0;
    ReadChoices read = ReadLine(line);
    if (read.overflow || read.count > kMaxChoices)
        return ChoiceParse::TooMany;
    if (read.count == 0)
        return ChoiceParse::Empty;

    // One column from the cursor; a choice of several lines pushes the
    // ones below it down.
    int y = layout.start.y;
    for (int i = 0; i < kMaxChoices; ++i) {
        Choice& choice = m_choices[static_cast<size_t>(i)];
        choice = Choice{};
        if (i >= read.count)
            continue;
        choice.text = std::move(read.texts[static_cast<size_t>(i)]);
        choice.x = layout.start.x;
        choice.y = y;
        // A whole line wide, and wider where punctuation hangs past the
        // margin, so that the rectangle holds every character drawn.
        const ChoiceExtent extent = MeasureChoice(choice.text, layout.charsPerLine);
        choice.width = layout.charPitch * std::max(layout.charsPerLine, extent.columns);
        choice.height = layout.linePitch * extent.lines;
        y += choice.height;
    }
    m_count = read.count;
    return ChoiceParse::Open;
}

void ChoiceList::Restore(std::span<const Choice> choices)
{
    m_count = static_cast<int>(std::min(choices.size(), static_cast<size_t>(kMaxChoices)));
    for (int i = 0; i < kMaxChoices; ++i) {
        Choice& choice = m_choices[static_cast<size_t>(i)];
        choice = i < m_count ? choices[static_cast<size_t>(i)] : Choice{};
        choice.text = std::string(cp932::CutAtBoundary(choice.text, kMaxChoiceText));
    }
}

} // namespace zav::scene
