/*
 * Checks the store that keeps the furthest line read for a place in the script. The three strings
 * of a position pick the record and its line is the value, so a mark can be asked for with any
 * line number. Marks go in through one store, are saved, and are read back through another on the
 * same folder.
 */
#include "persistence/ReadFlagFormat.h"
#include "persistence/ReadFlagStore.h"
#include "tests/persistence/SaveFolderFixture.h"

namespace zav::persistence {
namespace {

class ReadFlags : public test::SaveFolderTest {};

TEST_F(ReadFlags, MissingFileIsCreatedEmptyAndAnEmptyFileLoadsEmpty)
{
    ReadFlagStore store(Folder(), m_sink);
    store.Load();
    ASSERT_TRUE(Exists("readal.dat"));
    EXPECT_TRUE(ReadImage("readal.dat").empty());
    ReadFlagStore again(Folder(), m_sink);
    again.Load();
    EXPECT_TRUE(again.Records().Empty());
    // The empty file a missing one was created as before the check record.
    WriteBytes("readal.dat", {});
    ReadFlagStore older(Folder(), m_sink);
    older.Load();
    EXPECT_TRUE(older.Records().Empty());
    EXPECT_TRUE(m_sink.boxes.empty());
}

TEST_F(ReadFlags, StoredLinesOnlyRiseAndRoundTrip)
{
    ReadFlagStore store(Folder(), m_sink);
    store.Load();
    const script::ScriptPosition at12{"START", "START", "", 12};
    store.MarkRead(at12);
    store.MarkRead({"START", "START", "", 5});
    store.MarkRead({"B", "L", "blk", 40});
    EXPECT_EQ(store.ReadMark(at12), 12);
    ASSERT_TRUE(store.Save());

    const std::vector<uint8_t> image = ReadImage("readal.dat");
    // "START,START," is 12 bytes: 4 words, then '%' and the line.
    EXPECT_EQ(test::WordAt(image, 16), '%');
    // The word holds 12 although 5 was marked later: a lower line does not replace a higher one.
    EXPECT_EQ(test::WordAt(image, 20), 12);
    EXPECT_EQ(test::WordAt(image, image.size() - 4), 0);

    ReadFlagStore again(Folder(), m_sink);
    again.Load();
    EXPECT_EQ(again.ReadMark(at12), 12);
    EXPECT_EQ(again.ReadMark({"B", "L", "blk", 0}), 40);
    // The rule holds for loaded marks as well: 3 is below the stored 12 and changes nothing, while
    // 13 replaces it.
    again.MarkRead({"START", "START", "", 3});
    EXPECT_EQ(again.ReadMark(at12), 12);
    again.MarkRead({"START", "START", "", 13});
    EXPECT_EQ(again.ReadMark(at12), 13);
}

} // namespace
} // namespace zav::persistence
