/*
 * Builds small archives in a scratch folder and checks lookups, reads and the refusal of damaged
 * input, then the loose-file rules on top of them and the command-line packer. An archive is a
 * header, an index of 40-byte records and the entries' data; the header gives the data base and
 * the index length, and a record's offset counts from the data base. BuildArchive writes intact
 * archives, and the damage tests patch single fields with PutU32. Lookups carry state, since a
 * search starts at the last hit, so the order of calls decides which of two equal names is found.
 */
#include "platform/Arc.h"
#include "base/Cp932.h"
#include "platform/Files.h"
#include "platform/GameFiles.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/OggChecksumRepair.h"
#include "tests/support/OggHeaderLayout.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zav {
namespace {

namespace fs = std::filesystem;
using platform::ArcState;
using platform::CArc;

// One entry to pack. Its content is not given here: EntryBytes derives it from the entry's
// position and size, so a test can work out the expected bytes again from an entry number.
struct FixtureEntry {
    std::string name; // raw bytes, up to 32 (no NUL added when 32)
    uint32_t size = 0;
};

// Content of entry `number`: a pattern that differs per entry and per byte.
std::string EntryBytes(size_t number, uint32_t size)
{
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes, so a block read from the wrong place could look right.
    // The i >> 12 term shifts the pattern every 4096 bytes: in entry 1, bytes 0 and 256 are both
    // 31, but byte 4096 is 32.
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + number * 31 + (i >> 12)) & 0xFF);
    return bytes;
}

// Overwrites four bytes in place, lowest byte first: 0x1234 becomes 34 12 00 00. The string is not
// grown, so at + 4 must not exceed its size.
void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Header, index and the entries' data back to back, as a writer lays them out.
std::string BuildArchive(const std::vector<FixtureEntry>& entries)
{
    const size_t indexLength = entries.size() * platform::kArcEntrySize;
    // Starting from zeros supplies the NUL padding of the names and the unused header bytes. The
    // size at this point is also where the data begins, which is why it becomes the data base in
    // the next line.
    std::string bytes(platform::kArcHeaderSize + indexLength, '\0');
    PutU32(bytes, 4, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 8, static_cast<uint32_t>(indexLength));
    // Running offset from the data base, not from the start of the file. Entries of 3 and 5 bytes
    // get offsets 0 and 3.
    uint32_t offset = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = platform::kArcHeaderSize + i * platform::kArcEntrySize;
        // A name of 32 bytes fills its field and leaves no NUL, which the lookup tests rely on;
        // anything longer is cut there.
        std::memcpy(&bytes[at], entries[i].name.data(), std::min<size_t>(entries[i].name.size(), 32));
        PutU32(bytes, at + 32, offset);
        PutU32(bytes, at + 36, entries[i].size);
        offset += entries[i].size;
    }
    // The data follows in index order, because the offsets above were added up in that order.
    for (size_t i = 0; i < entries.size(); ++i)
        bytes += EntryBytes(i, entries[i].size);
    return bytes;
}

class ArcFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Suite and test name together give each test its own folder, so tests running side by
        // side do not overwrite each other's archives.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = zav::test::TestWorkDir(std::string("zav-arc-") + info->test_suite_name() + "-" + info->name());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        // The parent folders are made first, so a test can name a path such as "Grp/BG01.bmp"
        // directly. The stream is a temporary that closes at the end of its statement, so the file
        // is complete when its path is returned.
        const fs::path path = m_dir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path m_dir;
};

// The calls a lookup case can make on one archive object, in the order listed, so that state kept
// between calls is tested too.
enum class Op { Find, GetSize, ReadEntry, SeekEntry, Close, Reopen };

struct Step {
    Op op;
    std::string name;
    int64_t expected; // entry number, size, bytes read, 1/0 (Reopen), or region size / -1
};

// One archive and the steps run against it. The steps share one CArc, so an earlier step's hit or
// miss can change a later step's answer.
struct LookupCase {
    const char* title;
    std::vector<FixtureEntry> entries;
    std::vector<Step> steps;
};

// A name field has 32 bytes. 31 characters leave room for the NUL, 32 do not.
const std::string k31(31, 'n');
const std::string k32(32, 'n');

