// The check record of the save folder's data files: every single changed
// byte of "global.dat", "readal.dat" and "system.dat" sets the file aside
// with one message or changes nothing that was loaded; files written before
// the record load as they did; a file far larger than any image of it is
// set aside without being read.
#include "persistence/FileCheck.h"
#include "persistence/GlobalVariableStore.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SystemDataFile.h"
#include "persistence/GlobalDataFormat.h"
#include "persistence/ReadFlagFormat.h"
#include "persistence/SystemDataFormat.h"
#include "tests/persistence/SaveFolderFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace zav::persistence {
namespace {

// Turns a loaded list into one string, so that two loads compare with a plain ==. Entries keep the
// list's order, which therefore counts too. An integer cg01 of 1 gives "cg01=1/;", its text part
// being empty, and an empty list gives "".
std::string Describe(const script::SymbolList& list)
{
    std::string out;
    for (const script::SymbolEntry& entry : list)
        out += std::string(entry.Name()) + "=" + std::to_string(entry.Int()) + "/" + entry.Text() + ";";
    return out;
}

// One row per data file, so the tests below run the same steps on three different formats. Both
// functions build their own store on each call: nothing passes from a write to a load except
// through the folder.
struct DataFile {
    const char* name;
    // Writes the file as the engine does.
    std::function<void(const std::string& folder, test::RecordingSink&)> write;
    // Loads it as start-up does: what was loaded, as text.
    std::function<std::string(const std::string& folder, test::RecordingSink&)> load;
};

std::vector<DataFile> DataFiles()
{
    return {
        {"global.dat",
         [](const std::string& folder, test::RecordingSink& sink) {
             GlobalVariableStore store(folder, sink);
             // Integer, text and real entries stand side by side, so the changed bytes fall into
             // each of these kinds of value.
             store.Variables().AddInt("ending_07", 7);
             store.Variables().AddText("name", "\x82\xa0\x82\xa2");
             store.Variables().AddReal("ratio", 0.5f);
             store.Variables().AddInt("cg12", 1);
             EXPECT_TRUE(store.Write());
         },
         [](const std::string& folder, test::RecordingSink& sink) {
             GlobalVariableStore store(folder, sink);
             store.Load();
             return Describe(store.Variables());
         }},
        {"readal.dat",
         [](const std::string& folder, test::RecordingSink& sink) {
             ReadFlagStore store(folder, sink);
             store.MarkRead({"START", "START", "", 12});
             store.MarkRead({"A02", "SCENE", "b1", 300});
             EXPECT_TRUE(store.Save());
         },
         [](const std::string& folder, test::RecordingSink& sink) {
             ReadFlagStore store(folder, sink);
             store.Load();
             return Describe(store.Records());
         }},
        {"system.dat",
         [](const std::string& folder, test::RecordingSink& sink) {
             SystemDataFile file(folder, sink);
             file.Settings() = SettingsDefaults();
             file.Settings().bgmAttenuation = 10;
             file.Settings().text.textSpeed = 1;
             EXPECT_TRUE(file.Save());
         },
         [](const std::string& folder, test::RecordingSink& sink) {
             SystemDataFile file(folder, sink);
             file.Load(SettingsDefaults());
             // Settings have no list to describe, so their encoded image serves as the text: a
             // difference in any encoded field makes the strings differ.
             const std::vector<uint8_t> image = EncodeSystemData(file.Settings());
             return std::string(image.begin(), image.end());
         }},
    };
}

class FileChecks : public test::SaveFolderTest {
protected:
    // The prefix takes in the numbered copies as well as the newest. A copy left from an earlier
    // load would make SetAside() true for a load that set nothing aside.
    void RemoveCopies(const std::string& name)
    {
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            if (entry.path().filename().string().starts_with(name + ".bad"))
                std::filesystem::remove(entry.path());
        }
    }
    // Tells of the last load only if RemoveCopies() ran, or no copy existed, before it.
    bool SetAside(const std::string& name) { return Exists(name + ".bad"); }
};

