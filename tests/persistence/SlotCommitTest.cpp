// What a crash or a power loss can leave of a save that was being
// committed, and what the slot reads as afterwards: the old save or the new
// one, never with the other's thumbnail, and no staging or set-aside file
// left behind.
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "tests/persistence/EncodedSave.h"
#include "tests/persistence/SaveFolderFixture.h"

namespace zav::persistence {
namespace {

class InterruptedCommit : public test::SaveFolderTest {};

using Save = test::EncodedSave;

Save SaveWithMemo(const std::string& text, uint8_t shade)
{
    return test::MakeEncodedSave(text, "", shade);
}

std::vector<uint8_t> CutShort(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)};
}

enum class Staged { None, CutShort, Whole };
// Which of the old pair a commit has set aside as "NAME.old"; what is set
// aside is no longer at its own name until the new file's rename.
enum class Aside { None, Save, Pair };

struct CrashCase {
    const char* moment;
    bool saveCommitted;      // the save file holds the new save
    bool thumbnailCommitted; // the thumbnail file holds the new thumbnail
    Staged stagedSave;
    Staged stagedThumbnail;
    bool readsNew;
    // False only where the thumbnail's rename reached the disk before the
    // save's: the old save then shows no thumbnail rather than a wrong one.
    bool hasThumbnail;
    Aside aside = Aside::None;
};

TEST_F(InterruptedCommit, TheSlotReadsAsTheOldOrTheNewSaveWithItsOwnThumbnail)
{
    const CrashCase cases[] = {
        {"while the thumbnail is staged", false, false, Staged::None, Staged::CutShort, false, true},
        {"after the thumbnail is staged", false, false, Staged::None, Staged::Whole, false, true},
        {"while the save is staged", false, false, Staged::CutShort, Staged::Whole, false, true},
        {"before the commit", false, false, Staged::Whole, Staged::Whole, false, true},
        {"between the two renames", true, false, Staged::None, Staged::Whole, true, true},
        {"after both renames", true, true, Staged::None, Staged::None, true, true},
        {"thumbnail rename on the disk first", false, true, Staged::Whole, Staged::None, false, false},
        {"after the old save is set aside", false, false, Staged::Whole, Staged::Whole, false, true, Aside::Save},
        {"after the old pair is set aside", false, false, Staged::Whole, Staged::Whole, false, true, Aside::Pair},
        {"between the two renames, the old pair aside", true, false, Staged::None, Staged::Whole, true, true,
         Aside::Pair},
        {"after both renames, the old pair aside", true, true, Staged::None, Staged::None, true, true, Aside::Pair},
    };
    const Save older = SaveWithMemo("old", 0x11);
    const Save newer = SaveWithMemo("new", 0x22);
    const int slot = 4;
    const std::string saveName = SlotFileName(slot);
    const std::string thumbName = ThumbnailFileName(slot);
    auto stage = [&](const std::string& name, Staged staged, const std::vector<uint8_t>& bytes) {
        if (staged != Staged::None)
            WriteBytes(name, staged == Staged::Whole ? bytes : CutShort(bytes));
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.moment);
        std::filesystem::remove(PathOf(saveName));
        std::filesystem::remove(PathOf(thumbName));
        const bool saveAside = c.aside != Aside::None;
        const bool thumbnailAside = c.aside == Aside::Pair;
        if (saveAside)
            WriteBytes(saveName + ".old", older.bytes);
        if (thumbnailAside)
            WriteBytes(thumbName + ".old", older.thumbnail);
        if (c.saveCommitted || !saveAside)
            WriteBytes(saveName, c.saveCommitted ? newer.bytes : older.bytes);
        if (c.thumbnailCommitted || !thumbnailAside)
            WriteBytes(thumbName, c.thumbnailCommitted ? newer.thumbnail : older.thumbnail);
        stage(saveName + ".new", c.stagedSave, newer.bytes);
        stage(thumbName + ".new", c.stagedThumbnail, newer.thumbnail);

        SaveSlots slots(Folder());
        const SaveSlots::ReadResult read = slots.Read(slot);
        ASSERT_EQ(read.status, SaveSlots::ReadStatus::Read);
        const Save& expected = c.readsNew ? newer : older;
        EXPECT_EQ(read.bytes, expected.bytes);
        const std::optional<std::vector<uint8_t>> thumbnail = slots.Thumbnail(slot);
        EXPECT_EQ(thumbnail.has_value(), c.hasThumbnail);
        if (thumbnail && c.hasThumbnail) {
            EXPECT_EQ(*thumbnail, expected.thumbnail);
        }
        EXPECT_FALSE(Exists(saveName + ".new"));
        EXPECT_FALSE(Exists(thumbName + ".new"));
        EXPECT_FALSE(Exists(saveName + ".old"));
        EXPECT_FALSE(Exists(thumbName + ".old"));
    }
}

TEST_F(InterruptedCommit, ASaveCommitsOverAnyStagingFilesLeftBehind)
{
    const Save older = SaveWithMemo("old", 0x11);
    const Save newer = SaveWithMemo("new", 0x22);
    SaveSlots slots(Folder());
    ASSERT_TRUE(slots.Write(9, older.bytes, older.thumbnail));
    WriteBytes(SlotFileName(9) + ".new", CutShort(older.bytes));
    WriteBytes(ThumbnailFileName(9) + ".new", CutShort(older.thumbnail));

    ASSERT_TRUE(slots.Write(9, newer.bytes, newer.thumbnail));
    EXPECT_EQ(ReadBytes(SlotFileName(9)), newer.bytes);
    EXPECT_EQ(ReadBytes(ThumbnailFileName(9)), newer.thumbnail);
    EXPECT_FALSE(Exists(SlotFileName(9) + ".new"));
    EXPECT_FALSE(Exists(ThumbnailFileName(9) + ".new"));
}

TEST_F(InterruptedCommit, ASaveWithoutAThumbnailTakesTheOldThumbnailAway)
{
    const Save older = SaveWithMemo("old", 0x11);
    SlotImage image;
    image.header.file = "START";
    image.header.memo = "no picture";
    SavedVariable reg;
    reg.name = "reg";
    image.variables.push_back(reg);
    const std::vector<uint8_t> bare = EncodeSlot(image);
    SaveSlots slots(Folder());
    ASSERT_TRUE(slots.Write(2, older.bytes, older.thumbnail));

    ASSERT_TRUE(slots.Write(2, bare, {}));
    EXPECT_EQ(slots.Read(2).bytes, bare);
    EXPECT_FALSE(slots.Thumbnail(2));
    EXPECT_FALSE(Exists(ThumbnailFileName(2)));
}

} // namespace
} // namespace zav::persistence