TEST_F(ArcFolder, LookupsFollowTheArchiveRules)
{
    // In the last-hit case the names are a.bmp, x.bmp and a.BMP. Finding x.bmp gives 1, so the
    // next search for a.bmp starts there and reaches 2 before 0; GetSize then starts at 2 and
    // reports 4. The failed lookup sends the start back to 0, and the same name now gives entry 0
    // with size 2. Reordering these steps changes the expected numbers.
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
        {"only A to Z fold: Z is z, @ and [ are not ` and {",
         {{"zz.bmp", 1}, {"`.bmp", 2}, {"{.bmp", 3}},
         {{Op::Find, "ZZ.BMP", 0}, {Op::Find, "Zz.bmp", 0}, {Op::Find, "@.bmp", -1}, {Op::Find, "[.bmp", -1}}},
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
                // GetSize gives -1 for a missing entry and 0 for an empty one. The lower bound of
                // 1 keeps -1 from turning into a huge buffer size.
                std::vector<uint8_t> buffer(static_cast<size_t>(std::max<int64_t>(arc.GetSize(step.name), 1)));
                const int64_t read = arc.ReadEntry(step.name, buffer);
                EXPECT_EQ(read, step.expected);
                if (read > 0) {
                    // This search starts at the entry just read, so it returns that entry's number
                    // even if an equal name stands earlier in the index.
                    const int32_t number = arc.Find(step.name);
                    EXPECT_EQ(std::string(buffer.begin(), buffer.end()),
                              EntryBytes(static_cast<size_t>(number), static_cast<uint32_t>(read)));
                }
                break;
            }
            case Op::SeekEntry: {
                const auto region = arc.SeekEntry(step.name);
                // A missing region is mapped to -1, so that one expected number covers both
                // outcomes.
                EXPECT_EQ(region ? static_cast<int64_t>(region->Size()) : -1, step.expected);
                break;
            }
            case Op::Close:
                EXPECT_EQ(arc.Close(), step.expected);
                // The object is closed but its index is kept, which is what lets Reopen work
                // without a path.
                EXPECT_EQ(arc.State(), ArcState::Closed);
                break;
            case Op::Reopen:
                EXPECT_EQ(arc.Reopen(), step.expected);
                break;
            }
        }
    }
}

// The four passes as the archive format defines lookups, walked over the
// index: the indexed lookup must give the same answers, duplicates and
// uneven letter case included.
class ReferenceFind {
public:
    // Takes the names in index order. The comparison below has no 31-byte limit, so it matches the
    // archive's rules only for shorter names; the random ones have at most 4 bytes.
    explicit ReferenceFind(std::vector<std::string> names) : m_names(std::move(names)) {}

    int32_t Find(const std::string& wanted)
    {
        // After a miss m_lastHit holds -1 converted to unsigned, which is larger than any index,
        // so the search starts at 0. The same check covers an empty index.
        const uint32_t start = m_lastHit < m_names.size() ? m_lastHit : 0;
        int32_t hit = -1;
        // Filtered passes come before unfiltered ones, each first from the last hit and then from
        // 0. A filtered hit near the front therefore wins over an unfiltered one behind the last
        // hit.
        for (const auto& [from, filtered] : {std::pair{start, true}, {0u, true}, {start, false}, {0u, false}}) {
            if ((hit = Pass(wanted, from, filtered)) >= 0)
                break;
        }
        m_lastHit = static_cast<uint32_t>(hit);
        return hit;
    }

private:
    int32_t Pass(const std::string& wanted, uint32_t from, bool filtered) const
    {
        // Reading past the end gives 0, as the NUL padding in the index would, so names of one
        // character can be compared on two.
        auto at = [](const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; };
        for (uint32_t i = from; i < m_names.size(); ++i) {
            const std::string& name = m_names[i];
            const int d0 = at(wanted, 0) - at(name, 0);
            const int d1 = at(wanted, 1) - at(name, 1);
            // The first two characters must differ by the same amount: 0 or 32 either way. BG
            // against bg gives -32 twice and passes; Bg against bG gives -32 and 32, so only an
            // unfiltered pass finds it. B against b fails too, since the second difference is 0.
            const bool candidate = d0 == d1 && (d0 == 0 || d0 == 32 || d0 == -32);
            if ((!filtered || candidate) && SameName(wanted, name))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    // Names compare byte by byte with only A-Z folded to a-z.
    static bool SameName(const std::string& a, const std::string& b)
    {
        // The explicit range keeps @ and [ apart from ` and {, which a plain change of the 32 bit
        // would make equal.
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (fold(a[i]) != fold(b[i]))
                return false;
        return true;
    }

    std::vector<std::string> m_names;
    uint32_t m_lastHit = 0;
};

TEST_F(ArcFolder, IndexedFindAnswersLikeTheWalkOverTheIndex)
{
    // A fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(2024);
    // Both ends of A-Z and a-z, and the bytes beside them (@ [ ` {), which
    // are 32 apart like the letters but do not fold.
    const std::string letters = "aAbBzZ@[`{.1";
    auto randomName = [&] {
        // One to four characters from an alphabet of 12 make repeated names and names differing
        // only in case likely among 40 entries, and still leave many lookups without a hit.
        std::string name(1 + random() % 4, 'a');
        for (char& c : name)
            c = letters[random() % letters.size()];
        return name;
    };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<FixtureEntry> entries;
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i) {
            names.push_back(randomName());
            entries.push_back({names.back(), 1});
        }
        CArc arc;
        ASSERT_EQ(arc.Open(Write("random.aos", BuildArchive(entries))), 1);
        // Both sides start without a last hit and see the same lookups in the same order. An extra
        // lookup on just one of them would let their starting points drift apart.
        ReferenceFind reference(names);
        for (int lookup = 0; lookup < 200; ++lookup) {
            const std::string wanted = randomName();
            ASSERT_EQ(arc.Find(wanted), reference.Find(wanted)) << wanted;
        }
    }
}

