/*
 * Checks the backlog's bookkeeping without drawing anything: how many lines an entry takes, where
 * a page closes, and which rectangle, running number and voice name each entry ends up with.
 * Entries go in through Append with a play mode and a layout, and a page is named by the index of
 * its first entry. An append can also change the entry before it, adding or removing that entry's
 * closing page break, so the checks read earlier entries back after later ones went in. Expected
 * values rest on the shared layout helper, whose columns are 26 pixels wide and whose lines are 34
 * pixels apart.
 */
#include "scene/backlog/Backlog.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

// The backlog works on CP932 bytes, so Japanese literals are converted before they are passed in
// or compared. ASCII escapes and brackets keep their bytes, which is why some are simply appended
// to the result.
std::string Sj(const char* utf8)
{
    return cp932::FromUtf8(utf8);
}

// The caller picks just the grid. The fixed metrics give a column of 24 + 2 = 26 pixels and a line
// pitch of 24 + 10 = 34, and the rectangle checks below are computed from these, so changing one
// here breaks them.
BacklogLayout Layout(int charsPerLine, int lines)
{
    BacklogLayout layout;
    layout.originX = 30;
    layout.originY = 24;
    layout.charWidth = 24;
    layout.lineHeight = 24;
    layout.charsPerLine = charsPerLine;
    layout.lines = lines;
    layout.charSpacing = 2;
    layout.lineSpacing = 10;
    return layout;
}

struct MeasureCase {
    const char* name;
    const char* text; // UTF-8
    int32_t playMode;
    int charsPerLine;
    // Lines the entry itself draws, a speaker's name included.
    int textLines;
    // Lines from this entry's first line to the next entry's first line; 0 means the next entry
    // continues on the same line.
    int advance;
};

TEST(Backlog, EntriesAreMeasuredAsThePageDrawsThem)
{
    // Twelve characters at ten per line wrap to 2 lines, and play mode 1 adds a blank one, so the
    // advance is 3. Four characters at three per line still make 1 line, because the closing full
    // stop may hang past the margin. Empty text draws 0 lines in mode 1 yet advances 2, as much as
    // a one-line entry.
    const MeasureCase cases[] = {
        {"one line and a blank line after it", "あいう", 1, 10, 1, 2},
        {"novel mode keeps no blank lines", "あいう", 2, 10, 1, 1},
        {"a full line wraps", "あいうえおかきくけこさし", 1, 10, 2, 3},
        {"closing punctuation hangs at the margin", "あいう。", 1, 3, 1, 2},
        {"the speaker's name takes a line of its own", "[太郎]あいう", 1, 10, 2, 3},
        {"a new line at the end is not counted twice", "あいう\\N", 2, 10, 1, 1},
        {"an inline break lets the next entry go on", "あい\\i", 2, 10, 1, 0},
        {"escapes draw nothing", "\\Cabc01あ\\Pい\\f", 2, 10, 1, 1},
        {"empty text", "", 1, 10, 0, 2},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EntryMeasure m = MeasureBacklogText(Sj(c.text), c.playMode, Layout(c.charsPerLine, 20));
        EXPECT_EQ(m.textLines, c.textLines);
        EXPECT_EQ(m.advance, c.advance);
    }
}

// A two-byte character must be skipped whole. A plain byte search would take the trail byte of ソ
// followed by "f" for a page break, and would end the name ゾロ in the middle of its first
// character.
TEST(Backlog, EscapesAndBracketsAreFoundOnCharacterBoundaries)
{
    // ソ is 0x83 0x5C and ゾ 0x83 0x5D: their trail bytes are a backslash and
    // a closing bracket.
    EXPECT_FALSE(EndsWithPageBreak(Sj("ソ") + "f"));
    EXPECT_TRUE(EndsWithPageBreak(Sj("ソ") + "\\F"));
    EXPECT_TRUE(EndsWithPageBreak(Sj("あ") + "@f"));
    EXPECT_FALSE(EndsWithPageBreak(Sj("あ") + "\\fい"));
    EXPECT_TRUE(EndsWithInlineBreak(Sj("あ") + "\\i"));
    EXPECT_FALSE(EndsWithInlineBreak(Sj("あ") + "\\I"));

    const std::string text = "[" + Sj("ゾロ") + "]" + Sj("やあ");
    const SpeakerSplit split = SplitSpeaker(text);
    ASSERT_TRUE(split.hasName);
    EXPECT_EQ(split.name, Sj("ゾロ"));
    EXPECT_EQ(split.body, Sj("やあ"));
    // Without a closing bracket there is no name.
    EXPECT_FALSE(SplitSpeaker("[" + Sj("名前")).hasName);
}

