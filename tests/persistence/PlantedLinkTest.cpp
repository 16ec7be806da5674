// A link planted under the name of a temporary, a staging file or a lock,
// pointing outside the save folder: at a file there or at nothing. Writes
// never follow it, so nothing outside the folder changes; each write either
// succeeds (leaving a plain file, not the link, under the target's name) or
// fails with its message and keeps the old file; and once a planted lock
// link is gone, the next write succeeds and leaves nothing behind.
#include "persistence/GlobalVariableStore.h"
#include "persistence/PersistentFile.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "persistence/SystemDataFile.h"
#include "platform/FileCalls.h"
#include "platform/InstanceLock.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <fcntl.h>

#include <functional>
#include <map>
#include <set>

namespace zav::persistence {
namespace {

// When the link appears: before the write starts, or at the moment the
// write creates a file of that name (as if it had been guessed).
enum class Plant { Before, AtCreate };
// What the link points to outside the folder.
enum class Target { File, Nothing };

// Writes the row's file holding `value`; true when the write reports success.
using WriteAction = std::function<bool(const std::string& folder, test::RecordingSink& sink, int value)>;

struct Row {
    std::string name;
    // The name the link gets; with AtCreate, the first file created whose
    // name begins with it.
    std::string link;
    Plant plant;
    Target target;
    // The file the write replaces; empty for the instance lock.
    std::string file;
    WriteAction write;
    bool succeeds;
    // The message a failed write shows, when it shows one.
    std::string message;
};

constexpr int kSlot = 5;

std::vector<uint8_t> SlotSave(int value)
{
    SlotImage image;
    image.header.file = "START";
    image.header.comment = "save " + std::to_string(value);
    image.header.thumbnailHash = ThumbnailHash(std::vector<uint8_t>(kThumbnailBytes, static_cast<uint8_t>(value)));
    return EncodeSlot(image);
}

bool WriteSystemData(const std::string& folder, test::RecordingSink& sink, int value)
{
    SystemDataFile file(folder, sink);
    file.Settings() = SettingsDefaults();
    file.Settings().bgmAttenuation = value;
    return file.Save();
}

bool WriteGlobals(const std::string& folder, test::RecordingSink& sink, int value)
{
    GlobalVariableStore store(folder, sink);
    store.Variables().AddInt("g", value);
    return store.Write();
}

bool WriteReadFlags(const std::string& folder, test::RecordingSink& sink, int value)
{
    ReadFlagStore store(folder, sink);
    store.MarkRead({"START", "START", "", value});
    return store.Save();
}

bool WriteSlot(const std::string& folder, test::RecordingSink&, int value)
{
    return SaveSlots(folder).Write(kSlot, SlotSave(value),
                                   std::vector<uint8_t>(kThumbnailBytes, static_cast<uint8_t>(value)));
}

bool TakeInstanceLock(const std::string& folder, test::RecordingSink&, int)
{
    platform::InstanceLock lock;
    const platform::LockResult result = lock.Acquire(platform::InstanceLock::PathFor(folder));
    if (result.outcome != platform::LockOutcome::Taken) {
        EXPECT_EQ(result.outcome, platform::LockOutcome::NotAFile);
    }
    return result.outcome == platform::LockOutcome::Taken;
}

std::vector<Row> Rows()
{
    const char* systemFailed = "システム情報のセーブに失敗しました。";
    const char* globalsFailed = "グローバル変数のセーブに失敗しました。";
    const char* flagsFailed = "既読情報のセーブに失敗しました。";
    const std::string save = SlotFileName(kSlot);
    const std::string thumb = ThumbnailFileName(kSlot);
    return {
        // The temporaries of an atomic write: a name taken is passed over.
        {"system temporary", "system.dat.tmp.", Plant::AtCreate, Target::File, "system.dat", WriteSystemData, true, ""},
        {"globals temporary", "global.dat.tmp.", Plant::AtCreate, Target::Nothing, "global.dat", WriteGlobals, true,
         ""},
        {"read flags temporary", "readal.dat.tmp.", Plant::AtCreate, Target::File, "readal.dat", WriteReadFlags, true,
         ""},
        // The fixed temporary name of earlier writes, left as a link.
        {"system old temporary", "system.dat.tmp", Plant::Before, Target::File, "system.dat", WriteSystemData, true,
         ""},
        {"globals old temporary", "global.dat.tmp", Plant::Before, Target::Nothing, "global.dat", WriteGlobals, true,
         ""},
        {"read flags old temporary", "readal.dat.tmp", Plant::Before, Target::File, "readal.dat", WriteReadFlags,
         true, ""},
        // A slot's staging files: a link left there is cleared first; one
        // appearing while the save stages fails that save alone.
        {"staged save left", save + ".new", Plant::Before, Target::File, save, WriteSlot, true, ""},
        {"staged thumbnail left", thumb + ".new", Plant::Before, Target::Nothing, save, WriteSlot, true, ""},
        {"staged save raced", save + ".new", Plant::AtCreate, Target::Nothing, save, WriteSlot, false, ""},
        {"staged thumbnail raced", thumb + ".new", Plant::AtCreate, Target::File, save, WriteSlot, false, ""},
        // The write lock: no lock, no write.
        {"write lock, system", "save.lock", Plant::Before, Target::File, "system.dat", WriteSystemData, false,
         systemFailed},
        {"write lock, globals", "save.lock", Plant::Before, Target::Nothing, "global.dat", WriteGlobals, false,
         globalsFailed},
        {"write lock, read flags", "save.lock", Plant::Before, Target::File, "readal.dat", WriteReadFlags, false,
         flagsFailed},
        {"write lock, slot", "save.lock", Plant::Before, Target::Nothing, save, WriteSlot, false, ""},
        // The instance lock is refused, not followed.
        {"instance lock to a file", "zav.lock", Plant::Before, Target::File, "", TakeInstanceLock, false, ""},
        {"instance lock to nothing", "zav.lock", Plant::Before, Target::Nothing, "", TakeInstanceLock, false, ""},
    };
}

class PlantedLinks : public test::SaveFolderTest {
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        m_outside = m_folder.string() + "-outside";
        std::filesystem::remove_all(m_outside);
        std::filesystem::create_directories(m_outside);
        std::ofstream(m_outside / "victim") << "not to be changed";
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_outside);
        SaveFolderTest::TearDown();
    }

