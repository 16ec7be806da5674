// Each flush and each rename of a save's commit, and of a settings file's
// atomic write, made to fail alone through the replaceable file calls. The
// result says whether the new data is safely in place; when it is not, the
// old data is still there and whole (or, when only the last flush of the
// folder failed, the new data is, whole); and nothing left behind troubles
// the next save.
#include "persistence/GlobalVariableStore.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "persistence/SystemDataFile.h"
#include "tests/persistence/EncodedSave.h"
#include "tests/persistence/SaveFolderFixture.h"
#include "tests/support/FileFaults.h"

#include <functional>
#include <map>
#include <set>

namespace zav::persistence {
namespace {

using test::FileCall;
using test::FileFaults;
using test::TouchedFile;

class FailingWrite : public test::SaveFolderTest {
protected:
    // The names in the save folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    void Empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
    }
};

// One call of a clean run made to fail, and what must follow.
struct FaultCase {
    TouchedFile touched;
    bool reportsSuccess;
    bool leavesNew; // the file (or the slot) holds the new data afterwards
};

// The ordinal of each case's call among the calls of its kind, from 1.
std::vector<int> Ordinals(std::span<const FaultCase> cases)
{
    std::map<FileCall, int> seen;
    std::vector<int> ordinals;
    for (const FaultCase& c : cases)
        ordinals.push_back(++seen[c.touched.call]);
    return ordinals;
}

std::vector<TouchedFile> TouchedBy(std::span<const FaultCase> cases)
{
    std::vector<TouchedFile> touched;
    for (const FaultCase& c : cases)
        touched.push_back(c.touched);
    return touched;
}

using Save = test::EncodedSave;

Save SaveWithComment(const std::string& text, uint8_t shade)
{
    return test::MakeEncodedSave("", text, shade);
}

TEST_F(FailingWrite, ASaveWhoseRenameOrFlushFailsLeavesAWholeSlotAndSaysSo)
{
    const int slot = 4;
    const std::string saveName = SlotFileName(slot);
    const std::string thumbName = ThumbnailFileName(slot);
    const FaultCase cases[] = {
        {{FileCall::Flush, thumbName + ".new"}, false, false},
        {{FileCall::Flush, saveName + ".new"}, false, false},
        // The old pair is set aside until the new pair is in place.
        {{FileCall::Rename, saveName + ".old"}, false, false},
        {{FileCall::Rename, thumbName + ".old"}, false, false},
        {{FileCall::Rename, saveName}, false, false},
        // The save was committed, its thumbnail cannot follow: the old pair
        // comes back.
        {{FileCall::Rename, thumbName}, false, false},
        // Both renames are made but might not outlast a power loss.
        {{FileCall::Flush, "folder"}, false, true},
    };
    const Save older = SaveWithComment("old", 0x11);
    const Save newer = SaveWithComment("new", 0x22);
    const Save later = SaveWithComment("later", 0x33);
    const std::set<std::string> slotFiles{saveName, thumbName, "save.lock"};
    auto startFromOlder = [&] {
        Empty();
        ASSERT_TRUE(SaveSlots(Folder()).Write(slot, older.bytes, older.thumbnail));
    };

    startFromOlder();
    {
        FileFaults clean;
        ASSERT_TRUE(SaveSlots(Folder()).Write(slot, newer.bytes, newer.thumbnail));
        ASSERT_EQ(clean.Touched(), TouchedBy(cases));
    }
    const std::vector<int> ordinals = Ordinals(cases);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FaultCase& c = cases[i];
        SCOPED_TRACE(::testing::PrintToString(c.touched));
        startFromOlder();
        {
            FileFaults faults(c.touched.call, ordinals[i]);
            EXPECT_EQ(SaveSlots(Folder()).Write(slot, newer.bytes, newer.thumbnail), c.reportsSuccess);
            EXPECT_TRUE(faults.Failed());
        }

        const Save& expected = c.leavesNew ? newer : older;
        SaveSlots slots(Folder());
        const SaveSlots::ReadResult read = slots.Read(slot);
        ASSERT_EQ(read.status, SaveSlots::ReadStatus::Read);
        EXPECT_EQ(read.bytes, expected.bytes);
        const std::optional<std::vector<uint8_t>> thumbnail = slots.Thumbnail(slot);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(*thumbnail, expected.thumbnail);
        EXPECT_EQ(Names(), slotFiles);

        ASSERT_TRUE(slots.Write(slot, later.bytes, later.thumbnail));
        EXPECT_EQ(slots.Read(slot).bytes, later.bytes);
        EXPECT_EQ(slots.Thumbnail(slot), later.thumbnail);
        EXPECT_EQ(Names(), slotFiles);
    }
}

