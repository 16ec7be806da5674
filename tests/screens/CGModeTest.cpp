// The picture gallery on its own: cells count their unlocked pictures, the
// viewer shows just those in list order, a locked entry changes nothing, a
// tall picture pans from its bottom up, and back restores the game picture.
#include "screens/CGMode.h"

#include "tests/screens/ScreenFixture.h"
#include "tests/support/GalleryPictures.h"

#include <cstring>

namespace zav::screens::test {
namespace {

using namespace gallery;
using zav::test::PlainPicture;

// Plays scripted visits to the gallery screen and checks what it shows and returns. A test writes
// its list file and pictures into the game folder, adds globals to unlock records, then queues
// pointer, key and reading steps. Run builds the screen and plays the queue until the screen
// closes, so steps must be queued first, and the locals they capture by reference are filled in
// only during Run. The fixture is also the screen's host, so the globals a test adds are the ones
// the screen looks up.
constexpr uint32_t kBackColour = 0xFF102030;
constexpr uint32_t kThumbColour = 0xFFC0C0C0;

// A picture whose rows are coloured by their y, so its shown part tells
// where the viewer is.
CBuffer Rows(int width, int height)
{
    // The fill is overwritten pixel by pixel. Row y becomes 0xFF000000 | y, so row 80 is
    // 0xFF000050 and row 799 is 0xFF00031F, and no two rows share a colour.
    CBuffer image = PlainPicture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, 0xFF000000u | static_cast<uint32_t>(y));
    return image;
}

class CGScreen : public ScreenFixture, public IGalleryHost {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        WritePicture("cgm_bk0.bmp", WriteBitmap24(PlainPicture(1280, 720, kBackColour)));
        // A sheet of nine thumbnails: 768 by 432 is three by three cells of 256 by 144, the size
        // of the placeholder picture below.
        WritePicture("cgm000.bmp", WriteBitmap24(PlainPicture(768, 432, kThumbColour)));
        WritePicture("cgm_cp.abm", PartsPicture(696, 528));
        WritePicture("cgm_no.abm", WriteAlphaImage(PlainPicture(256, 144, 0xFF404040)));
        // With effects skipped the page is whole at once, so a short wait is enough before reading
        // pixels. Tests of fades, pans or animation turn this off again.
        effectsSkipped = true;
    }
    const script::SymbolList& Globals() override { return globals; }
    void StopVoice() override { ++voiceStops; }