// Damaged archives: refused at Open, or an entry that cannot be read, never a
// read outside the file.
struct DamageCase {
    const char* title;
    std::function<void(std::string&)> damage;
    int expectedOpen;
    int64_t expectedRead; // ReadEntry of "b.bmp" when the open succeeds
};

TEST_F(ArcFolder, DamagedArchivesAreRefusedSafely)
{
    const size_t indexAt = platform::kArcHeaderSize;
    // The intact archive has entries of 3 and 5 bytes, and the damage goes to the second record,
    // at indexAt + 40. Its data ends exactly at the end of the file, so a size of 6 is one byte
    // too many. With a 273-byte header, an index length of size - 272 also runs over by one. A bad
    // index fails the open, while a bad entry or data base shows only when the entry is read.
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
             // Five bytes more than two records: the index still fits in the file, since 8 data
             // bytes follow it, and the count stays 2. Reads still work because the data base
             // comes from its own header field, not from the index length.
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
        // The reason is set exactly when the open fails.
        EXPECT_EQ(arc.FailureReason().empty(), c.expectedOpen == 1);
        // Larger than the 5 bytes of b.bmp, so a result of -1 comes from the damage and not from a
        // short buffer.
        std::vector<uint8_t> buffer(8);
        EXPECT_EQ(arc.ReadEntry("b.bmp", buffer), c.expectedRead);
        if (c.expectedRead < 0) {
            EXPECT_FALSE(arc.SeekEntry("b.bmp"));
        }
        EXPECT_LE(arc.GetCount(), 2u);
    }
}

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
    // The five bytes of "short" cannot hold a header. The successful open before it matters:
    // without it there would be no old index or path that could wrongly survive.
    EXPECT_EQ(arc.Open(Write("bad.aos", "short")), 0);
    EXPECT_EQ(arc.GetCount(), 0u);
    EXPECT_EQ(arc.Reopen(), 0);
}

TEST_F(ArcFolder, AFifoOrFolderIsRefusedWithoutWaitingForAWriter)
{
    // Opening a FIFO for reading waited for a writer: zav-pack verify on
    // one never returned.
    const std::string fifo = (m_dir / "pipe.aos").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO and a folder both exist and can be named like an archive, so the file type has to be
    // checked. The archive, the whole-file read and the plain open are each held to this.
    for (const std::string& path : {fifo, m_dir.string()}) {
        SCOPED_TRACE(path);
        CArc arc;
        EXPECT_EQ(arc.Open(path), 0);
        EXPECT_FALSE(platform::ReadFile(path));
        EXPECT_EQ(platform::OpenRegularFile(path), -1);
    }
}