TEST_F(FailingWrite, AFolderWhereTheThumbnailGoesKeepsTheOldSaveAndLeavesNoStagingFile)
{
    const int slot = kQuickSlot;
    const std::string saveName = SlotFileName(slot);
    const std::string thumbName = ThumbnailFileName(slot);
    const struct {
        const char* where;
        std::string folder;
        bool oldThumbnail; // the old pair had a thumbnail beside the folder
    } rows[] = {
        {"in the thumbnail's place", thumbName, false},
        {"in the staged thumbnail's place", thumbName + ".new", true},
    };
    const Save older = SaveWithComment("old", 0x11);
    const Save newer = SaveWithComment("new", 0x22);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        Empty();
        ASSERT_TRUE(SaveSlots(Folder()).Write(slot, older.bytes, older.thumbnail));
        std::filesystem::remove(PathOf(row.folder));
        std::filesystem::create_directory(PathOf(row.folder));
        // A file in it, so that no rename can replace it.
        WriteBytes(row.folder + "/kept", {1});

        SaveSlots slots(Folder());
        EXPECT_FALSE(slots.Write(slot, newer.bytes, newer.thumbnail));
        EXPECT_EQ(slots.Read(slot).bytes, older.bytes);
        const std::optional<std::vector<uint8_t>> thumbnail = slots.Thumbnail(slot);
        EXPECT_EQ(thumbnail.has_value(), row.oldThumbnail);
        if (thumbnail) {
            EXPECT_EQ(*thumbnail, older.thumbnail);
        }
        std::set<std::string> expected{saveName, thumbName, "save.lock"};
        expected.insert(row.folder);
        EXPECT_EQ(Names(), expected) << "no staging or set-aside file is left";
        EXPECT_TRUE(std::filesystem::is_directory(PathOf(row.folder)));
    }
}

// A settings file of the save folder, written holding `value`.
struct SettingsFile {
    const char* name;
    const char* saveFailed;
    std::function<bool(const std::string& folder, platform::IMessageSink& sink, int32_t value)> write;
};

TEST_F(FailingWrite, ASettingsFileWhoseRenameOrFlushFailsStaysWholeAndThePlayerIsTold)
{
    const SettingsFile files[] = {
        {"system.dat", "システム情報のセーブに失敗しました。",
         [](const std::string& folder, platform::IMessageSink& sink, int32_t value) {
             SystemDataFile file(folder, sink);
             file.Settings() = SettingsDefaults();
             file.Settings().bgmAttenuation = value;
             return file.Save();
         }},
        {"global.dat", "グローバル変数のセーブに失敗しました。",
         [](const std::string& folder, platform::IMessageSink& sink, int32_t value) {
             GlobalVariableStore store(folder, sink);
             store.Variables().AddInt("g", value);
             return store.Write();
         }},
        {"readal.dat", "既読情報のセーブに失敗しました。",
         [](const std::string& folder, platform::IMessageSink& sink, int32_t value) {
             ReadFlagStore store(folder, sink);
             store.MarkRead({"START", "START", "", value});
             return store.Save();
         }},
    };
    for (const SettingsFile& file : files) {
        const std::string name = file.name;
        const FaultCase cases[] = {
            {{FileCall::Flush, name + ".tmp"}, false, false},
            {{FileCall::Rename, name}, false, false},
            // The new file is in place but might not outlast a power loss.
            {{FileCall::Flush, "folder"}, false, true},
        };
        auto write = [&](int32_t value) { return file.write(Folder(), m_sink, value); };
        Empty();
        ASSERT_TRUE(write(2));
        const std::vector<uint8_t> newer = ReadBytes(name);
        ASSERT_TRUE(write(1));
        const std::vector<uint8_t> older = ReadBytes(name);
        ASSERT_NE(older, newer);
        {
            FileFaults clean;
            ASSERT_TRUE(write(2));
            ASSERT_EQ(clean.Touched(), TouchedBy(cases)) << name;
        }
        const std::vector<int> ordinals = Ordinals(cases);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const FaultCase& c = cases[i];
            SCOPED_TRACE(name + ", " + ::testing::PrintToString(c.touched));
            ASSERT_TRUE(write(1));
            m_sink.boxes.clear();
            {
                FileFaults faults(c.touched.call, ordinals[i]);
                EXPECT_EQ(write(2), c.reportsSuccess);
                EXPECT_TRUE(faults.Failed());
            }
            EXPECT_EQ(ReadBytes(name), c.leavesNew ? newer : older);
            ASSERT_EQ(m_sink.boxes.size(), 1u);
            EXPECT_EQ(m_sink.boxes[0], (test::Box{"確認", file.saveFailed}));
            EXPECT_EQ(Names(), (std::set<std::string>{name, "save.lock"}));

            ASSERT_TRUE(write(3));
            EXPECT_EQ(m_sink.boxes.size(), 1u);
        }
    }
}

TEST_F(FailingWrite, AFileSystemThatCannotFlushFoldersStillSaves)
{
    const Save save = SaveWithComment("new", 0x22);
    {
        // The folder is the third flush of a save with a thumbnail.
        FileFaults faults(FileCall::Flush, 3, EINVAL);
        EXPECT_TRUE(SaveSlots(Folder()).Write(0, save.bytes, save.thumbnail));
        EXPECT_TRUE(faults.Failed());
    }
    EXPECT_EQ(ReadBytes(SlotFileName(0)), save.bytes);
    {
        FileFaults faults(FileCall::Flush, 2, EINVAL);
        SystemDataFile file(Folder(), m_sink);
        file.Settings() = SettingsDefaults();
        EXPECT_TRUE(file.Save());
        EXPECT_TRUE(faults.Failed());
    }
    EXPECT_TRUE(m_sink.boxes.empty());
}

} // namespace
} // namespace zav::persistence
