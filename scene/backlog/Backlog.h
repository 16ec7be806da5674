// The backlog: every text line of the story as it was typed, kept so that
// the player can page back through what was read and replay its voices.
// Entries are laid out on backlog pages at the moment they are added: an
// entry that no longer fits starts a new page, and the page boundaries are
// the entries whose text ends with a page escape ("\f"). The newest entries
// may form an unfinished page, which the backlog does not show yet.
#pragma once

#include "platform/Geometry.h"
#include "scene/windows/MessageWindow.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav::scene {

// Longest voice name kept with an entry, in bytes.
inline constexpr size_t kBacklogVoiceMax = 31;
// The play mode whose entries follow one another without blank lines and
// whose pages follow the story's page breaks.
inline constexpr int32_t kPlayModeNovel = 2;
// Outside the novel play mode the page fill keeps two blank lines after
// each entry.
inline constexpr int kBlankLinesAfterEntry = 2;

struct BacklogEntry {
    uint64_t serial = 0; // the running number the entry was added under, from 1
    Rect rect;           // where its text lies on its page, relative to the backlog window
    int32_t playMode = 0;
    std::string voice;   // the voice file of the line; empty = no voice
    std::string text;    // the raw line: escapes and an optional leading "[name]"
};

// The backlog window's text area with the engine's extra spacing.
struct BacklogLayout {
    int originX = 0;
    int originY = 0;
    int charWidth = 0;
    int lineHeight = 0;
    int charsPerLine = 0;
    int lines = 0;
    int charSpacing = 0;
    int lineSpacing = 0;

    static BacklogLayout Of(const MessageWindow& window, int charSpacing, int lineSpacing);
    int LinePitch() const { return lineHeight + lineSpacing; }
    int CharPitch() const { return charWidth + charSpacing; }
};

// A leading "[name]" of a text line split off: the name, and the text after
// the closing bracket. Without a complete bracket the whole text is the body.
struct SpeakerSplit {
    std::string_view name;
    std::string_view body;
    bool hasName = false;
};
SpeakerSplit SplitSpeaker(std::string_view text);

// How an entry's text falls on a page, following the window's wrapping
// rules with no line limit: the lines its text touches, and the lines the
// page drawing moves down past it (the blank lines after it included).
struct EntryMeasure {
    int textLines = 0;
    int advance = 0;
};
EntryMeasure MeasureBacklogText(std::string_view text, int32_t playMode, const BacklogLayout& layout);

// The longest start of `text` whose characters, drawn from column 0, stay
// on the first `maxLines` lines; cuts fall on character boundaries.
std::string_view FitLines(std::string_view text, int maxLines, const BacklogLayout& layout);

// Whether the text's last unit is the page escape "\f" (either case), or
// the inline break "\i".
bool EndsWithPageBreak(std::string_view text);
bool EndsWithInlineBreak(std::string_view text);

// Where the backlog stood at a moment of the story: rewinding to it drops
// the entries added since and undoes what adding them did to the entry
// before them (the page break added or taken off its text).
struct BacklogMark {
    size_t count = 0;
    uint64_t counter = 0;
    int linesUsed = 0;
    int nextLine = 0;
    // The newest entry then: its running number and its text.
    uint64_t lastSerial = 0;
    std::string lastText;
};

// The pages the backlog may show: the complete ones, or also the page
// still being filled (while a selection menu waits, its question is there).
enum class PageSet { Complete, WithFilling };

class Backlog {
public:
    // Adds one entry for a text line that starts now, laying it out on the
    // current page or starting a new one. `voice` is cut to the voice
    // field's size on a character boundary.
    void Append(std::string_view text, int32_t playMode, std::string_view voice, const BacklogLayout& layout);
    // clrbacklog: every entry goes; the page being filled starts afresh.
    void Clear();
    BacklogMark Mark() const;
    // Back to `mark`; false, and nothing changed, when entries it had have
    // gone since (clrbacklog).
    bool Rewind(const BacklogMark& mark);

    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const BacklogEntry& At(size_t index) const { return m_entries[index]; }
    const std::vector<BacklogEntry>& Entries() const { return m_entries; }
    // How many entries were ever added (clrbacklog does not reset it): the
    // running number of the newest.
    uint64_t Added() const { return m_counter; }
    // Lines the page fill has used so far on the page being filled.
    int LinesUsed() const { return m_linesUsed; }

    // Pages are named by their first entry. A page ends with the first
    // entry from its start that ends with "\f"; the newest entries after
    // the last such entry form the page still being filled, which counts
    // only when `pages` says so.
    std::optional<size_t> NewestPage(PageSet pages = PageSet::Complete) const;
    std::optional<size_t> OldestPage(PageSet pages = PageSet::Complete) const;
    // The page before or after the one starting at `first`; nullopt at the
    // oldest, or at the newest page of `pages`.
    std::optional<size_t> PreviousPage(size_t first) const;
    std::optional<size_t> NextPage(size_t first, PageSet pages = PageSet::Complete) const;
    // The entry that closes the page starting at `first` (the last entry
    // when the page is unfinished).
    size_t PageLast(size_t first) const;

private:
    std::vector<BacklogEntry> m_entries;
    int m_linesUsed = 0;
    int m_nextLine = 0; // the line the page drawing puts the next entry on
    uint64_t m_counter = 0;
};

} // namespace zav::scene