    // One picture of the list. Records with the same group share one cell of the page, and a name
    // must fit in the 36 bytes the list keeps for it.
    struct Record {
        std::string name;
        int32_t group;
    };
    // Writes a list as 48-byte records followed by two words, the record count and the entry
    // count. The entry count is a parameter of its own rather than being worked out from the
    // groups, so a test can write a list that claims more entries than it holds.
    void WriteList(int category, const std::vector<Record>& records, uint32_t entries)
    {
        std::vector<uint8_t> bytes;
        const auto word = [&bytes](uint32_t w) {
            // Low byte first: 101 is stored as 65 00 00 00 in hexadecimal.
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
        };
        for (const Record& r : records) {
            // The zeroed buffer pads the name. Only its first 36 bytes are stored, and the three
            // words after them bring the record to 48.
            std::vector<uint8_t> record(48, 0);
            std::memcpy(record.data(), r.name.data(), r.name.size());
            bytes.insert(bytes.end(), record.begin(), record.begin() + 36);
            word(static_cast<uint32_t>(r.group));
            word(0);
            word(0);
        }
        word(static_cast<uint32_t>(records.size()));
        word(entries);
        char name[16];
        std::snprintf(name, sizeof name, "cglist%02d.dat", category);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the screen opens it.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Five pictures of group 1 (three locked), then a locked group 2.
    void WriteFiveOfOne()
    {
        // Six records but two entries, because the first five share group 1.
        WriteList(0, {{"ev01a", 1}, {"ev01b", 1}, {"ev01c", 1}, {"ev01d", 1}, {"ev01e", 1}, {"ev02", 2}}, 2);
        // Only the unlocked records get a picture file, since the viewer is never meant to load
        // the others.
        for (const char* name : {"ev01b", "ev01d"})
            WritePicture(std::string(name) + ".bmp", WriteBitmap24(PlainPicture(1280, 720, 0xFF00FF00)));
        // A record is unlocked by its global being there, whatever the value: this one is 0. The
        // upper-case name also has to match the record ev01b.
        globals.AddInt("EV01B", 0);
        globals.AddInt("ev01d", 5);
    }
    void ThenClickControl(int control) { ThenClick(GalleryControls()[static_cast<size_t>(control)].Centre()); }
    int Run()
    {
        // Each Run starts a new screen, so a test may call it twice. The queued steps use cg only
        // while Run plays them, when it is already filled.
        cg.emplace(*this);
        return RunScreen(*cg, "cg_gallery");
    }

    script::SymbolList globals;
    int voiceStops = 0;
    // Empty until the first Run and kept after it.
    std::optional<CCGMode> cg;
};

// Records 1 and 3 of the five in group 1 are unlocked, so the viewer must step from 1 to 3 and
// then close.
TEST_F(CGScreen, TwoOfFiveUnlockedCountsAndViewsJustThoseInListOrder)
{
    WriteFiveOfOne();
    std::vector<size_t> shown;
    CCGMode::CellState first, second;
    ThenWait(3);
    ThenOnce([&] {
        first = cg->Cell(0);
        second = cg->Cell(1);
    });
    ThenClickControl(kFirstCell);
    Then([&] { return cg->Viewing(); });
    ThenOnce([&] { shown.push_back(cg->ShownRecord()); });
    ThenClick({640, 360});
    // Also ends if the viewer closes too early, so that such an error fails the comparison below
    // instead of leaving the step waiting.
    Then([&] { return cg->ShownRecord() != shown.back() || !cg->Viewing(); });
    ThenOnce([&] { shown.push_back(cg->ShownRecord()); });
    ThenClick({640, 360});
    // A click on the last unlocked picture closes the viewer; it does not go round to the first.
    Then([&] { return !cg->Viewing(); });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(first.unlocked, 2);
    EXPECT_EQ(first.total, 5);
    EXPECT_TRUE(first.hasUnlocked);
    EXPECT_FALSE(second.hasUnlocked);
    EXPECT_EQ(shown, (std::vector<size_t>{1, 3}));
    // Back restores the game picture.
    EXPECT_EQ(PresentedAt({640, 360}), kGameColour);
}

TEST_F(CGScreen, ALockedEntryShowsThePlaceholderAndChoosingItChangesNothing)
{
    WriteFiveOfOne();
    // The blend rounds down, also for negative differences. For the blue of the first reading,
    // 0x30 + (0x20 - 0x30) * 255 / 256 takes off 16, not 15, and gives 0x20.
    uint32_t before = 0, after = 0, pageAfter = 0;
    bool opened = true;
    // The middle of the second cell: its corner plus half of 256 by 144, which is (658, 204).
    const Point inCell = {530 + 128, 132 + 72};
    ThenWait(3);
    ThenOnce([&] { before = PresentedAt(inCell); });
    ThenClickControl(kFirstCell + 1);
    ThenWait(3);
    ThenOnce([&] {
        opened = cg->Viewing();
        // The click has left the pointer on the cell, so this reading shows the hovered look and
        // differs from the first one although nothing was opened.
        after = PresentedAt(inCell);
        pageAfter = PresentedAt({1200, 300});
    });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(opened);
    // The grey placeholder (0x40) darkened by half to 0x20, over the back
    // picture's 0x10/0x20/0x30 with its alpha 255: t + (v - t) * 255 / 256.
    EXPECT_EQ(before & 0xFFFFFF, 0x1F2020u);
    // Afterwards the same cell, only hovered (darkened by a quarter: 0x30).
    EXPECT_EQ(after & 0xFFFFFF, 0x2F2F30u);
    // This point lies beside the cells, where a viewer covering the page would hide the
    // background.
    EXPECT_EQ(pageAfter, kBackColour);
}

// The picture is 800 rows high on a screen of 720, so the view has 80 rows to travel, from y = 80
// up to y = 0.
TEST_F(CGScreen, ATallPictureOfAnUpwardGroupPansFromItsBottomToItsTop)
{
    effectsSkipped = false;
    WriteList(0, {{"tall", 101}}, 1);
    WritePicture("tall.bmp", WriteBitmap24(Rows(1280, 800)));
    globals.AddInt("tall", 1);
    std::vector<int> positions;
    ThenWait(40);
    ThenClickControl(kFirstCell);
    // The condition notes the position each time it is asked while the viewer is open. It holds
    // once the top is reached with more than 30 notes taken.
    Then([&] {
        if (cg->Viewing())
            positions.push_back(cg->ViewPosition().y);
        return cg->Viewing() && cg->ViewPosition().y == 0 && positions.size() > 30;
    });
    // The first Escape leaves the viewer and the second the gallery; the wait between them gives
    // the closing fade its time.
    ThenTap(platform::Key::Escape);
    ThenWait(60);
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    // front and back must not be called on an empty vector, so the test stops here if nothing was
    // noted.
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 80);
    EXPECT_EQ(positions.back(), 0);
    for (size_t i = 1; i < positions.size(); ++i) {
        // The view moves up by at most 4 rows between two notes and never back down. A jump from
        // 80 to 0 would fail here.
        EXPECT_LE(positions[i - 1] - positions[i], 4);
        EXPECT_GE(positions[i - 1] - positions[i], 0);
    }
}