TEST(Backlog, PagesFillBySpaceAndCloseWithAPageBreak)
{
    // Nineteen lines: an entry takes its lines and two blank lines, the
    // last of which may fall past the end, so six one-line entries fill a
    // page (18 lines) and the seventh (21) starts the next.
    const BacklogLayout layout = Layout(10, 19);
    Backlog backlog;
    // No page is a different answer from page 0, which is a valid page; one is tested as false,
    // the other compared with 0u.
    EXPECT_FALSE(backlog.NewestPage());
    // Fourteen entries give complete pages 0 to 5 and 6 to 11, with 12 and 13 left on the page
    // being filled.
    for (int i = 0; i < 14; ++i)
        backlog.Append(Sj("あいう"), 1, "", layout);

    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        // The appended texts hold no break. It is put on the last entry of a page when the next
        // entry no longer fits, so entry 6 marks entry 5 and entry 12 marks entry 11.
        EXPECT_EQ(EndsWithPageBreak(backlog.At(i).text), i == 5 || i == 11);
    }
    EXPECT_EQ(backlog.NewestPage(), 6u);
    EXPECT_EQ(backlog.OldestPage(), 0u);
    EXPECT_EQ(backlog.PreviousPage(6), 0u);
    EXPECT_FALSE(backlog.PreviousPage(0));
    EXPECT_EQ(backlog.NextPage(0), 6u);
    EXPECT_FALSE(backlog.NextPage(6)); // 6 is the newest complete page
    EXPECT_EQ(backlog.PageLast(6), 11u);
    // Counts the page being filled: entries 12 and 13 at three lines each, although their
    // rectangles are just two lines apart.
    EXPECT_EQ(backlog.LinesUsed(), 2 * 3);

    // The rectangles lie where the page drawing puts the text: one blank
    // line between one-line entries.
    const int pitch = 34; // line height 24 + line spacing 10
    // The rectangle spans the full ten columns, 30 to 290, not the three characters of the text.
    EXPECT_EQ(backlog.At(6).rect, (Rect{30, 24, 30 + 26 * 10, 24 + pitch}));
    EXPECT_EQ(backlog.At(7).rect.top, 24 + 2 * pitch);
    EXPECT_EQ(backlog.At(11).rect.top, 24 + 10 * pitch);
    EXPECT_EQ(backlog.At(13).serial, 14u);

    backlog.Clear();
    EXPECT_TRUE(backlog.Empty());
    EXPECT_EQ(backlog.LinesUsed(), 0);
}

TEST(Backlog, ThePageBeingFilledIsShownOnlyWhenAsked)
{
    const BacklogLayout layout = Layout(10, 19);
    Backlog backlog;
    backlog.Append(Sj("あ"), 1, "", layout);
    EXPECT_FALSE(backlog.NewestPage());
    EXPECT_EQ(backlog.NewestPage(PageSet::WithFilling), 0u);
    EXPECT_EQ(backlog.OldestPage(PageSet::WithFilling), 0u);
    EXPECT_FALSE(backlog.NextPage(0, PageSet::WithFilling));

    // Entry 6 opens the second page, which completes page 0 and leaves 6 and 7 on the page being
    // filled.
    for (int i = 0; i < 7; ++i)
        backlog.Append(Sj("い"), 1, "", layout);
    EXPECT_EQ(backlog.NewestPage(), 0u);
    EXPECT_EQ(backlog.NewestPage(PageSet::WithFilling), 6u);
    EXPECT_FALSE(backlog.NextPage(0));
    EXPECT_EQ(backlog.NextPage(0, PageSet::WithFilling), 6u);
    EXPECT_EQ(backlog.PageLast(6), 7u);
    EXPECT_FALSE(backlog.NextPage(6, PageSet::WithFilling));
    EXPECT_EQ(backlog.PreviousPage(6), 0u);

    Backlog empty;
    EXPECT_FALSE(empty.NewestPage(PageSet::WithFilling));
}

