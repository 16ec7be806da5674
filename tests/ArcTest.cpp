/*
 * Checks the archive reader and the game file lookup above it with GoogleTest, using archives
 * built in memory and written to a temporary folder. Entry contents follow a formula over entry
 * number and byte position, so a test can compute the bytes it expects. The table tests give each
 * row a fresh CArc; the steps within a lookup row share it, because a lookup can depend on the one
 * before. The other tests cover failed opens, far offsets, regions used after a close, and the
 * choice between loose files and archive entries.
 */
#include "platform/Arc.h"
#include "platform/Cp932.h"
#include "platform/GameFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zav {
namespace {

namespace fs = std::filesystem;
using platform::ArcState;
using platform::CArc;

struct FixtureEntry {
    std::string name; // raw bytes, up to 32 (no NUL added when 32)
    uint32_t size = 0;
};

// Content of entry `number`: a pattern that differs per entry and per byte.
std::string EntryBytes(size_t number, uint32_t size)
{
    // The term i * 7 alone repeats every 256 bytes, so i >> 12 shifts the pattern by one at each
    // 4096-byte step: byte 0 of entry 0 is 0, byte 256 is 0 again, and byte 4096 is 1. A chunk
    // read from the wrong place in a large entry can thus be told apart. Entry 1 starts at 31.
    std::string bytes(size, '\0');
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + number * 31 + (i >> 12)) & 0xFF);
    return bytes;
}

// Overwrites four bytes in place, lowest byte first: 0x12345678 becomes 78 56 34 12. The string
// must already reach to at + 4, as nothing is appended.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Header, index and the entries' data back to back, as a writer lays them out.
std::string BuildArchive(const std::vector<FixtureEntry>& entries)
{
    // For entries of 3 and 5 bytes, with a header of 273 bytes and records of 40, the index takes
    // 80 bytes, the data base is 353, the entry offsets are 0 and 3, and the file ends at 361. The
    // damage table below relies on these numbers.
    const size_t indexLength = entries.size() * platform::kArcEntrySize;
    std::string bytes(platform::kArcHeaderSize + indexLength, '\0');
    // Offset 4 of the header holds where the data begins, and offset 8 the length of the index in
    // bytes. At this point the string is exactly header plus index, so its size is the data base.
    PutU32(bytes, 4, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 8, static_cast<uint32_t>(indexLength));
    uint32_t offset = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = platform::kArcHeaderSize + i * platform::kArcEntrySize;
        // The record is already zero-filled, so a name shorter than 32 bytes ends in a NUL without
        // one being written, and a name of 32 fills the field with no NUL.
        std::memcpy(&bytes[at], entries[i].name.data(), std::min<size_t>(entries[i].name.size(), 32));
        // Entry offsets count from the data base, not from the start of the file, which is why the
        // running offset starts at 0.
        PutU32(bytes, at + 32, offset);
        PutU32(bytes, at + 36, entries[i].size);
        offset += entries[i].size;
    }
    // The data must follow in the order of the index, since the offsets were summed in that order.
    for (size_t i = 0; i < entries.size(); ++i)
        bytes += EntryBytes(i, entries[i].size);
    return bytes;
}

// Gives each test its own folder, named after suite and test, so that tests running at the same
// time do not share files. Leftovers of an aborted run are removed before the test starts.
class ArcFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(::testing::TempDir()) / (std::string("zav-arc-") + info->test_suite_name() + "-" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        const fs::path path = m_dir / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path m_dir;
};

enum class Op { Find, GetSize, ReadEntry, SeekEntry, Close, Reopen };

// One call on the open archive with the result it must give. Close and Reopen take no name, so
// their rows leave it empty.
struct Step {
    Op op;
    std::string name;
    int64_t expected; // entry number, size, bytes read, 1/0 (Reopen), or region size / -1
};

// The steps run in order on one CArc, and their order is part of the case: a hit or a miss changes
// where the next search begins.
struct LookupCase {
    const char* title;
    std::vector<FixtureEntry> entries;
    std::vector<Step> steps;
};

// Names on both sides of the limit: 31 characters leave room for a NUL in the 32-byte field, 32 do
// not.
const std::string k31(31, 'n');
const std::string k32(32, 'n');

