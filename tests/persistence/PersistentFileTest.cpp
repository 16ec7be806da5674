/*
 * Drives the stores of a save folder through writes that fail, change nothing, shrink the file or
 * follow a failed load. Each test builds its stores on the fixture's folder and message sink, then
 * judges the result by the bytes on disk, the file calls recorded or the message boxes shown.
 * Where a test reads a file back through a store, it uses a second one, so that what the first
 * holds in memory cannot stand in for what reached the disk.
 */
#include "persistence/GlobalVariableStore.h"
#include "persistence/PersistentFile.h"
#include "persistence/SystemDataFile.h"
#include "platform/FileLock.h"
#include "tests/persistence/SaveFolderFixture.h"
#include "tests/support/FileFaults.h"

#include <functional>

#include <sys/stat.h>

namespace zav::persistence {
namespace {

class PersistentWrites : public test::SaveFolderTest {};

TEST_F(PersistentWrites, AFailedWriteShowsTheMessageAndKeepsTheOldFile)
{
    GlobalVariableStore store(Folder(), m_sink);
    store.Load();
    store.Variables().AddInt("kept", 1);
    ASSERT_TRUE(store.Write());
    const std::vector<uint8_t> before = ReadBytes("global.dat");
    // The new variable stays in memory through the failed writes, so the last write of this test
    // has something to store and its bytes must differ from the copy just taken.
    store.Variables().AddInt("lost", 2);

    {
        // Another process holds the write lock.
        platform::FileLock other;
        ASSERT_TRUE(other.Acquire(WriteLockPath(Folder())));
        store.Save();
    }
    ASSERT_EQ(m_sink.boxes.size(), 1u);
    EXPECT_EQ(m_sink.boxes[0], (test::Box{"確認", "グローバル変数のセーブに失敗しました。"}));
    EXPECT_EQ(ReadBytes("global.dat"), before);

    // A folder that refuses new files fails the same way.
    if (::geteuid() != 0) {
        ::chmod(Folder().c_str(), 0500);
        // Mode 0500 lets the folder be read and entered but not added to, so no temporary can be
        // created. Root is not held by these bits, so the step is skipped for it.
        EXPECT_FALSE(store.Write());
        ::chmod(Folder().c_str(), 0700);
        EXPECT_EQ(ReadBytes("global.dat"), before);
    }
    EXPECT_TRUE(store.Write());
    EXPECT_NE(ReadBytes("global.dat"), before);
}

TEST_F(PersistentWrites, AFileIsWrittenAndFlushedOnlyWhenItsBytesChange)
{
    using test::FileCall;
    using test::TouchedFile;
    // The order matters: the bytes are flushed before the rename gives them the real name, and the
    // folder is flushed last so that the rename itself lasts through a crash.
    const std::vector<TouchedFile> written{{FileCall::Flush, "global.dat.tmp"},
                                           {FileCall::Rename, "global.dat"},
                                           {FileCall::Flush, "folder"}};
    const struct Row {
        const char* name;
        std::function<void(GlobalVariableStore&)> between;
        bool writes;
    } rows[] = {
        {"the same variables", [](GlobalVariableStore&) {}, false},
        {"a changed variable", [](GlobalVariableStore& s) { s.Variables().AddInt("more", 2); }, true},
        {"the file removed meanwhile", [&](GlobalVariableStore&) { std::filesystem::remove(PathOf("global.dat")); },
         true},
        {"the file written by another hand",
         [&](GlobalVariableStore& s) {
             // The first store's variables are unchanged here, yet a write is expected: what
             // counts is the content on disk, not what the store wrote last.
             GlobalVariableStore other(Folder(), m_sink);
             other.Variables().AddInt("other", 3);
             ASSERT_TRUE(other.Write());
             (void)s;
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(PathOf("global.dat"));
        GlobalVariableStore store(Folder(), m_sink);
        store.Variables().AddInt("kept", 1);
        ASSERT_TRUE(store.Write());
        row.between(store);
        // Recording starts after the row's own change, so that the calls of the setup and of the
        // other store stay out of the list.
        test::FileFaults calls;
        ASSERT_TRUE(store.Write());
        EXPECT_EQ(calls.Touched(), row.writes ? written : std::vector<TouchedFile>{});
        // The other store never loaded, so its file lacks "kept"; finding it again shows that the
        // first store's content was put back.
        GlobalVariableStore again(Folder(), m_sink);
        again.Load();
        EXPECT_EQ(again.Variables().IntOf("kept"), 1);
    }
    // What was read is not written back unchanged either.
    GlobalVariableStore loaded(Folder(), m_sink);
    loaded.Load();
    test::FileFaults calls;
    ASSERT_TRUE(loaded.Write());
    EXPECT_TRUE(calls.Touched().empty());
    EXPECT_TRUE(m_sink.boxes.empty());
}

TEST_F(PersistentWrites, AShorterImageLeavesNoOldBytesBehind)
{
    GlobalVariableStore store(Folder(), m_sink);
    store.Load();
    store.Variables().AddText("long", std::string(300, 'x'));
    ASSERT_TRUE(store.Write());
    store.Variables().Clear();
    ASSERT_TRUE(store.Write());
    // An empty store leaves just these four bytes, so any of the 300 characters written before
    // would show.
    EXPECT_EQ(ReadImage("global.dat"), (std::vector<uint8_t>{'R', 'F', 0, 0}));
}

TEST_F(PersistentWrites, AnUnreadableFileIsReportedAndNeverWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    SystemSettings stored = SettingsDefaults();
    stored.bgmAttenuation = 5;
    {
        SystemDataFile file(Folder(), m_sink);
        file.Settings() = stored;
        ASSERT_TRUE(file.Save());
    }
    const std::vector<uint8_t> before = ReadBytes("system.dat");
    ::chmod(PathOf("system.dat").c_str(), 0200);
    SystemDataFile file(Folder(), m_sink);
    file.Load(SettingsDefaults());
    EXPECT_EQ(file.Settings().bgmAttenuation, 60);
    ASSERT_EQ(m_sink.boxes.size(), 1u);
    EXPECT_EQ(m_sink.boxes[0], (test::Box{"エラー", "システム情報のロードに失敗しました。"}));
    // The defaults are in memory now; saving them would replace the player's stored value of 5
    // with 60.
    EXPECT_FALSE(file.Save());
    ::chmod(PathOf("system.dat").c_str(), 0600);
    EXPECT_EQ(ReadBytes("system.dat"), before);
}

} // namespace
} // namespace zav::persistence