TEST(Backlog, LongerEntriesTakeTheirLinesInThePageFill)
{
    struct FillCase {
        const char* name;
        const char* text; // UTF-8, each entry the same
        int lines;
        size_t secondPage; // the first entry of the second page
    };
    // With two lines of text an entry counts 2 + 2 = 4. The fifth reaches 20, and 19 without its
    // last blank line, so it still fits 19 lines; the sixth does not. On a five-line grid two
    // one-line entries count 6, or 5 without the last blank.
    const FillCase cases[] = {
        {"a named entry takes its name's line too", "[太郎]あいう", 19, 5},
        {"two lines of text", "あいうえおかきくけこさし", 19, 5},
        {"the last blank line may fall past the grid", "あいう", 5, 2},
        {"an entry larger than the page stands alone", "あいうえおかきくけこさし", 1, 1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BacklogLayout layout = Layout(10, c.lines);
        Backlog backlog;
        for (int i = 0; i < 12; ++i)
            backlog.Append(Sj(c.text), 1, "", layout);
        EXPECT_EQ(backlog.PageLast(0) + 1, c.secondPage);
    }
}

TEST(Backlog, StoryPageBreaksCountOnlyInTheNovelPlayMode)
{
    const BacklogLayout layout = Layout(10, 20);
    Backlog story;
    story.Append(Sj("あ") + "\\f", 1, "", layout);
    story.Append(Sj("い"), 1, "", layout);
    EXPECT_EQ(story.At(0).text, Sj("あ")); // the page goes on: the break is dropped
    EXPECT_FALSE(story.NewestPage());

    Backlog novel;
    novel.Append(Sj("あ") + "\\f", 2, "", layout);
    novel.Append(Sj("い"), 2, "", layout);
    novel.Append(Sj("う") + "\\f", 2, "", layout);
    EXPECT_EQ(novel.At(0).text, Sj("あ") + "\\f");
    EXPECT_EQ(novel.At(1).rect.top, layout.originY); // a new page starts at the top
    // One pitch below the entry before it, since novel mode leaves no blank line.
    EXPECT_EQ(novel.At(2).rect.top, 24 + 34);
    // The break on the third entry completes its page at once, with no later append needed.
    EXPECT_EQ(novel.NewestPage(), 1u);
    EXPECT_EQ(novel.PreviousPage(1), 0u);

    // A change of play mode closes the page.
    Backlog mixed;
    mixed.Append(Sj("あ"), 1, "", layout);
    mixed.Append(Sj("い"), 2, "", layout);
    EXPECT_EQ(mixed.At(0).text, Sj("あ") + "\\f");
    EXPECT_EQ(mixed.NewestPage(), 0u);
    EXPECT_EQ(mixed.At(1).rect.top, layout.originY);
}

// Rewinding to a mark and appending the same entries again gives the same
// backlog: texts, page breaks, rectangles, running numbers and page fill.
TEST(Backlog, ARewindUndoesWhatTheLaterEntriesDid)
{
    struct Case {
        const char* name;
        int32_t playMode;
        int kept;  // entries before the mark
        int added; // entries after it
    };
    const Case cases[] = {
        {"within a page", 1, 2, 2},
        {"the next entry started a page, adding a break to the one kept", 1, 6, 1},
        {"the next entry went on past a story break, taking it off", 1, 3, 3},
        {"novel mode across story breaks", 2, 4, 5},
        {"back to an empty backlog", 1, 0, 4},
    };
    const BacklogLayout layout = Layout(10, 19);
    // In play mode 1 just entry 2 carries a break, so the case that keeps three entries sets its
    // mark right after it. In mode 2 each entry has one and fills a page alone.
    const auto text = [](int32_t playMode, int i) { return Sj("あいう") + (playMode == 2 || i == 2 ? "\\f" : ""); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Backlog backlog;
        for (int i = 0; i < c.kept; ++i)
            backlog.Append(text(c.playMode, i), c.playMode, "", layout);
        const BacklogMark mark = backlog.Mark();
        for (int i = c.kept; i < c.kept + c.added; ++i)
            backlog.Append(text(c.playMode, i), c.playMode, "", layout);
        const Backlog played = backlog;

        ASSERT_TRUE(backlog.Rewind(mark));
        EXPECT_EQ(backlog.Count(), static_cast<size_t>(c.kept));
        for (int i = c.kept; i < c.kept + c.added; ++i)
            backlog.Append(text(c.playMode, i), c.playMode, "", layout);
        ASSERT_EQ(backlog.Count(), played.Count());
        for (size_t i = 0; i < played.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(backlog.At(i).text, played.At(i).text);
            EXPECT_EQ(backlog.At(i).rect, played.At(i).rect);
            EXPECT_EQ(backlog.At(i).serial, played.At(i).serial);
        }
        EXPECT_EQ(backlog.LinesUsed(), played.LinesUsed());
    }
}

TEST(Backlog, ARewindPastAClearChangesNothing)
{
    const BacklogLayout layout = Layout(10, 19);
    Backlog backlog;
    backlog.Append(Sj("あ"), 1, "", layout);
    backlog.Append(Sj("い"), 1, "", layout);
    const BacklogMark mark = backlog.Mark();
    backlog.Clear();
    backlog.Append(Sj("う"), 1, "", layout);
    backlog.Append(Sj("え"), 1, "", layout);
    // Three entries now stand where the mark saw two, so the count alone cannot show that the
    // marked entries are gone.
    backlog.Append(Sj("お"), 1, "", layout);
    EXPECT_FALSE(backlog.Rewind(mark));
    ASSERT_EQ(backlog.Count(), 3u);
    EXPECT_EQ(backlog.At(0).text, Sj("う"));
    // The total runs on across Clear: two entries before it and three after.
    EXPECT_EQ(backlog.Added(), 5u);
}

TEST(Backlog, AnEntryLongerThanAPageIsCutWhereThePageEnds)
{
    const BacklogLayout layout = Layout(4, 2);
    const std::string text = Sj("あいうえおかきくけこ");
    // Ten characters at four per line make lines of 4, 4 and 2; cutting to two lines keeps the
    // first eight characters.
    EXPECT_EQ(MeasureBacklogText(text, 2, layout).textLines, 3);
    EXPECT_EQ(FitLines(text, 2, layout), Sj("あいうえおかきく"));
    EXPECT_EQ(FitLines(text, 5, layout), text);
    EXPECT_EQ(FitLines(text, 0, layout), "");

    // The next entry after it starts a page of its own.
    Backlog backlog;
    backlog.Append(text, 2, "", layout);
    backlog.Append(Sj("さ"), 2, "", layout);
    EXPECT_TRUE(EndsWithPageBreak(backlog.At(0).text));
    EXPECT_EQ(backlog.At(1).rect.top, layout.originY);
}

TEST(Backlog, TheVoiceNameIsCutToItsField)
{
    Backlog backlog;
    // The last character takes two bytes, and the cut must not leave its first byte behind.
    const std::string longVoice = std::string(30, 'v') + Sj("あ");
    backlog.Append(Sj("あ"), 1, longVoice, Layout(10, 20));
    backlog.Append(Sj("い"), 1, "voice01", Layout(10, 20));
    EXPECT_EQ(backlog.At(0).voice, std::string(30, 'v'));
    EXPECT_EQ(backlog.At(1).voice, "voice01");
}

} // namespace
} // namespace zav::scene