TEST_F(CGScreen, SkippedEffectsJumpThePanToItsEnd)
{
    WriteList(0, {{"tall", 101}}, 1);
    WritePicture("tall.bmp", WriteBitmap24(Rows(1280, 800)));
    globals.AddInt("tall", 1);
    // Starts at a value no view position has, so a reading that was never taken cannot pass for
    // the end of the pan, 0.
    int y = -1;
    ThenClickControl(kFirstCell);
    Then([&] { return cg->Viewing(); });
    ThenOnce([&] { y = cg->ViewPosition().y; });
    ThenTap(platform::Key::Escape);
    ThenWait(3);
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(y, 0);
}

TEST_F(CGScreen, AStripPictureAnimatesTheFramesItsFirstRecordNamesAndFrameZeroForOthers)
{
    effectsSkipped = false;
    WriteList(0, {{"anim", 1}}, 1);
    // Frame 0 is green, frame 1 red and frame 2 blue.
    constexpr uint32_t kFrames[] = {0xFF00FF00, 0xFFFF0000, 0xFF0000FF};
    // The frames are stacked from top to bottom, so frame f starts at row 720 * f.
    CBuffer strip = PlainPicture(1280, 3 * 720, 0);
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                strip.Set(x, 720 * f + y, kFrames[f]);
    // Frame 7 is past the strip's three: it shows frame 0.
    const AnimationRecord record{0, {1, 2, 7}};
    WritePicture("anim.abm", WriteStrip(PictureKind::Strip, strip, 3, std::span(&record, 1)));
    globals.AddInt("anim", 1);
    std::vector<int> frames;
    std::vector<uint32_t> shown;
    ThenWait(40);
    ThenClickControl(kFirstCell);
    Then([&] { return cg->Viewing(); });
    // Notes a frame only when it differs from the last one noted, together with the pixel
    // presented at that moment, so both lists hold one item for each change.
    Then([&] {
        if (frames.empty() || frames.back() != cg->AnimationFrame()) {
            frames.push_back(cg->AnimationFrame());
            shown.push_back(PresentedAt({640, 360}));
        }
        return frames.size() >= 6;
    });
    ThenTap(platform::Key::Escape);
    ThenWait(60);
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    ASSERT_GE(frames.size(), 6u);
    // After the cross-fade, frame 1 first (the first entry), then 2, then 0.
    const std::vector<int> cycle(frames.end() - 3, frames.end());
    // The last three changes may begin anywhere in the cycle, so all three rotations of 1, 2, 0
    // are accepted.
    EXPECT_TRUE(cycle == std::vector<int>({1, 2, 0}) || cycle == std::vector<int>({2, 0, 1}) ||
                cycle == std::vector<int>({0, 1, 2}));
    // Each frame blended over frame 0 with its alpha 255: t + (v - t) * 255 / 256.
    const auto near = [](uint32_t a, uint32_t b) {
        // Compares blue, green and red and leaves alpha out. A difference of 1 is allowed because
        // a full channel blended over 0 gives 255 * 255 / 256, which is 254.
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    // Starts at 1 because the first item is noted as the viewer opens, when the cross-fade may
    // still show the page.
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_TRUE(near(shown[i], kFrames[frames[i]])) << "frame " << frames[i] << " shows " << std::hex << shown[i];
}

// The group is the one that makes a tall picture pan, but with nothing beyond the screen the view
// must stay at (0, 0).
TEST_F(CGScreen, APictureSmallerThanTheScreenStaysAtItsCornerOverBlack)
{
    effectsSkipped = false;
    WriteList(0, {{"small", 101}}, 1);
    WritePicture("small.bmp", WriteBitmap24(PlainPicture(640, 360, 0xFF00FF00)));
    globals.AddInt("small", 1);
    std::vector<Point> positions;
    uint32_t inside = 0, outside = 0;
    ThenWait(40);
    ThenClickControl(kFirstCell);
    Then([&] { return cg->Viewing(); });
    // Through the cross-fade until the picture shows, and a while after.
    Then([&] {
        positions.push_back(cg->ViewPosition());
        return PresentedAt({100, 100}) == 0xFF00FF00u && positions.size() > 20;
    });
    ThenWait(40);
    ThenOnce([&] {
        positions.push_back(cg->ViewPosition());
        inside = PresentedAt({100, 100});
        outside = PresentedAt({900, 600});
    });
    ThenTap(platform::Key::Escape);
    ThenWait(60);
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    for (const Point p : positions) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(inside, 0xFF00FF00u);
    EXPECT_EQ(outside, 0xFF000000u);
}

TEST_F(CGScreen, SkippedEffectsShowThePageWholeAtOnceInsteadOfFadingIt)
{
    struct Row {
        const char* name;
        bool skipped;
        bool wholeAtOnce;
    };
    for (const Row& row : {Row{"effects shown", false, false}, Row{"effects skipped", true, true}}) {
        SCOPED_TRACE(row.name);
        effectsSkipped = row.skipped;
        WriteList(0, {{"a", 1}}, 1);
        uint32_t first = 0;
        // Reads after two passes only, early enough to catch the fade half done.
        ThenWait(2);
        ThenOnce([&] { first = PresentedAt({1200, 300}); });
        ThenWait(40);
        ThenTap(platform::Key::Escape);
        EXPECT_EQ(Run(), 0);
        // Compares two truths: the early pixel must be the finished background with effects
        // skipped, and must not be with effects shown.
        EXPECT_EQ(first == kBackColour, row.wholeAtOnce) << std::hex << first;
    }
}

// A page holds nine cells, so two entries need no second page. With a single list even that list's
// own tab is left out.
TEST_F(CGScreen, NineEntriesAndOneListShowNeitherPageButtonsNorTabs)
{
    WriteList(0, {{"a", 1}, {"b", 2}}, 2);
    GalleryShape shape;
    ThenWait(3);
    ThenOnce([&] { shape = cg->Shape(); });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(shape.TabShown(0));
    EXPECT_FALSE(shape.PageButtonShown(0));
    EXPECT_TRUE(shape.CellFilled(1));
    EXPECT_FALSE(shape.CellFilled(2));
}

// No steps are queued, so both runs have to end by themselves. The first finds no list; the second
// has one but lacks the thumbnail sheet.
TEST_F(CGScreen, AMissingListOrPictureEndsTheScreenWithMinusOne)
{
    EXPECT_EQ(Run(), kScreenClosed);
    WriteList(0, {{"a", 1}}, 1);
    fs::remove(folder / "grp" / "cgm000.bmp");
    EXPECT_EQ(Run(), kScreenClosed);
}

TEST_F(CGScreen, TabsShowOnlyForListsThereAndPageButtonsTurnThePage)
{
    // Ten different groups make ten entries: nine on page 0 and the tenth alone on page 1.
    std::vector<Record> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({"p" + std::to_string(i), i});
    WriteList(0, ten, 10);
    WriteList(2, {{"q", 1}}, 1);
    WritePicture("cgm_bk2.bmp", WriteBitmap24(PlainPicture(1280, 720, 0xFF302010)));
    // In the sheet names the first digit is the category and the last the page: cgm200 serves page
    // 0 of list 2, and cgm001 page 1 of list 0.
    WritePicture("cgm200.bmp", WriteBitmap24(PlainPicture(768, 432, kThumbColour)));
    WritePicture("cgm001.bmp", WriteBitmap24(PlainPicture(768, 432, kThumbColour)));
    GalleryShape opened, turned, switched;
    int turnedPage = -1, category = -1;
    ThenWait(3);
    ThenOnce([&] { opened = cg->Shape(); });
    ThenClickControl(kFirstPageButton + 1);
    ThenWait(3);
    ThenOnce([&] {
        turned = cg->Shape();
        turnedPage = cg->Page();
    });
    ThenClickControl(kFirstTab + 2);
    ThenWait(3);
    ThenOnce([&] {
        switched = cg->Shape();
        category = cg->Category();
    });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(opened.TabShown(0));
    EXPECT_FALSE(opened.TabShown(1));
    EXPECT_TRUE(opened.TabShown(2));
    EXPECT_EQ(opened.pages, 2);
    EXPECT_EQ(turnedPage, 1);
    EXPECT_TRUE(turned.CellFilled(0));
    EXPECT_FALSE(turned.CellFilled(1));
    EXPECT_EQ(category, 2);
    // The tab was clicked while page 1 was showing, so this also checks that a change of list goes
    // back to the first page.
    EXPECT_EQ(switched.page, 0);
    EXPECT_EQ(switched.entries, 1);
}

// The list claims 40 entries but its records form only two groups. The screen still opens with
// those two and names the file in one message box.
TEST_F(CGScreen, ADamagedListShowsItsWholeEntriesAndSaysSo)
{
    WriteList(0, {{"a", 1}, {"b", 2}}, 40);
    GalleryShape shape;
    ThenWait(3);
    ThenOnce([&] { shape = cg->Shape(); });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(shape.entries, 2);
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_NE(backend.MessageBoxes()[0].text.find("cglist00.dat"), std::string::npos);
}

} // namespace
} // namespace zav::screens::test
