// The galleries' list files: records, runs of group numbers and counts read
// as written; short files, counts past the end and names without their
// zero keep the good entries, never read past the end and say what was cut.
#include "screens/GalleryList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zav::screens::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, whatever the byte order of the machine running the test: 256
// becomes 0, 1, 0, 0.
void PutWord(Bytes& bytes, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

// The record starts as zeros, so a short name is followed by its terminating zero and unused bytes
// stay 0. A name of kGalleryNameBytes or more fills its field and leaves no zero. The caller
// passes the number's offset because the two list formats keep it in different places.
void PutRecord(Bytes& bytes, std::string_view name, int32_t number, size_t numberOffset)
{
    Bytes record(kGalleryRecordBytes, 0);
    std::memcpy(record.data(), name.data(), std::min(name.size(), kGalleryNameBytes));
    // The number goes through uint32_t so that a negative one is shifted as its bit pattern: -3 is
    // stored as FD FF FF FF.
    for (int i = 0; i < 4; ++i)
        record[numberOffset + i] = static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i));
    bytes.insert(bytes.end(), record.begin(), record.end());
}

// Serves both formats: in a scene file the group field carries the scene number.
struct Picture {
    std::string name;
    int32_t group;
};

// Both counts come from the caller instead of pictures.size(), so a test can write a file whose
// counts contradict its records. They follow the records as the last eight bytes.
Bytes PictureFile(const std::vector<Picture>& pictures, uint32_t records, uint32_t entries)
{
    Bytes bytes;
    for (const Picture& p : pictures)
        PutRecord(bytes, p.name, p.group, 36);
    PutWord(bytes, records);
    PutWord(bytes, entries);
    return bytes;
}

// Scene records keep their number at byte 44, not 36, and a single count word ends the file.
Bytes SceneFile(const std::vector<Picture>& scenes, uint32_t count)
{
    Bytes bytes;
    for (const Picture& s : scenes)
        PutRecord(bytes, s.name, s.group, 44);
    PutWord(bytes, count);
    return bytes;
}

// "name:first+count" per entry, the records' names after a "|".
std::string Describe(const PictureList& list)
{
    // Folds the whole list into one string, so a row can compare runs and names at once. An entry
    // with first 3 and count 1 becomes "3+1 ".
    std::string out;
    for (const PictureEntry& entry : list.entries)
        out += std::to_string(entry.first) + "+" + std::to_string(entry.count) + " ";
    out += "|";
    for (const GalleryRecord& record : list.records)
        out += " " + record.name;
    return out;
}

// Runs of three, one and two equal numbers, which start at records 0, 3 and 4.
const std::vector<Picture> kThreeGroups = {
    {"ev01a", 101}, {"ev01b", 101}, {"ev01c", 101}, {"ev02", 102}, {"ev03a", 103}, {"ev03b", 103}};

TEST(PictureListFile, RunsOfEqualGroupNumbersAreTheEntries)
{
    const PictureList list = DecodePictureList(PictureFile(kThreeGroups, 6, 3));
    EXPECT_EQ(Describe(list), "0+3 3+1 4+2 | ev01a ev01b ev01c ev02 ev03a ev03b");
    // Record 3 is the one that forms a run by itself, so its number shows that the 36-byte offset
    // was read for a record in the middle.
    EXPECT_EQ(list.records[3].number, 102);
    EXPECT_TRUE(list.fault.empty()) << list.fault;
}