TEST_F(ArcFolder, LookupsFollowTheArchiveRules)
{
    // In the row about the last hit, entries 0 and 2 have the same name but for case. After the
    // hit on entry 1 the search goes forward and finds 2, whose size is 4; the failed lookup sets
    // the start back to 0, so the same name then finds entry 0, whose size is 2.
    const LookupCase cases[] = {
        {"case-insensitive hit", {{"x.ogg", 3}, {"bg01.bmp", 5}}, {{Op::Find, "BG01.BMP", 1}, {Op::GetSize, "Bg01.Bmp", 5}}},
        {"uneven case found by the unfiltered pass",
         {{"x.ogg", 3}, {"bG01.bmp", 5}},
         {{Op::Find, "Bg01.bmp", 1}, {Op::Find, "bg01.BMP", 1}}},
        {"search starts at the last hit, a failed lookup restarts at 0",
         {{"a.bmp", 2}, {"x.bmp", 2}, {"a.BMP", 4}},
         {{Op::Find, "x.bmp", 1},
          {Op::Find, "a.bmp", 2},
          {Op::GetSize, "a.bmp", 4},
          {Op::Find, "none.bmp", -1},
          {Op::Find, "a.bmp", 0},
          {Op::GetSize, "A.BMP", 2}}},
        {"one-character names", {{"a", 1}, {"b", 2}}, {{Op::Find, "B", 1}, {Op::Find, "", -1}}},
        {"size-0 entry: found, but nothing to read",
         {{"empty.txt", 0}, {"full.txt", 9}},
         {{Op::GetSize, "empty.txt", 0}, {Op::ReadEntry, "empty.txt", -1}, {Op::ReadEntry, "full.txt", 9}}},
        {"entries larger than one read chunk", {{"big.ogg", 100000}}, {{Op::ReadEntry, "big.ogg", 100000}}},
        {"a 31-character name matches, 32 or more never",
         {{k31, 4}, {k32, 4}},
         {{Op::Find, k31, 0}, {Op::Find, k32, -1}, {Op::Find, k32 + "n", -1}}},
        {"name lookups stop at a NUL", {{"se01.wav", 4}}, {{Op::Find, std::string("se01.wav\0x", 10), 0}}},
        {"Close keeps the index, Reopen restores lookups",
         {{"a.ogg", 1}, {"b.ogg", 6}},
         {{Op::Close, "", 1},
          {Op::Find, "b.ogg", -1},
          {Op::SeekEntry, "b.ogg", -1},
          {Op::Reopen, "", 1},
          {Op::Find, "b.ogg", 1},
          {Op::SeekEntry, "B.OGG", 6},
          {Op::ReadEntry, "b.ogg", 6}}},
        {"missing entry", {{"a.ogg", 1}}, {{Op::GetSize, "b.ogg", -1}, {Op::ReadEntry, "b.ogg", -1}, {Op::SeekEntry, "b", -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string path = Write("case.aos", BuildArchive(c.entries));
        CArc arc;
        ASSERT_EQ(arc.Open(path), 1) << arc.FailureReason();
        EXPECT_EQ(arc.GetCount(), c.entries.size());
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.name);
            switch (step.op) {
            case Op::Find:
                EXPECT_EQ(arc.Find(step.name), step.expected);
                break;
            case Op::GetSize:
                EXPECT_EQ(arc.GetSize(step.name), step.expected);
                break;
            case Op::ReadEntry: {
                // GetSize gives -1 for a missing name, which would become a huge size_t; the
                // minimum of 1 prevents that. It also keeps the buffer non-empty for a size-0
                // entry, so the -1 expected there does not come from an empty buffer.
                std::vector<uint8_t> buffer(static_cast<size_t>(std::max<int64_t>(arc.GetSize(step.name), 1)));
                const int64_t read = arc.ReadEntry(step.name, buffer);
                EXPECT_EQ(read, step.expected);
                if (read > 0) {
                    // The entry number is needed to compute the expected pattern. The search
                    // begins at the last hit, so this finds the entry that was just read.
                    const int32_t number = arc.Find(step.name);
                    EXPECT_EQ(std::string(buffer.begin(), buffer.end()),
                              EntryBytes(static_cast<size_t>(number), static_cast<uint32_t>(read)));
                }
                break;
            }
            case Op::SeekEntry: {
                const auto region = arc.SeekEntry(step.name);
                // An empty region is mapped to -1, so that one expected field serves sizes and
                // failures alike.
                EXPECT_EQ(region ? static_cast<int64_t>(region->Size()) : -1, step.expected);
                break;
            }
            case Op::Close:
                EXPECT_EQ(arc.Close(), step.expected);
                EXPECT_EQ(arc.State(), ArcState::Closed);
                break;
            case Op::Reopen:
                EXPECT_EQ(arc.Reopen(), step.expected);
                break;
            }
        }
    }
}

// Damaged archives: refused at Open, or an entry that cannot be read, never a
// read outside the file.
struct DamageCase {
    const char* title;
    // Changes the bytes of an intact two-entry archive before it is written to disk.
    std::function<void(std::string&)> damage;
    // What Open must return: 1 when the archive is accepted, 0 when it is refused.
    int expectedOpen;
    int64_t expectedRead; // ReadEntry of "b.bmp" when the open succeeds
};

TEST_F(ArcFolder, DamagedArchivesAreRefusedSafely)
{
    const size_t indexAt = platform::kArcHeaderSize;
    // The values sit at the edges. An index length of size - 272 ends at 362 in a file of 361
    // bytes, and size 6 for the second entry ends at 362 too. Offset 0xFFFFFFF0 added to base 353
    // would wrap in 32 bits to 337, a place inside the file, so the sum has to be made in a wider
    // type. In the same way 0x7FFFFFF0 plus the header size exceeds a signed 32-bit integer.
    const DamageCase cases[] = {
        {"intact", [](std::string&) {}, 1, 5},
        {"header shorter than 273 bytes", [](std::string& b) { b.resize(272); }, 0, -1},
        {"empty file", [](std::string& b) { b.clear(); }, 0, -1},
        {"index larger than the file", [](std::string& b) { PutU32(b, 8, 0x7FFFFFF0); }, 0, -1},
        {"index running one byte past the end", [](std::string& b) { PutU32(b, 8, static_cast<uint32_t>(b.size() - 272)); }, 0, -1},
        {"entry data past the end of the file",
         [&](std::string& b) { PutU32(b, indexAt + 40 + 36, 6); }, 1, -1},
        {"entry offset far past the end", [&](std::string& b) { PutU32(b, indexAt + 40 + 32, 0xFFFFFFF0); }, 1, -1},
        {"data base past the end", [](std::string& b) { PutU32(b, 4, 0xFFFFFF00); }, 1, -1},
        {"name without a NUL never matches",
         [&](std::string& b) { std::memset(&b[indexAt + 40], 'b', 32); }, 1, -1},
        {"trailing partial index record is not searched",
         [](std::string& b) {
             // The length of 85 holds two whole records and 5 bytes over. The index then ends at
             // 358, still inside the file, and the data base is unchanged, so the archive opens
             // and the second entry reads as usual.
             PutU32(b, 8, 2 * 40 + 5);
         },
         1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string bytes = BuildArchive({{"a.bmp", 3}, {"b.bmp", 5}});
        c.damage(bytes);
        const std::string path = Write("damaged.aos", bytes);
        CArc arc;
        EXPECT_EQ(arc.Open(path), c.expectedOpen) << arc.FailureReason();
        EXPECT_EQ(arc.State(), c.expectedOpen ? ArcState::Open : ArcState::Failed);
        EXPECT_EQ(arc.FailureReason().empty(), c.expectedOpen == 1);
        // Larger than the entry, even with its size changed to 6, so a result of -1 cannot come
        // from a short buffer.
        std::vector<uint8_t> buffer(8);
        EXPECT_EQ(arc.ReadEntry("b.bmp", buffer), c.expectedRead);
        // SeekEntry must refuse the same entries as ReadEntry, or a caller could get a region that
        // reaches outside the file.
        if (c.expectedRead < 0) {
            EXPECT_FALSE(arc.SeekEntry("b.bmp"));
        }
        // A damaged index length must not yield more entries than the two that were written.
        EXPECT_LE(arc.GetCount(), 2u);
    }
}

// After a failed Open there must be no path or index left for Reopen and Find to work with,
// whether the object is new or had a good archive open before.
TEST_F(ArcFolder, FailedOpenLeavesNothingToReopen)
{
    CArc arc;
    EXPECT_EQ(arc.Reopen(), 0); // never opened
    EXPECT_EQ(arc.Open((m_dir / "missing.aos").string()), 0);
    EXPECT_EQ(arc.State(), ArcState::Failed);
    EXPECT_EQ(arc.Reopen(), 0);
    EXPECT_EQ(arc.Find("a.bmp"), -1);

    // A later failed Open forgets the earlier archive's index and path.
    const std::string good = Write("good.aos", BuildArchive({{"a.bmp", 3}}));
    ASSERT_EQ(arc.Open(good), 1);
    // Five bytes are fewer than a header, so the file exists but is refused.
    EXPECT_EQ(arc.Open(Write("bad.aos", "short")), 0);
    EXPECT_EQ(arc.GetCount(), 0u);
    EXPECT_EQ(arc.Reopen(), 0);
}

TEST_F(ArcFolder, EntryAbove2GiBIsReadCorrectly)
{
    // A sparse file: the entry's data lies past 2 GiB but costs no disk.
    const uint32_t dataBase = 0x80001000u;
    // The data starts at 0x80001000 + 0x10000000 = 0x90001000, about 2.4 billion, which is above
    // the largest signed 32-bit value. A position held in a signed 32-bit integer would turn
    // negative.
    const uint32_t offset = 0x10000000u;
    std::string bytes = BuildArchive({{"far.ogg", 70000}});
    // The 70000 data bytes are kept aside and the string is cut to header and index, 313 bytes;
    // the data is written separately at its far position.
    const std::string data = bytes.substr(platform::kArcHeaderSize + 40);
    bytes.resize(platform::kArcHeaderSize + 40);
    PutU32(bytes, 4, dataBase);
    PutU32(bytes, platform::kArcHeaderSize + 32, offset);
    const std::string path = Write("far.aos", bytes);
    {
        // Opening for both reading and writing keeps the header and index already in the file,
        // where writing alone would truncate it. The block closes the stream before the archive is
        // opened.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(uint64_t{dataBase} + offset));
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        ASSERT_TRUE(out.good());
    }
    CArc arc;
    ASSERT_EQ(arc.Open(path), 1);
    std::vector<uint8_t> buffer(70000);
    ASSERT_EQ(arc.ReadEntry("FAR.OGG", buffer), 70000);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), data);

    const auto region = arc.SeekEntry("far.ogg");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Start(), uint64_t{dataBase} + offset);
    uint8_t tail[16];
    // Only 70000 - 69990 = 10 bytes are left in the entry, so a request for 16 returns 10.
    EXPECT_EQ(region->ReadAt(69990, tail, sizeof tail), 10); // clamped to the entry
    EXPECT_EQ(std::memcmp(tail, data.data() + 69990, 10), 0);
    fs::remove(path);
}