TEST_F(ArcFolder, EntryAbove2GiBIsReadCorrectly)
{
    // A sparse file: the entry's data lies past 2 GiB but costs no disk.
    const uint32_t dataBase = 0x80001000u;
    // The data lands at 0x80001000 + 0x10000000 = 0x90001000, about 2.25 GiB. The base alone is
    // already negative as a signed 32-bit number, so a signed offset anywhere on the way would
    // miss the data.
    const uint32_t offset = 0x10000000u;
    std::string bytes = BuildArchive({{"far.ogg", 70000}});
    // The data is kept aside before the file is cut down to header and index; it is written back
    // at the far position below.
    const std::string data = bytes.substr(platform::kArcHeaderSize + 40);
    bytes.resize(platform::kArcHeaderSize + 40);
    PutU32(bytes, 4, dataBase);
    PutU32(bytes, platform::kArcHeaderSize + 32, offset);
    const std::string path = Write("far.aos", bytes);
    {
        // Opening for both reading and writing keeps the existing header and index; output alone
        // would empty the file. Writing beyond the end leaves a hole between the index and the
        // data.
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
    // Start counts from the beginning of the file, so the sum is widened to 64 bits before adding.
    EXPECT_EQ(region->Start(), uint64_t{dataBase} + offset);
    uint8_t tail[16];
    // Only 70000 - 69990 = 10 bytes are left in the entry, although the buffer takes 16.
    EXPECT_EQ(region->ReadAt(69990, tail, sizeof tail), 10); // clamped to the entry
    EXPECT_EQ(std::memcmp(tail, data.data() + 69990, 10), 0);
    fs::remove(path);
}

TEST_F(ArcFolder, ChunkSizeFromTheFileSystemStillReadsWholeEntries)
{
    // The odd length makes the last chunk of the long entry a partial one, for whatever even chunk
    // size the file system reports. The short entry in front keeps the data from starting at
    // offset 0.
    const std::string path = Write("chunks.aos", BuildArchive({{"a.ogg", 5}, {"long.ogg", 100001}}));
    CArc arc;
    // With no such path there is no chunk size to take, which is reported as 0; the archive object
    // stays usable.
    EXPECT_EQ(arc.SetChunkFromDisk((m_dir / "missing" / "x.aos").string()), 0);
    EXPECT_GT(arc.SetChunkFromDisk(path), 0);
    ASSERT_EQ(arc.Open(path, 1), 1);
    std::vector<uint8_t> buffer(100001);
    ASSERT_EQ(arc.ReadEntry("long.ogg", buffer), 100001);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), EntryBytes(1, 100001));
    // One byte short of the entry: the read is refused as a whole instead of returning the first
    // 100000 bytes.
    EXPECT_EQ(arc.ReadEntry("long.ogg", std::span(buffer).first(100000)), -1); // buffer too small
}

