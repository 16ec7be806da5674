// A file found damaged again and again: every damaged copy is kept, the
// newest as "NAME.bad" and the earlier ones numbered after it, up to a bound
// beyond which the oldest is dropped. A copy that cannot make room is never
// written over: writes of the file are blocked instead.
#include "persistence/GlobalVariableStore.h"
#include "persistence/PersistentFile.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SystemDataFile.h"
#include "persistence/SystemDataFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <algorithm>
#include <functional>

namespace zav::persistence {
namespace {

struct DamagedFile {
    const char* name;
    // The `n`-th damaged image of the file, different for each n.
    std::function<std::vector<uint8_t>(int n)> damaged;
    // Loads the file as start-up does.
    std::function<void(const std::string& folder, test::RecordingSink& sink)> load;
    // Writes the file back as shut-down does.
    std::function<bool(const std::string& folder, test::RecordingSink& sink)> save;
};

std::vector<DamagedFile> DamagedFiles()
{
    // A name running on without its zero, longer each time.
    auto unterminated = [](int n) { return std::vector<uint8_t>(65536 + static_cast<size_t>(n), 'x'); };
    return {
        {"global.dat", unterminated,
         [](const std::string& folder, test::RecordingSink& sink) { GlobalVariableStore(folder, sink).Load(); },
         [](const std::string& folder, test::RecordingSink& sink) {
             GlobalVariableStore store(folder, sink);
             store.Load();
             return store.Write();
         }},
        {"readal.dat", unterminated,
         [](const std::string& folder, test::RecordingSink& sink) { ReadFlagStore(folder, sink).Load(); },
         [](const std::string& folder, test::RecordingSink& sink) {
             ReadFlagStore store(folder, sink);
             store.Load();
             return store.Save();
         }},
        // Settings cut short, at a different length each time.
        {"system.dat",
         [](int n) {
             std::vector<uint8_t> image = EncodeSystemData(SettingsDefaults());
             image.resize(100 + 4 * static_cast<size_t>(n));
             return image;
         },
         [](const std::string& folder, test::RecordingSink& sink) {
             SystemDataFile(folder, sink).Load(SettingsDefaults());
         },
         [](const std::string& folder, test::RecordingSink& sink) {
             SystemDataFile file(folder, sink);
             file.Load(SettingsDefaults());
             return file.Save();
         }},
    };
}

class DamagedCopies : public test::SaveFolderTest {
protected:
    void Empty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
    }
    // The names in the folder that begin with `prefix`.
    std::vector<std::string> NamesFrom(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DamagedCopies, EachDamagedCopyIsKeptTheOldestDroppedBeyondFive)
{
    // The copies by age, the newest first.
    const char* const ages[] = {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"};
    ASSERT_EQ(std::size(ages), size_t{kKeptDamagedCopies});
    const int loads = kKeptDamagedCopies + 3;
    for (const DamagedFile& file : DamagedFiles()) {
        SCOPED_TRACE(file.name);
        const std::string name = file.name;
        Empty();
        for (int n = 0; n < loads; ++n) {
            SCOPED_TRACE(n);
            WriteBytes(name, file.damaged(n));
            m_sink.boxes.clear();
            file.load(Folder(), m_sink);
            ASSERT_EQ(m_sink.boxes.size(), 1u);
            EXPECT_EQ(m_sink.boxes[0].caption, "確認");
            const int kept = std::min(n + 1, kKeptDamagedCopies);
            std::vector<std::string> expected;
            for (int age = 0; age < kept; ++age) {
                expected.push_back(name + ages[age]);
                EXPECT_EQ(ReadBytes(name + ages[age]), file.damaged(n - age)) << ages[age];
            }
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(NamesFrom(name + ".bad"), expected);
        }
        // What was read is written back; every copy stays as it was.
        ASSERT_TRUE(file.save(Folder(), m_sink));
        for (int age = 0; age < kKeptDamagedCopies; ++age)
            EXPECT_EQ(ReadBytes(name + ages[age]), file.damaged(loads - 1 - age)) << ages[age];
    }
}

TEST_F(DamagedCopies, ACopyThatCannotMakeRoomIsNeverWrittenOver)
{
    for (const DamagedFile& file : DamagedFiles()) {
        SCOPED_TRACE(file.name);
        const std::string name = file.name;
        Empty();
        const int older = kKeptDamagedCopies - 1;
        for (int n = 0; n < older; ++n) {
            WriteBytes(name, file.damaged(n));
            file.load(Folder(), m_sink);
        }
        // The oldest copy's name is taken by a folder with something in it,
        // which no file can replace.
        const std::string oldest = name + ".bad." + std::to_string(older);
        std::filesystem::create_directories(PathOf(oldest) + "/inside");

        // The load says it cannot read the file, and the write after it
        // is refused, since it would replace data kept nowhere else.
        WriteBytes(name, file.damaged(older));
        m_sink.boxes.clear();
        EXPECT_FALSE(file.save(Folder(), m_sink));
        ASSERT_EQ(m_sink.boxes.size(), 2u);
        EXPECT_EQ(m_sink.boxes[0].caption, "エラー");
        EXPECT_EQ(m_sink.boxes[1].caption, "確認");
        EXPECT_EQ(ReadBytes(name), file.damaged(older));
        EXPECT_EQ(ReadBytes(name + ".bad"), file.damaged(older - 1));
        EXPECT_EQ(ReadBytes(name + ".bad." + std::to_string(older - 1)), file.damaged(0));
        EXPECT_TRUE(std::filesystem::is_directory(PathOf(oldest) + "/inside"));
    }
}

} // namespace
} // namespace zav::persistence