// A region must stay readable after its archive is closed, so code that still reads from it does
// not depend on the archive staying open.
TEST_F(ArcFolder, RegionOutlivesClose)
{
    CArc arc;
    ASSERT_EQ(arc.Open(Write("cv.aos", BuildArchive({{"v.ogg", 40}}))), 1);
    const auto region = arc.SeekEntry("v.ogg");
    ASSERT_TRUE(region);
    arc.Close();
    const auto bytes = region->ReadAll();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), EntryBytes(0, 40));
}

TEST_F(ArcFolder, LooseFileBeatsTheArchiveEntry)
{
    using platform::ArchiveId;
    Write("GRP.AOS", BuildArchive({{"bg01.bmp", 6}, {"only.bmp", 4}}));
    Write("CV.AOS", BuildArchive({{"v001.ogg", 12}}));
    Write("Grp/BG01.bmp", "loose!");
    // In CP932 this character is the bytes 95 5C, and 5C is also the backslash. Code that splits a
    // path byte by byte would cut the name in the middle of the character.
    const std::string kanji = cp932::FromUtf8("表.bmp"); // second byte is a backslash
    Write(cp932::ToUtf8("Grp/" + kanji), "kanji");

    platform::GameFiles files;
    files.Open(m_dir.string());
    // The three states after opening the folder: the graphics archive stays open, the voice
    // archive is present but closed until a lookup needs it, and no file was written for the
    // third, so it has failed.
    EXPECT_EQ(files.Archive(ArchiveId::Grp).State(), ArcState::Open);
    EXPECT_EQ(files.Archive(ArchiveId::Cv).State(), ArcState::Closed);
    EXPECT_EQ(files.Archive(ArchiveId::Bgm).State(), ArcState::Failed);

    // The request differs in case from the loose file and uses a backslash. The loose file and the
    // archive entry are both 6 bytes long, so the content tells which one was read.
    const auto loose = files.Read(ArchiveId::Grp, "grp\\bg01.bmp");
    ASSERT_TRUE(loose);
    EXPECT_EQ(std::string(loose->begin(), loose->end()), "loose!");
    const auto packed = files.Read(ArchiveId::Grp, "grp\\only.bmp");
    ASSERT_TRUE(packed);
    // No loose file has this name, so the bytes come from entry 1 of the archive.
    EXPECT_EQ(std::string(packed->begin(), packed->end()), EntryBytes(1, 4));
    const auto region = files.Find(ArchiveId::Grp, "GRP/Bg01.BMP");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Size(), 6u);
    EXPECT_EQ(platform::BareFileName("grp\\" + kanji), kanji);
    const auto wide = files.Read(ArchiveId::Grp, "grp\\" + kanji);
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::string(wide->begin(), wide->end()), "kanji");

    EXPECT_FALSE(files.Read(ArchiveId::Grp, "grp\\none.bmp"));
    // The name exists in the graphics archive, but a request through another archive must not find
    // it there.
    EXPECT_FALSE(files.Read(ArchiveId::Bgm, "bgm\\bg01.bmp"));
    EXPECT_FALSE(files.ReadLoose("..\\GRP.AOS"));

    // The voice archive reopens for a lookup.
    const auto voice = files.FindEntry(ArchiveId::Cv, "V001.OGG");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->Size(), 12u);
    EXPECT_EQ(files.Archive(ArchiveId::Cv).State(), ArcState::Open);
}

} // namespace
} // namespace zav