TEST_F(ArcFolder, RegionOutlivesClose)
{
    CArc arc;
    ASSERT_EQ(arc.Open(Write("cv.aos", BuildArchive({{"v.ogg", 40}}))), 1);
    const auto region = arc.SeekEntry("v.ogg");
    ASSERT_TRUE(region);
    // From here on the region has to read through a file handle of its own or a shared one, not
    // through the archive's open state.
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
    // The name is kept in CP932, as scripts would pass it, and converted to UTF-8 only for the
    // file on disk.
    const std::string kanji = cp932::FromUtf8("表.bmp"); // second byte is a backslash
    Write(cp932::ToUtf8("Grp/" + kanji), "kanji");

    platform::GameFiles files;
    files.Open(m_dir.string());
    // Three different outcomes of one Open: the picture archive stays open, the voice archive is
    // indexed and closed again, and the music archive fails because the folder has none.
    EXPECT_EQ(files.Archive(ArchiveId::Grp).State(), ArcState::Open);
    EXPECT_EQ(files.Archive(ArchiveId::Cv).State(), ArcState::Closed);
    EXPECT_EQ(files.Archive(ArchiveId::Bgm).State(), ArcState::Failed);

    const auto loose = files.Read(ArchiveId::Grp, "grp\\bg01.bmp");
    ASSERT_TRUE(loose);
    // The archive holds a bg01.bmp of the same length, so the content is what shows which of the
    // two was read.
    EXPECT_EQ(std::string(loose->begin(), loose->end()), "loose!");
    const auto packed = files.Read(ArchiveId::Grp, "grp\\only.bmp");
    ASSERT_TRUE(packed);
    EXPECT_EQ(std::string(packed->begin(), packed->end()), EntryBytes(1, 4));
    const auto region = files.Find(ArchiveId::Grp, "GRP/Bg01.BMP");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Size(), 6u);
    // Splitting the path must step over two-byte characters. Cutting at the last backslash byte
    // would leave just ".bmp".
    EXPECT_EQ(platform::BareFileName("grp\\" + kanji), kanji);
    const auto wide = files.Read(ArchiveId::Grp, "grp\\" + kanji);
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::string(wide->begin(), wide->end()), "kanji");

    EXPECT_FALSE(files.Read(ArchiveId::Grp, "grp\\none.bmp"));
    // GRP.AOS does hold a bg01.bmp, but a lookup stays with the archive it was asked for.
    EXPECT_FALSE(files.Read(ArchiveId::Bgm, "bgm\\bg01.bmp"));
    EXPECT_FALSE(files.ReadLoose("..\\GRP.AOS"));

    // The voice archive reopens for a lookup.
    const auto voice = files.FindEntry(ArchiveId::Cv, "V001.OGG");
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->Size(), 12u);
    // The lookup leaves the voice archive open; it is not closed again after the hit.
    EXPECT_EQ(files.Archive(ArchiveId::Cv).State(), ArcState::Open);
}

