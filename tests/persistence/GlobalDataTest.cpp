/*
 * Checks the image of the global variables, first in memory through EncodeGlobalData() and
 * DecodeGlobalData(), then on disk through GlobalVariableStore. An image is a run of records, each
 * a name field, a type and a value, closed by the four bytes "RF\0\0". The tests pin the record
 * sizes, what an encoded list leaves out, and a name that looks like the end tag. The last one
 * needs its order: Load() creates the missing file, Save() fills it, and a second store reads it
 * back.
 */
#include "persistence/GlobalDataFormat.h"
#include "persistence/GlobalVariableStore.h"
#include "tests/persistence/SaveFolderFixture.h"

namespace zav::persistence {
namespace {

using script::SymbolKind;
using script::SymbolList;
using script::Value;

class GlobalData : public test::SaveFolderTest {};

TEST_F(GlobalData, VariablesRoundTripWithTheirNameFields)
{
    struct Row {
        const char* name;
        Value value;
        size_t recordSize; // name field + type + value
    };
    // A string of n bytes takes (n + 1) / 4 + 1 words, in names and text values alike. "abcd"
    // gives 5 / 4 + 1 = 2 words, 8 bytes; the empty text gives one word, 4 bytes.
    const Row rows[] = {
        {"abc", Value::Int(-7), 8 + 4 + 4},               // n+1 = 4: one word more than needed
        {"abcd", Value::Real(2.5f), 8 + 4 + 4},
        {"abcdefg", Value::Text("\x82\xa0xyz"), 12 + 4 + 8}, // n+1 = 8: again one word more
        {"Mode01", Value::Text(""), 8 + 4 + 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SymbolList globals;
        globals.Add(row.name, row.value);
        const std::vector<uint8_t> image = EncodeGlobalData(globals);
        // The 4 is the end tag: the "abc" row makes 16 + 4 = 20 bytes.
        ASSERT_EQ(image.size(), row.recordSize + 4);
        EXPECT_EQ(std::string(image.end() - 4, image.end()), std::string("RF\0\0", 4));
        SymbolList back;
        ASSERT_TRUE(DecodeGlobalData(image, back));
        ASSERT_EQ(back.Size(), 1u);
        EXPECT_EQ(back.First()->Name(), row.name);
        EXPECT_EQ(back.First()->Get(), row.value);
    }
}

TEST_F(GlobalData, AnEmptyListIsTheEndTagAloneAndContainersAreNotRecreated)
{
    SymbolList globals;
    EXPECT_EQ(EncodeGlobalData(globals), (std::vector<uint8_t>{'R', 'F', 0, 0}));
    globals.AddContainer("box");
    globals.AddInt("after", 3);
    SymbolList back;
    // The container is left out without disturbing the entry that follows it.
    ASSERT_TRUE(DecodeGlobalData(EncodeGlobalData(globals), back));
    ASSERT_EQ(back.Size(), 1u);
    EXPECT_EQ(back.First()->Name(), "after");
}

TEST_F(GlobalData, ANameEncodedAsRFDoesNotEndTheList)
{
    // "RF" shifted back by K: its record starts with the bytes "RF".
    const std::string name{static_cast<char>('R' + kGlobalNameShift), static_cast<char>('F' + kGlobalNameShift)};
    SymbolList globals;
    globals.AddInt(name, 1);
    globals.AddInt("second", 2);
    const std::vector<uint8_t> image = EncodeGlobalData(globals);
    // Makes sure the image really starts like the end tag; otherwise the test would pass without
    // trying the case.
    ASSERT_EQ(image[0], 'R');
    ASSERT_EQ(image[1], 'F');
    SymbolList back;
    ASSERT_TRUE(DecodeGlobalData(image, back));
    EXPECT_EQ(back.Size(), 2u);
}

TEST_F(GlobalData, MissingFileIsCreatedEmptyAndStoresAreWritten)
{
    GlobalVariableStore store(Folder(), m_sink);
    store.Load();
    EXPECT_EQ(ReadImage("global.dat"), (std::vector<uint8_t>{'R', 'F', 0, 0}));
    store.Variables().AddInt("cg01", 1);
    store.Save();
    // A second store has nothing in memory, so what it finds came from the file.
    GlobalVariableStore again(Folder(), m_sink);
    again.Load();
    ASSERT_NE(again.Variables().Find("cg01"), nullptr);
    EXPECT_EQ(again.Variables().Find("cg01")->Int(), 1);
    EXPECT_TRUE(m_sink.boxes.empty());
}

} // namespace
} // namespace zav::persistence
