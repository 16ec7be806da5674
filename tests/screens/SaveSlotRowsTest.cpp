// The save screen's reading of slot headers: whole, cut, flipped and
// oversized files each show as a save, as empty or as damaged, never read
// past their end, and leave the other rows as they are.
#include "tests/screens/SaveScreenFixture.h"

#include "platform/LocalTime.h"
#include "tests/support/RunnerHarness.h"

#include <cstdlib>
#include <ctime>

namespace zav::screens::test {
namespace {

// Takes the text without its closing zero, so an empty literal gives an empty file and "\x01" a
// file of one byte.
std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// A header with a 32-byte comment field and no zero in it, ending in the
// lead byte of a two-byte character.
std::vector<uint8_t> UnterminatedComment()
{
    // The header has 16 bytes before the names, then the memo in bytes 16 to 79 and the comment in
    // 80 to 111. The loop fills 31 bytes and the lead byte takes the last, so the reader must
    // return the 31 letters without half a character.
    std::vector<uint8_t> bytes = HeaderBytes("memo", "");
    for (size_t i = 80; i < 111; ++i)
        bytes[i] = 'a';
    bytes[111] = 0x82;
    return bytes;
}

// Fills all 64 bytes of the memo, so nothing separates it from the comment behind it. The reader
// is expected to return 63 letters and still find "c" as the comment.
std::vector<uint8_t> UnterminatedMemo()
{
    std::vector<uint8_t> bytes = HeaderBytes("", "c");
    for (size_t i = 16; i < 80; ++i)
        bytes[i] = 'm';
    return bytes;
}

// Gives each test a folder named after it and removes it afterwards. Files are written directly
// and not through SaveSlots, so a test can store headers and thumbnails of any length.
class SlotRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = zav::test::TestWorkDir("slot-rows-" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(fs::path(folder) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string folder;
};

// A row is dated as soon as its file exists, even an empty one. It then either has data or is
// damaged, and a damaged row shows neither memo nor comment.
TEST_F(SlotRows, DamagedHeadersShowAsEmptyOrDamagedAndTheOtherRowsStay)
{
    struct Row {
        const char* name;
        std::optional<std::vector<uint8_t>> save;
        // nullopt writes no thumbnail file, while 0 writes an empty one. Only a file of exactly
        // kThumbnailBytes counts; one byte more or less drops the thumbnail and leaves the row's
        // data intact.
        std::optional<size_t> thumbnailBytes;
        bool dated;
        bool hasData;
        bool damaged;
        std::string memo;
        std::string comment;
        bool thumbnail;
    };
    std::vector<uint8_t> flipped = HeaderBytes("m", "c");
    // Changes one bit of the header's first word and keeps the length, so the value alone must
    // make the row damaged.
    flipped[0] ^= 0x40;
    std::vector<uint8_t> cutInComment = HeaderBytes("m", "c");
    // Cuts the comment field after 20 of its 32 bytes. The text "c" is still there, yet the short
    // header makes the whole row damaged.
    cutInComment.resize(100);
    const Row rows[] = {
        {"no file", std::nullopt, std::nullopt, false, false, false, "", "", false},
        {"whole header", HeaderBytes("m", "c"), persistence::kThumbnailBytes, true, true, false, "m", "c", true},
        {"empty file", Bytes(""), std::nullopt, true, false, true, "", "", false},
        {"cut in its first word", Bytes("\x01"), std::nullopt, true, false, true, "", "", false},
        {"cut in the comment", cutInComment, std::nullopt, true, false, true, "", "", false},
        {"first word flipped", flipped, std::nullopt, true, false, true, "", "", false},
        {"comment without its zero", UnterminatedComment(), std::nullopt, true, true, false, "memo",
         std::string(31, 'a'), false},
        {"memo without its zero", UnterminatedMemo(), std::nullopt, true, true, false, std::string(63, 'm'), "c",
         false},
        {"thumbnail one byte short", HeaderBytes("m", "c"), persistence::kThumbnailBytes - 1, true, true, false, "m", "c",
         false},
        {"thumbnail one byte long", HeaderBytes("m", "c"), persistence::kThumbnailBytes + 1, true, true, false, "m", "c",
         false},
        {"thumbnail empty", HeaderBytes("m", "c"), size_t{0}, true, true, false, "m", "c", false},
    };
    // Row k in slot k + 1; slot 0 keeps a whole save throughout.
    Write(persistence::SlotFileName(0), HeaderBytes("first", "whole"));
    // All files are written before the first read, so each row is read with its damaged neighbours
    // in place.
    for (size_t k = 0; k < std::size(rows); ++k) {
        const int slot = static_cast<int>(k) + 1;
        if (rows[k].save)
            Write(persistence::SlotFileName(slot), *rows[k].save);
        if (rows[k].thumbnailBytes)
            Write(persistence::ThumbnailFileName(slot), std::vector<uint8_t>(*rows[k].thumbnailBytes, 0x7F));
    }
    persistence::SaveSlots files(folder);
    for (size_t k = 0; k < std::size(rows); ++k) {
        const Row& row = rows[k];
        SCOPED_TRACE(row.name);
        const SaveSlotRow read = ReadSaveSlotRow(files, static_cast<int>(k) + 1);
        EXPECT_EQ(read.dated, row.dated);
        EXPECT_EQ(read.hasData, row.hasData);
        EXPECT_EQ(read.damaged, row.damaged);
        EXPECT_EQ(read.memo, row.memo);
        EXPECT_EQ(read.comment, row.comment);
        EXPECT_EQ(read.thumbnail.has_value(), row.thumbnail);
        EXPECT_EQ(read.caption.substr(0, 3), "No.");
        // The dashes stand in for a missing date, so they must appear exactly when the row is not
        // dated.
        EXPECT_EQ(read.caption.find("----") == std::string::npos, row.dated);
    }
    // Read last, to show that the damaged files left the whole save alone.
    const SaveSlotRow first = ReadSaveSlotRow(files, 0);
    EXPECT_TRUE(first.hasData);
    EXPECT_EQ(first.comment, "whole");
}

// The caption gives the file's write time in local time. The test therefore sets both the time of
// the file and the time zone itself.
TEST_F(SlotRows, CaptionsCarryTheNumberAndTheLocalWriteTime)
{
    // 2026-03-05 14:07:30 UTC.
    const std::time_t when = 1772719650;
    setenv("TZ", "UTC", 1);
    // The changed TZ is taken over by the C library here, before the first caption is made.
    tzset();
    Write(persistence::SlotFileName(57), HeaderBytes("m", "c"));
    fs::last_write_time(fs::path(folder) / persistence::SlotFileName(57),
                        std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
    persistence::SaveSlots files(folder);
    // The 30 seconds are dropped and not rounded up, so 14:07:30 shows as 14:07.
    EXPECT_EQ(ReadSaveSlotRow(files, 57).caption, "No.58 2026/03/05 14:07");
    EXPECT_EQ(ReadSaveSlotRow(files, 99).caption, "No.00 ----/--/-- --:--");
    EXPECT_EQ(ReadSaveSlotRow(files, 0).caption, "No.01 ----/--/-- --:--");
    EXPECT_EQ(ReadSaveSlotRow(files, persistence::kQuickSlot).caption, "QSave: ----/--/-- --:--");
    // Tokyo is nine hours ahead of UTC, so 14:07 becomes 23:07 on the same day. The same SaveSlots
    // object is read again, so the caption has to follow the zone at the time of the call.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    EXPECT_EQ(ReadSaveSlotRow(files, 57).caption, "No.58 2026/03/05 23:07");
    // The zone belongs to the whole process, so Tokyo must not stay set for tests that run later.
    unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace zav::screens::test