TEST_F(ArcFolder, AnyLooseAlternativeBeatsEveryArchivedOne)
{
    using platform::ArchiveId;
    // The sizes tell the candidates apart: 5, 7 and 9 for the packed entries, and 7 for the loose
    // a.wav.
    Write("SE.AOS", BuildArchive({{"a.ogg", 5}, {"b.ogg", 7}, {"b.wav", 9}}));
    Write("se/a.wav", "loose a");
    platform::GameFiles files;
    files.Open(m_dir.string());
    struct Case {
        const char* name;
        std::vector<std::string> relatives;
        bool found;
        size_t index;
        uint64_t size;
    };
    // In the first row a.ogg is packed and comes first, yet the loose a.wav wins with index 1. The
    // loose names are thus all tried before the archive is searched at all.
    const Case cases[] = {
        {"a later loose name beats an earlier archived one", {"se\\a.ogg", "se\\a.wav"}, true, 1, 7},
        {"without a loose file the first archived name", {"se\\b.ogg", "se\\b.wav"}, true, 0, 7},
        {"the folder part never takes part in the archive", {"other\\b.wav"}, true, 0, 9},
        {"none of them", {"se\\c.ogg", "se\\c.wav"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = files.FindFirst(ArchiveId::Se, c.relatives);
        ASSERT_EQ(found.has_value(), c.found);
        if (!found)
            continue;
        // The index is the position in the list of names passed in, not the entry number in the
        // archive.
        EXPECT_EQ(found->index, c.index);
        EXPECT_EQ(found->region.Size(), c.size);
    }
}

struct ToolRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the built zav-pack with `args` (no shell) and collects what it prints.
ToolRun RunZavPack(const std::vector<std::string>& args)
{
    const std::string tool = ZAV_BINARY_DIR "/zav-pack";
    // execv takes pointers to non-const char but does not change the strings. They point into tool
    // and args, which both outlive the call, and the list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    // The child sends both output streams into the pipe. If the exec fails it leaves through _exit
    // with 127, so that it does not go on running the test program as a second copy.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ToolRun run;
    char buffer[4096];
    ssize_t n;
    // Reads until end of file, which comes only once all write ends are closed; that is why the
    // parent closes its own first. Reading has to come before waiting, since a child that fills
    // the pipe would block and never exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    // A tool ended by a signal, or a failed fork, leaves the exit code at -1, which none of the
    // tests expects.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

// Returns the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ArcFolder, ZavPackRoundTrip)
{
    // Covers an empty file, one larger than a single read chunk and a name outside ASCII. Being a
    // map, it also gives the expected entry count and content for the checks below.
    const std::map<std::string, std::string> files = {
        {"bg01.bmp", "picture bytes"},
        {"empty.dat", ""},
        {"big.dat", EntryBytes(3, 200000)},
        {"背景.bmp", "wide name"},
    };
    for (const auto& [name, bytes] : files)
        Write("src/" + name, bytes);
    const std::string archive = (m_dir / "GRP.AOS").string();

    const ToolRun create = RunZavPack({"create", archive, (m_dir / "src").string()});
    ASSERT_EQ(create.exitCode, 0) << create.output;

    // The header: data base right after the index, every unread byte zero.
    const std::string raw = ReadBytes(archive);
    ASSERT_GE(raw.size(), platform::kArcHeaderSize);
    EXPECT_EQ(raw.substr(0, 4), std::string(4, '\0'));
    // The words at 4 and 8 hold the data base and the index length, so the bytes before and after
    // these two are the ones that must be zero.
    EXPECT_EQ(raw.substr(12, platform::kArcHeaderSize - 12), std::string(platform::kArcHeaderSize - 12, '\0'));
    CArc arc;
    ASSERT_EQ(arc.Open(archive), 1);
    EXPECT_EQ(arc.GetCount(), files.size());
    EXPECT_EQ(arc.DataBase(), platform::kArcHeaderSize + files.size() * platform::kArcEntrySize);
    EXPECT_GE(arc.Find(cp932::FromUtf8("背景.BMP")), 0); // stored in CP932

    const ToolRun list = RunZavPack({"list", archive});
    EXPECT_EQ(list.exitCode, 0) << list.output;
    // The tab after the name makes sure that the whole name is matched up to its end.
    for (const auto& [name, bytes] : files)
        EXPECT_NE(list.output.find(name + "\t"), std::string::npos) << name;
    EXPECT_NE(list.output.find("\t200000\n"), std::string::npos);

    const ToolRun extract = RunZavPack({"extract", archive, "-C", (m_dir / "out").string()});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(ReadBytes(m_dir / "out" / name), bytes) << name;
    const ToolRun one = RunZavPack({"extract", archive, "BG01.BMP", "missing.bmp", "-C", (m_dir / "one").string()});
    // A name that is not in the archive makes the run fail, but the entry that was found is still
    // extracted, and under its stored name bg01.bmp rather than the BG01.BMP asked for.
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_NE(one.output.find("missing.bmp"), std::string::npos);
    EXPECT_EQ(ReadBytes(m_dir / "one" / "bg01.bmp"), "picture bytes");

    EXPECT_EQ(RunZavPack({"verify", archive}).exitCode, 0);
}

// args first creates the files the case needs in dir and then returns the command line, so each
// case prepares its own input.
struct ToolFailureCase {
    const char* title;
    std::function<std::vector<std::string>(const fs::path& dir)> args;
    std::string reason; // part of the message
};

TEST_F(ArcFolder, ZavPackRefusesBadInput)
{
    // The verify cases change a copy, so damage from one case does not reach the next.
    const std::string good = BuildArchive({{"a.bmp", 3}, {"b.bmp", 5}});
    const ToolFailureCase cases[] = {
        {"verify: entry past the end",
         [&](const fs::path& dir) {
             std::string bytes = good;
             PutU32(bytes, platform::kArcHeaderSize + 40 + 36, 6);
             std::ofstream(dir / "x.aos", std::ios::binary) << bytes;
             return std::vector<std::string>{"verify", (dir / "x.aos").string()};
         },
         "run past the end"},
        {"verify: repeated name",
         [&](const fs::path& dir) {
             std::string bytes = good;
             // Overwrites b.bmp with A.BMP. Both have 5 characters, so the NUL behind the name
             // stays, and the result equals entry 0 once case is ignored.
             std::memcpy(&bytes[platform::kArcHeaderSize + 40], "A.BMP", 5);
             std::ofstream(dir / "x.aos", std::ios::binary) << bytes;
             return std::vector<std::string>{"verify", (dir / "x.aos").string()};
         },
         "repeats entry #0"},
        {"verify: index larger than the file",
         [&](const fs::path& dir) {
             std::string bytes = good;
             PutU32(bytes, 8, 4000);
             std::ofstream(dir / "x.aos", std::ios::binary) << bytes;
             return std::vector<std::string>{"verify", (dir / "x.aos").string()};
         },
         "runs past the end"},
        {"create: name over 31 bytes",
         [](const fs::path& dir) {
             // 19 characters, but 34 bytes in CP932.
             const fs::path file = dir / "あいうえおかきくけこさしすせそ.bmp";
             std::ofstream(file) << "x";
             return std::vector<std::string>{"create", (dir / "x.aos").string(), file.string()};
         },
         "at most 31"},
        {"create: names repeating ignoring case",
         [](const fs::path& dir) {
             // The two files lie in different folders, so both can exist even where the file
             // system ignores case. They clash only in the archive, which keeps no folders.
             fs::create_directories(dir / "a");
             std::ofstream(dir / "a" / "Bg.bmp") << "x";
             std::ofstream(dir / "bg.BMP") << "y";
             return std::vector<std::string>{"create", (dir / "x.aos").string(), (dir / "a").string(),
                                             (dir / "bg.BMP").string()};
         },
         "repeats"},
        {"create: missing input",
         [](const fs::path& dir) {
             return std::vector<std::string>{"create", (dir / "x.aos").string(), (dir / "none").string()};
         },
         "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path dir = m_dir / "case";
        // Starts each case with an empty folder; an x.aos left by a verify case would otherwise
        // break the check that a failed create leaves no archive.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const ToolRun run = RunZavPack(c.args(dir));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // Only create is checked here, because the verify cases write x.aos themselves.
        if (std::string(c.title).starts_with("create")) {
            EXPECT_FALSE(fs::exists(dir / "x.aos"));
        }
    }
    // An unknown command gives 2, which sets wrong usage apart from bad input with its 1.
    EXPECT_EQ(RunZavPack({"frobnicate"}).exitCode, 2);
}

struct SoundEntryCase {
    const char* title;
    std::vector<uint8_t> entry; // packed as se.ogg or se.wav
    const char* name;
    std::string reason; // part of the message; empty: verify succeeds
};

// Changes one byte, counted from the start of the setup header, and returns the changed copy. Ogg
// pages carry a checksum, so it has to be repaired afterwards; otherwise the page would be
// rejected before the header itself is looked at.
std::vector<uint8_t> WithSetupByte(std::vector<uint8_t> ogg, size_t at, uint8_t value)
{
    ogg[test::LayoutOf(ogg).setup + at] = value;
    test::RepairOggChecksums(ogg);
    return ogg;
}

// verify reads every sound's headers as the engine would before playing it.
TEST_F(ArcFolder, ZavPackVerifiesSoundHeaders)
{
    const std::vector<int16_t> tone = test::Tone(440, 22050, 2, 0.5);
    const std::vector<uint8_t> ogg = test::OggFile(tone, 22050, 2);
    std::vector<uint8_t> shortWav = test::WavFile(tone, 22050, 2);
    // 30 bytes end inside the format chunk, before any sample data.
    shortWav.resize(30);
    // The name se.OGG also shows that the ending is recognised in capitals and that the message
    // quotes the name as stored.
    const SoundEntryCase cases[] = {
        {"good Ogg Vorbis", ogg, "se.ogg", ""},
        {"good WAV", test::WavFile(tone, 22050, 2), "se.wav", ""},
        {"setup header damaged, checksums repaired", WithSetupByte(ogg, 16, 0), "se.OGG",
         "\"se.OGG\": damaged sound: setup header: codebook 0"},
        {"not Ogg at all", std::vector<uint8_t>(5000, 7), "se.ogg", "damaged sound: no Vorbis stream"},
        {"WAV cut inside its header", shortWav, "se.wav", "damaged sound: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path dir = m_dir / "sound";
        fs::remove_all(dir);
        fs::create_directories(dir / "src");
        std::ofstream(dir / "src" / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.entry.data()), static_cast<std::streamsize>(c.entry.size()));
        const std::string archive = (dir / "SE.AOS").string();
        // Packing accepts damaged sounds without complaint; their headers are checked only by
        // verify, so a failure below belongs to that step.
        ASSERT_EQ(RunZavPack({"create", archive, (dir / "src").string()}).exitCode, 0);
        const ToolRun run = RunZavPack({"verify", archive});
        EXPECT_EQ(run.exitCode, c.reason.empty() ? 0 : 1) << run.output;
        if (!c.reason.empty()) {
            EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        }
    }
}

} // namespace
} // namespace zav