TEST(PictureListFile, DamagedFilesKeepTheirGoodEntries)
{
    // The second record's name field is overwritten from end to end after the file is built, so no
    // zero is left in it.
    Bytes unterminated = PictureFile({{"ev01a", 101}, {"", 102}}, 2, 2);
    std::memset(unterminated.data() + kGalleryRecordBytes, 'x', kGalleryNameBytes);
    // Here the name is y up to the last byte of the field, which is 0x82, the first half of a
    // double-byte character with no room for its second. The decoded name must drop that half.
    Bytes lastLead = PictureFile({{"", 101}}, 1, 1);
    std::memset(lastLead.data(), 'y', kGalleryNameBytes - 1);
    lastLead[kGalleryNameBytes - 1] = 0x82;
    struct Row {
        const char* name;
        Bytes file;
        std::string expected;
        bool faulty;
    };
    const std::string xs(kGalleryNameBytes, 'x');
    const std::string ys(kGalleryNameBytes - 1, 'y');
    // Counts above what the file holds are faults; an entry count below the runs is a plain limit,
    // so 2 keeps the first two runs and their four records. A record count of 4 also yields two
    // runs, but the file promises three entries, and that shortfall is a fault.
    const std::vector<Row> rows = {
        {"empty", {}, "|", true},
        {"seven bytes", Bytes(7, 0xFF), "|", true},
        {"counts only, zero", PictureFile({}, 0, 0), "|", false},
        {"record count past the end", PictureFile(kThreeGroups, 60000, 3), "0+3 3+1 4+2 | ev01a ev01b ev01c ev02 ev03a ev03b", true},
        {"huge record count", PictureFile(kThreeGroups, 0xFFFFFFFF, 0xFFFFFFFF), "0+3 3+1 4+2 | ev01a ev01b ev01c ev02 ev03a ev03b", true},
        {"entry count above the runs", PictureFile(kThreeGroups, 6, 9), "0+3 3+1 4+2 | ev01a ev01b ev01c ev02 ev03a ev03b", true},
        {"entry count below the runs", PictureFile(kThreeGroups, 6, 2), "0+3 3+1 | ev01a ev01b ev01c ev02", false},
        {"record count below the records", PictureFile(kThreeGroups, 4, 3), "0+3 3+1 | ev01a ev01b ev01c ev02", true},
        {"name without its zero", unterminated, "0+1 1+1 | ev01a " + xs, false},
        {"lead byte at the field's end", lastLead, "0+1 | " + ys, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PictureList list = DecodePictureList(row.file);
        EXPECT_EQ(Describe(list), row.expected);
        // The fault text itself is left open; a row fixes only whether there is one.
        EXPECT_EQ(!list.fault.empty(), row.faulty) << list.fault;
    }
}

TEST(SceneListFile, EveryRecordIsAnEntryWithItsSceneNumber)
{
    // The negative number shows that the word is read back as signed.
    const SceneList list = DecodeSceneList(SceneFile({{"h_flash", 7}, {"h_rain", -3}}, 2));
    ASSERT_EQ(list.scenes.size(), 2u);
    EXPECT_EQ(list.scenes[0].name, "h_flash");
    EXPECT_EQ(list.scenes[0].number, 7);
    EXPECT_EQ(list.scenes[1].number, -3);
    EXPECT_TRUE(list.fault.empty());
}

TEST(SceneListFile, TheCountIsTheWholeWordBoundedByTheFile)
{
    // 256 is 0x100, whose lowest byte is 0, so a reader that took just one byte of the count would
    // find no scenes.
    std::vector<Picture> many;
    for (int i = 0; i < 256; ++i)
        many.push_back({"s" + std::to_string(i), i});
    struct Row {
        const char* name;
        Bytes file;
        size_t scenes;
        bool faulty;
    };
    // A count of 300 over two records is cut to 2 and reported, while a count of 1 is obeyed
    // without a fault.
    const std::vector<Row> rows = {
        {"256 scenes", SceneFile(many, 256), 256, false},
        {"empty", {}, 0, true},
        {"three bytes", Bytes(3, 1), 0, true},
        {"count past the end", SceneFile({{"a", 1}, {"b", 2}}, 300), 2, true},
        {"count below the records", SceneFile({{"a", 1}, {"b", 2}}, 1), 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SceneList list = DecodeSceneList(row.file);
        EXPECT_EQ(list.scenes.size(), row.scenes);
        EXPECT_EQ(!list.fault.empty(), row.faulty) << list.fault;
    }
}

TEST(GalleryUnlock, AGlobalOfTheSameNameUnlocksWhateverItsCaseOrValue)
{
    // The value 0 and the empty text are deliberate: the presence of the global unlocks, not what
    // it holds.
    script::SymbolList globals;
    globals.AddInt("EV01a", 0);
    globals.AddText("h_Flash", "");
    globals.AddInt("\x82\x41x", 1); // a double-byte character whose trail byte is "A", then "x"
    const UnlockNames names(globals);
    struct Row {
        const char* record;
        bool unlocked;
    };
    // Case is folded for single-byte letters only. The trail byte 0x41 looks like "A" but belongs
    // to the character before it, so 0x61 in its place is another name, while the "x" after it
    // still matches "X". An empty record name unlocks nothing.
    const std::vector<Row> rows = {
        {"ev01a", true}, {"EV01A", true}, {"h_flash", true}, {"ev01b", false}, {"", false},
        {"\x82\x41X", true}, {"\x82\x61x", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        EXPECT_EQ(names.Unlocks(row.record), row.unlocked);
    }
}

} // namespace
} // namespace zav::screens::test
