// Damaged files of the save folder: every truncation of a real file, every
// flipped byte, names and strings without an end. Loading never crashes,
// keeps what could be read, moves the damaged file aside as "NAME.bad" with
// one message, and the next write leaves the set-aside copy alone.
#include "persistence/GlobalVariableStore.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SystemDataFile.h"
#include "persistence/SystemDataFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <functional>

namespace zav::persistence {
namespace {

// A list file's records as "name=value" texts.
std::vector<std::string> Describe(const script::SymbolList& list)
{
    std::vector<std::string> out;
    for (const script::SymbolEntry& entry : list)
        out.push_back(std::string(entry.Name()) + "=" + std::to_string(entry.Int()) + "/" + entry.Text());
    return out;
}

struct ListFile {
    const char* name;
    // Writes the good file and returns its records.
    std::function<std::vector<std::string>(const std::string& folder, test::RecordingSink&)> writeGood;
    // Loads the file as start-up does and returns its records; `saved`
    // writes them back.
    std::function<std::vector<std::string>(const std::string& folder, test::RecordingSink&, bool save)> load;
    // Whether a file of `size` bytes cut to `cut` bytes is still whole.
    std::function<bool(size_t cut, size_t size)> wholeAt;
};

class Corruption : public test::SaveFolderTest {
protected:
    // Loads `bytes` as the file and checks the outcome against the good records.
    void Check(const ListFile& file, const std::vector<uint8_t>& bytes, const std::vector<std::string>& good,
               bool expectWhole)
    {
        std::filesystem::remove(PathOf(std::string(file.name) + ".bad"));
        WriteBytes(file.name, bytes);
        m_sink.boxes.clear();
        const std::vector<std::string> loaded = file.load(Folder(), m_sink, true);
        const bool setAside = Exists(std::string(file.name) + ".bad");
        if (expectWhole) {
            EXPECT_FALSE(setAside);
            EXPECT_TRUE(m_sink.boxes.empty());
            return;
        }
        ASSERT_TRUE(setAside);
        EXPECT_EQ(ReadBytes(std::string(file.name) + ".bad"), bytes);
        ASSERT_EQ(m_sink.boxes.size(), 1u);
        EXPECT_EQ(m_sink.boxes[0].caption, "確認");
        ASSERT_LE(loaded.size(), good.size());
        for (size_t i = 0; i < loaded.size(); ++i)
            EXPECT_EQ(loaded[i], good[i]);
        // What was kept is now the file, readable again.
        EXPECT_EQ(file.load(Folder(), m_sink, false), loaded);
    }
};

std::vector<ListFile> ListFiles()
{
    return {
        {"global.dat",
         [](const std::string& folder, test::RecordingSink& sink) {
             GlobalVariableStore store(folder, sink);
             store.Variables().AddInt("abc", 1);
             store.Variables().AddText("name", "\x82\xa0\x82\xa2 text");
             store.Variables().AddReal("ratio", 0.5f);
             store.Variables().AddContainer("list");
             store.Variables().AddInt("ending_07", 7);
             EXPECT_TRUE(store.Write());
             script::SymbolList kept;
             for (const auto& e : store.Variables()) {
                 if (e.Kind() != script::SymbolKind::Container)
                     kept.Add(e.Name(), e.Get());
             }
             return Describe(kept);
         },
         [](const std::string& folder, test::RecordingSink& sink, bool save) {
             GlobalVariableStore store(folder, sink);
             store.Load();
             if (save) {
                 EXPECT_TRUE(store.Write());
             }
             return Describe(store.Variables());
         },
         // Cut inside its check record only: the image is whole.
         [](size_t cut, size_t size) { return cut >= size - kFileCheckSize; }},
        {"readal.dat",
         [](const std::string& folder, test::RecordingSink& sink) {
             ReadFlagStore store(folder, sink);
             store.MarkRead({"START", "START", "", 12});
             store.MarkRead({"A02", "SCENE", "b1", 300});
             store.MarkRead({"A02", "SCENE", "", 7});
             EXPECT_TRUE(store.Save());
             return Describe(store.Records());
         },
         [](const std::string& folder, test::RecordingSink& sink, bool save) {
             ReadFlagStore store(folder, sink);
             store.Load();
             if (save) {
                 EXPECT_TRUE(store.Save());
             }
             return Describe(store.Records());
         },
         [](size_t cut, size_t size) { return cut == 0 || cut >= size - kFileCheckSize; }},
    };
}

TEST_F(Corruption, ListFilesCutAtEveryOffsetKeepTheirCompleteRecords)
{
    for (const ListFile& file : ListFiles()) {
        SCOPED_TRACE(file.name);
        const std::vector<std::string> good = file.writeGood(Folder(), m_sink);
        const std::vector<uint8_t> image = ReadBytes(file.name);
        ASSERT_FALSE(image.empty());
        for (size_t cut = 0; cut < image.size(); ++cut) {
            SCOPED_TRACE(cut);
            Check(file, std::vector<uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)), good,
                  file.wholeAt(cut, image.size()));
        }
    }
}