    void Empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Every file outside the folder by name, with its bytes.
    std::map<std::string, std::string> Outside() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_outside)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    }
    std::filesystem::path TargetOf(Target target) const
    {
        return m_outside / (target == Target::File ? "victim" : "absent");
    }

    std::filesystem::path m_outside;
};

TEST_F(PlantedLinks, NoWriteFollowsALinkAtATemporaryOrALockName)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        Empty();
        ASSERT_TRUE(row.write(Folder(), m_sink, 1));
        const std::set<std::string> clean = Names();
        const std::vector<uint8_t> older = row.file.empty() ? std::vector<uint8_t>{} : ReadBytes(row.file);
        const std::map<std::string, std::string> outside = Outside();
        m_sink.boxes.clear();

        bool planted = false;
        auto plant = [&](const std::string& path) {
            std::filesystem::create_symlink(TargetOf(row.target), path);
            planted = true;
        };
        bool succeeded = false;
        if (row.plant == Plant::Before) {
            std::filesystem::remove(PathOf(row.link));
            plant(PathOf(row.link));
            succeeded = row.write(Folder(), m_sink, 2);
        } else {
            const platform::FileCalls& system = platform::SystemFileCalls();
            platform::FileCalls calls = system;
            calls.open = [&](const char* path, int flags, int mode) {
                const std::string name = std::filesystem::path(path).filename().string();
                if (!planted && (flags & O_CREAT) != 0 && name.starts_with(row.link))
                    plant(path);
                return system.open(path, flags, mode);
            };
            const platform::FileCallsOverride override(calls);
            succeeded = row.write(Folder(), m_sink, 2);
        }
        EXPECT_TRUE(planted);
        EXPECT_EQ(succeeded, row.succeeds);
        EXPECT_EQ(Outside(), outside);
        EXPECT_FALSE(std::filesystem::exists(TargetOf(Target::Nothing)));
        if (!row.file.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(PathOf(row.file))));
            if (row.succeeds) {
                EXPECT_NE(ReadBytes(row.file), older);
            } else {
                EXPECT_EQ(ReadBytes(row.file), older);
            }
        }
        if (row.message.empty()) {
            EXPECT_TRUE(m_sink.boxes.empty());
        } else {
            EXPECT_EQ(m_sink.boxes, (std::vector<test::Box>{{"確認", row.message}}));
        }

        // A lock link has to go before anything is written; a temporary's
        // link is cleared by the next write, which leaves only its files.
        if (row.link.ends_with(".lock"))
            std::filesystem::remove(PathOf(row.link));
        ASSERT_TRUE(row.write(Folder(), m_sink, 3));
        EXPECT_EQ(Outside(), outside);
        EXPECT_EQ(Names(), clean);
    }
}

} // namespace
} // namespace zav::persistence
