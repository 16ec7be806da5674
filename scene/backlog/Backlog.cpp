#include "scene/backlog/Backlog.h"

#include "base/Cp932.h"
#include "scene/windows/TextLayout.h"
#include "scene/windows/TextUnit.h"

#include <limits>

namespace zav::scene {

namespace {

// "【" and "】": a speaker's name takes a line of its own on a backlog page.
constexpr std::string_view kNameOpen = "\x81\x79";
constexpr std::string_view kNameClose = "\x81\x7A";

// Follows the cursor as a whole-text drawing moves it (the window's wrapping
// rules), with no line limit: an entry longer than a page keeps counting.
class LineWalker {
public:
    explicit LineWalker(const BacklogLayout& layout) : m_layout(layout) {}

    // Walks `text` and returns how many of its bytes are walked before the
    // first drawn unit that would fall on line `lineLimit` or later.
    size_t Walk(std::string_view text, int lineLimit = std::numeric_limits<int>::max())
    {
        return WalkTextLayout(
            text, m_layout.charsPerLine, m_column, [&](std::string_view, size_t) { return m_line < lineLimit; },
            [&] { ++m_line; });
    }

    void NewLine()
    {
        m_column = 0;
        ++m_line;
    }
    int Line() const { return m_line; }
    int Column() const { return m_column; }

private:
    const BacklogLayout& m_layout;
    int m_line = 0;
    int m_column = 0;
};

// Kind and start of the text's last typed unit.
struct LastUnit {
    UnitKind kind = UnitKind::End;
    size_t start = 0;
};

LastUnit LastUnitOf(std::string_view text)
{
    LastUnit last;
    size_t pos = 0;
    while (pos < text.size()) {
        const TextUnit unit = ReadTypedUnit(text.substr(pos));
        if (unit.kind == UnitKind::End)
            break;
        last = {unit.kind, pos};
        pos += unit.length;
    }
    return last;
}

} // namespace

BacklogLayout BacklogLayout::Of(const MessageWindow& window, int charSpacing, int lineSpacing)
{
    BacklogLayout layout;
    layout.originX = window.originX;
    layout.originY = window.originY;
    layout.charWidth = window.charWidth;
    layout.lineHeight = window.lineHeight;
    layout.charsPerLine = window.charsPerLine;
    layout.lines = window.lines;
    layout.charSpacing = charSpacing;
    layout.lineSpacing = lineSpacing;
    return layout;
}

SpeakerSplit SplitSpeaker(std::string_view text)
{
    if (text.empty() || text[0] != '[')
        return {{}, text, false};
    // The closing bracket is a single-byte character, never the trail byte
    // of a two-byte one.
    for (size_t pos = 1; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        if (text[pos] == ']')
            return {text.substr(1, pos - 1), text.substr(pos + 1), true};
    }
    return {{}, text, false};
}

bool EndsWithPageBreak(std::string_view text)
{
    return LastUnitOf(text).kind == UnitKind::PagePrompt;
}

bool EndsWithInlineBreak(std::string_view text)
{
    return LastUnitOf(text).kind == UnitKind::InlineBreak;
}

EntryMeasure MeasureBacklogText(std::string_view text, int32_t playMode, const BacklogLayout& layout)
{
    LineWalker walker(layout);
    const SpeakerSplit split = SplitSpeaker(text);
    if (split.hasName) {
        std::string name(kNameOpen);
        name += split.name;
        name += kNameClose;
        walker.Walk(name);
        if (walker.Column() > 0)
            walker.NewLine();
    }
    walker.Walk(split.body);

    EntryMeasure measure;
    measure.textLines = walker.Line() + (walker.Column() > 0 ? 1 : 0);
    // The page drawing moves two lines down after each entry outside the
    // novel play mode; in it, only an unfinished last line is ended, unless
    // the story goes on in it after an inline break.
    measure.advance = walker.Line();
    if (playMode != kPlayModeNovel)
        measure.advance += 2;
    else if (walker.Column() > 0 && !EndsWithInlineBreak(text))
        ++measure.advance;
    return measure;
}

std::string_view FitLines(std::string_view text, int maxLines, const BacklogLayout& layout)
{
    if (maxLines <= 0)
        return {};
    LineWalker walker(layout);
    return text.substr(0, walker.Walk(text, maxLines));
}

void Backlog::Append(std::string_view text, int32_t playMode, std::string_view voice, const BacklogLayout& layout)
{
    const EntryMeasure measure = MeasureBacklogText(text, playMode, layout);
    BacklogEntry* previous = m_entries.empty() ? nullptr : &m_entries.back();

    // Outside the novel play mode an entry takes its text lines and two
    // blank lines in the page fill, and still fits while all but the last
    // of them do; in it, only the lines the page drawing moves down.
    const bool novel = playMode == kPlayModeNovel;
    const int span = novel ? measure.advance : measure.textLines + kBlankLinesAfterEntry;
    const int needed = novel ? measure.textLines : span - 1;
    // A change of play mode always starts a new page; otherwise an entry
    // starts one when it would run past the page's last line.
    const bool modeChanged = previous && previous->playMode != playMode;
    const bool newPage = modeChanged || (m_linesUsed > 0 && m_linesUsed + needed > layout.lines);

    int topLine = 0;
    if (newPage) {
        if (previous && !EndsWithPageBreak(previous->text))
            previous->text += "\\f";
        m_linesUsed = span;
        m_nextLine = measure.advance;
    } else {
        topLine = m_nextLine;
        m_linesUsed += span;
        m_nextLine += measure.advance;
        // Outside the novel play mode, backlog pages are made by space, not
        // by the story's page breaks.
        if (previous && !novel && EndsWithPageBreak(previous->text))
            previous->text.erase(LastUnitOf(previous->text).start);
    }

    BacklogEntry entry;
    entry.serial = ++m_counter;
    entry.playMode = playMode;
    entry.voice = std::string(cp932::CutAtBoundary(voice, kBacklogVoiceMax));
    entry.text = std::string(text);
    // The rectangle is where the page drawing puts the text.
    const int top = layout.originY + topLine * layout.LinePitch();
    entry.rect = {layout.originX, top, layout.originX + layout.CharPitch() * layout.charsPerLine,
                  top + measure.textLines * layout.LinePitch()};
    // In the novel play mode the story's page break ends the backlog page.
    if (novel && EndsWithPageBreak(entry.text)) {
        m_linesUsed = 0;
        m_nextLine = 0;
    }
    m_entries.push_back(std::move(entry));
}

void Backlog::Clear()
{
    m_entries.clear();
    m_linesUsed = 0;
    m_nextLine = 0;
}

BacklogMark Backlog::Mark() const
{
    BacklogMark mark{m_entries.size(), m_counter, m_linesUsed, m_nextLine, 0, {}};
    if (!m_entries.empty()) {
        mark.lastSerial = m_entries.back().serial;
        mark.lastText = m_entries.back().text;
    }
    return mark;
}

bool Backlog::Rewind(const BacklogMark& mark)
{
    if (mark.count > m_entries.size() || (mark.count > 0 && m_entries[mark.count - 1].serial != mark.lastSerial))
        return false;
    m_entries.resize(mark.count);
    if (!m_entries.empty())
        m_entries.back().text = mark.lastText;
    m_counter = mark.counter;
    m_linesUsed = mark.linesUsed;
    m_nextLine = mark.nextLine;
    return true;
}

std::optional<size_t> Backlog::NewestPage(PageSet pages) const
{
    if (m_entries.empty())
        return std::nullopt;
    size_t last = m_entries.size();
    if (pages == PageSet::Complete) {
        while (last > 0 && !EndsWithPageBreak(m_entries[last - 1].text))
            --last;
        if (last == 0)
            return std::nullopt;
    }
    // `last - 1` closes the newest page; it starts after the page break
    // before it.
    size_t first = last - 1;
    while (first > 0 && !EndsWithPageBreak(m_entries[first - 1].text))
        --first;
    return first;
}

std::optional<size_t> Backlog::OldestPage(PageSet pages) const
{
    if (!NewestPage(pages))
        return std::nullopt;
    return 0;
}

std::optional<size_t> Backlog::PreviousPage(size_t first) const
{
    if (first == 0 || first > m_entries.size())
        return std::nullopt;
    size_t start = first - 1;
    while (start > 0 && !EndsWithPageBreak(m_entries[start - 1].text))
        --start;
    return start;
}

std::optional<size_t> Backlog::NextPage(size_t first, PageSet pages) const
{
    if (first >= m_entries.size())
        return std::nullopt;
    const size_t next = PageLast(first) + 1;
    if (next >= m_entries.size())
        return std::nullopt;
    if (pages == PageSet::WithFilling)
        return next;
    for (size_t i = next; i < m_entries.size(); ++i) {
        if (EndsWithPageBreak(m_entries[i].text))
            return next;
    }
    return std::nullopt;
}

size_t Backlog::PageLast(size_t first) const
{
    for (size_t i = first; i < m_entries.size(); ++i) {
        if (EndsWithPageBreak(m_entries[i].text))
            return i;
    }
    return m_entries.empty() ? 0 : m_entries.size() - 1;
}

} // namespace zav::scene