TEST_F(FileChecks, EveryChangedByteIsSetAsideWithAMessageOrChangesNothing)
{
    for (const DataFile& file : DataFiles()) {
        SCOPED_TRACE(file.name);
        // Cleared before the write, so the assertion below covers both the write and the load of
        // the undamaged file: neither may show a message.
        m_sink.boxes.clear();
        file.write(Folder(), m_sink);
        const std::vector<uint8_t> good = ReadBytes(file.name);
        const std::string loaded = file.load(Folder(), m_sink);
        ASSERT_TRUE(m_sink.boxes.empty());
        // The record is the last kFileCheckSize bytes of the file, after the image, and its mark
        // is the first four of those. So imageSize is both the image's length and the offset of
        // the mark.
        const size_t imageSize = good.size() - kFileCheckSize;
        // 0xFF turns over all eight bits of a byte and 0x01 just the lowest: 0x52 becomes 0xAD,
        // then 0x53. Each mask goes over the whole file, image and record alike, which makes 2 *
        // good.size() loads.
        for (const uint8_t mask : {uint8_t{0xFF}, uint8_t{0x01}}) {
            for (size_t at = 0; at < good.size(); ++at) {
                SCOPED_TRACE(::testing::Message() << "byte " << at << " ^ " << int{mask});
                // A fresh copy of the good bytes each time, so exactly one byte differs from the
                // file as written.
                std::vector<uint8_t> flipped = good;
                flipped[at] ^= mask;
                RemoveCopies(file.name);
                WriteBytes(file.name, flipped);
                m_sink.boxes.clear();
                const std::string now = file.load(Folder(), m_sink);
                // A change of the record's mark leaves an image of the
                // file written before the record: whole, and loaded as it.
                const bool inMark = at >= imageSize && at < imageSize + 4;
                if (inMark) {
                    EXPECT_FALSE(SetAside(file.name));
                    EXPECT_TRUE(m_sink.boxes.empty());
                    EXPECT_EQ(now, loaded);
                } else {
                    // Covers the image and the rest of the record after the mark. This must hold
                    // before the copy is read on the next line, hence an assertion that ends the
                    // test.
                    ASSERT_TRUE(SetAside(file.name));
                    // The copy has to hold the damaged bytes as they were found, not a repaired or
                    // newly encoded image.
                    EXPECT_EQ(ReadBytes(std::string(file.name) + ".bad"), flipped);
                    ASSERT_EQ(m_sink.boxes.size(), 1u);
                    EXPECT_EQ(m_sink.boxes[0].caption, "確認");
                }
            }
        }
        RemoveCopies(file.name);
    }
}

TEST_F(FileChecks, FilesWrittenBeforeTheRecordLoadAsTheyDid)
{
    // The encoders give the image alone; the check record is added when a store writes the file.
    // Writing their result straight to disk therefore makes a file without a record.
    SystemSettings settings = SettingsDefaults();
    settings.bgmAttenuation = 10;
    script::SymbolList globals;
    globals.AddInt("cg01", 1);
    script::SymbolList records;
    records.AddInt("START,START,", 12);
    std::vector<uint8_t> padded = EncodeGlobalData(globals);
    // Zeros follow the end tag up to 65536 bytes. The same single variable must load, so the
    // padding may be taken neither for more records nor for damage.
    padded.resize(65536, 0);
    const struct {
        const char* name;
        const char* file;
        std::vector<uint8_t> bytes;
        std::string loaded;
    } rows[] = {
        {"global variables", "global.dat", EncodeGlobalData(globals), "cg01=1/;"},
        {"global variables in a zeroed 64 KiB image", "global.dat", padded, "cg01=1/;"},
        {"no global variables", "global.dat", {'R', 'F', 0, 0}, ""},
        {"read records", "readal.dat", EncodeReadFlags(records), "START,START,=12/;"},
        {"no read records, as a missing file was created", "readal.dat", {}, ""},
        {"settings", "system.dat", EncodeSystemData(settings),
         [&] {
             // The same form that the "system.dat" loader returns, so the row compares like the
             // others.
             const std::vector<uint8_t> image = EncodeSystemData(settings);
             return std::string(image.begin(), image.end());
         }()},
    };
    const std::vector<DataFile> files = DataFiles();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(row.file, row.bytes);
        m_sink.boxes.clear();
        // Compared as std::string, since == on two const char* would compare addresses. The
        // iterator is used without a check against end(), so a new row's file must be one of the
        // names in DataFiles().
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const DataFile& f) { return std::string(f.name) == row.file; });
        // WriteBytes() has replaced the file of the row before, so rows that share a file name do
        // not build on each other.
        EXPECT_EQ(file->load(Folder(), m_sink), row.loaded);
        EXPECT_TRUE(m_sink.boxes.empty());
        EXPECT_FALSE(SetAside(row.file));
    }
}

TEST_F(FileChecks, AHugeFileIsSetAsideUnread)
{
    for (const DataFile& file : DataFiles()) {
        SCOPED_TRACE(file.name);
        // 4 GiB that take no room: a read would take seconds and gigabytes.
        const int fd = ::open(PathOf(file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the empty file without writing data. The shift is done in off_t because 4 << 30
        // does not fit a 32-bit int: 4 * 2^30 is 4294967296 bytes.
        ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
        ::close(fd);
        m_sink.boxes.clear();
        (void)file.load(Folder(), m_sink);
        // Setting the file aside keeps it under its ".bad" name, and the player is told once, just
        // as for a file with a changed byte.
        EXPECT_TRUE(SetAside(file.name));
        EXPECT_EQ(m_sink.boxes.size(), 1u);
        // Drops the huge copy before the next file's turn.
        RemoveCopies(file.name);
    }
}

} // namespace
} // namespace zav::persistence