TEST_F(Corruption, ListFilesWithFlippedBytesOrNoEndNeverReadOutside)
{
    for (const ListFile& file : ListFiles()) {
        SCOPED_TRACE(file.name);
        const std::vector<std::string> good = file.writeGood(Folder(), m_sink);
        const std::vector<uint8_t> image = ReadBytes(file.name);
        for (size_t at = 0; at < image.size(); ++at) {
            std::vector<uint8_t> flipped = image;
            flipped[at] ^= 0xFF;
            WriteBytes(file.name, flipped);
            std::filesystem::remove(PathOf(std::string(file.name) + ".bad"));
            m_sink.boxes.clear();
            (void)file.load(Folder(), m_sink, false);
            if (Exists(std::string(file.name) + ".bad")) {
                EXPECT_EQ(m_sink.boxes.size(), 1u);
            }
        }
        // A name or key running on for 64 KiB without its zero, and no end.
        Check(file, std::vector<uint8_t>(65536, 'x'), good, false);
    }
}

TEST_F(Corruption, SystemDataCutAtEveryOffsetKeepsWhatItHoldsAndDefaultsTheRest)
{
    SystemSettings stored = SettingsDefaults();
    stored.bgmAttenuation = 10;
    stored.text.textSpeed = 1;
    stored.text.windowOpacity = 55;
    stored.voiceClassAttenuation.fill(40);
    const std::vector<uint8_t> image = EncodeSystemData(stored);
    const std::vector<uint8_t> defaults = EncodeSystemData(SettingsDefaults());
    // Everything up to the last voice-class switch is needed: 1120 + 4 L.
    const size_t used = 1120 + 16;
    for (size_t cut = 0; cut < image.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::filesystem::remove(PathOf("system.dat.bad"));
        const std::vector<uint8_t> truncated(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
        WriteBytes("system.dat", truncated);
        m_sink.boxes.clear();
        SystemDataFile file(Folder(), m_sink);
        file.Load(SettingsDefaults());
        const std::vector<uint8_t> loaded = EncodeSystemData(file.Settings());
        // Every word is the stored one or, past the cut, the default.
        for (size_t at = 0; at + 4 <= used; at += 4) {
            const int32_t v = test::WordAt(loaded, at);
            if (at + 4 <= cut && at < 44)
                ASSERT_EQ(v, test::WordAt(image, at)) << at;
            else
                ASSERT_TRUE(v == test::WordAt(image, at) || v == test::WordAt(defaults, at)) << at;
        }
        EXPECT_EQ(Exists("system.dat.bad"), cut < used);
        EXPECT_EQ(m_sink.boxes.size(), cut < used ? 1u : 0u);
    }
}

TEST_F(Corruption, SystemDataFontWithoutItsZeroGivesTheDefaults)
{
    SystemSettings stored = SettingsDefaults();
    stored.bgmAttenuation = 10;
    std::vector<uint8_t> image = EncodeSystemData(stored);
    std::fill(image.begin() + 44, image.begin() + 44 + 64, 'A');
    WriteBytes("system.dat", image);
    SystemDataFile file(Folder(), m_sink);
    file.Load(SettingsDefaults());
    EXPECT_EQ(file.Settings().bgmAttenuation, 10);
    EXPECT_EQ(file.Settings().text.fontFace, SettingsDefaults().text.fontFace);
    EXPECT_EQ(file.Settings().text.windowOpacity, 70);
    EXPECT_TRUE(Exists("system.dat.bad"));
    // Shutdown writes the repaired settings; the damaged copy stays.
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(ReadBytes("system.dat.bad"), image);
}

} // namespace
} // namespace zav::persistence
