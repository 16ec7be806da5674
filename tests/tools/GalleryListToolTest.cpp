// zav-pack cglist and hmlist: a gallery list written from its text form
// reads back through the engine's own list reader; a bad text is refused
// with its line and writes nothing.
#include "screens/GalleryList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, where `Make` turns a text into list.dat and `Written`
// fetches the bytes for the engine's reader.
class GalleryListTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tool = fs::path(ZAV_BINARY_DIR) / "zav-pack";
        // Skipping here keeps the test body from running, so `m_dir` is never set.
        if (!fs::exists(m_tool))
            GTEST_SKIP() << "zav-pack is not built";
        // The test name and process id together keep tests that run at the same time in separate
        // folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::path(::testing::TempDir()) /
                ("zav-pack-list-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes `text` as list.txt and runs the tool's `command` on it into
    // list.dat; its exit code, with standard error kept in `errors`.
    int Make(const std::string& command, const std::string& text)
    {
        std::ofstream(m_dir / "list.txt", std::ios::binary) << text;
        // After the cd the file names can be relative; the redirect truncates errors.txt, so
        // `errors` holds the latest run alone.
        const std::string line = "cd '" + m_dir.string() + "' && '" + m_tool.string() + "' " + command +
                                 " list.txt list.dat 2>errors.txt";
        const int status = std::system(line.c_str());
        std::ifstream in(m_dir / "errors.txt");
        errors.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<uint8_t> Written() const
    {
        // A missing list.dat gives an empty vector, not an error.
        std::ifstream in(m_dir / "list.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_tool;
    fs::path m_dir;
    std::string errors;
};

} // namespace

// The text also carries a comment line, a blank line and extra spaces around the number, none of
// which may become a record.
TEST_F(GalleryListTool, APictureListReadsBackWithItsGroupsAsCells)
{
    ASSERT_EQ(Make("cglist", "# the beach\n101 ev_beach\n101 ev_beach_b\n\n  7   思い出\n"), 0) << errors;
    const auto list = zav::screens::DecodePictureList(Written());
    EXPECT_TRUE(list.fault.empty()) << list.fault;
    ASSERT_EQ(list.records.size(), 3u);
    EXPECT_EQ(list.records[0].name, "ev_beach");
    EXPECT_EQ(list.records[1].number, 101);
    // The name in CP932, as the engine compares it with the globals.
    EXPECT_EQ(list.records[2].name, "\x8E\x76\x82\xA2\x8F\x6F");
    EXPECT_EQ(list.records[2].number, 7);
    // Three records make two cells: group 101 covers records 0 and 1, so group 7 starts at record
    // 2.
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].count, 2u);
    EXPECT_EQ(list.entries[1].first, 2u);
}

// The literal is split after the mark because the digit 7 would otherwise be read as part of the
// \xBF escape.
TEST_F(GalleryListTool, ASceneListReadsBackWithItsSceneNumbers)
{
    // A byte-order mark before the first line is no part of it.
    ASSERT_EQ(Make("hmlist", "\xEF\xBB\xBF" "7 h_memory\r\n-3 h_other\r\n"), 0) << errors;
    const auto list = zav::screens::DecodeSceneList(Written());
    EXPECT_TRUE(list.fault.empty()) << list.fault;
    ASSERT_EQ(list.scenes.size(), 2u);
    EXPECT_EQ(list.scenes[0].name, "h_memory");
    EXPECT_EQ(list.scenes[0].number, 7);
    EXPECT_EQ(list.scenes[1].number, -3);
    // Pins the file at 100 bytes, so a layout change made in writer and reader alike still shows.
    EXPECT_EQ(Written().size(), 2 * 48 + 4u);
}

TEST_F(GalleryListTool, ABadLineIsRefusedWithItsNumberAndNothingIsWritten)
{
    struct Row {
        const char* name;
        const char* command;
        std::string text;
        const char* says;
    };
    const std::vector<Row> rows = {
        {"no number", "cglist", "ev_beach\n", "line 1"},
        {"no name", "hmlist", "# scenes\n7\n", "line 2"},
        {"a name past 31 bytes", "cglist", "1 " + std::string(32, 'a') + "\n", "31 bytes"},
        {"a group that comes back", "cglist", "1 a\n2 b\n1 c\n", "line 3: group 1"},
        {"a name outside CP932", "hmlist", "1 \xF0\x9F\x98\x80\n", "CP932"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's result, so the file's absence below speaks for this row alone.
        fs::remove(m_dir / "list.dat");
        // Exactly 1 tells a refusal from a shell that could not start the tool, which gives 126 or
        // 127.
        EXPECT_EQ(Make(row.command, row.text), 1);
        EXPECT_NE(errors.find(row.says), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(m_dir / "list.dat"));
    }
}

TEST_F(GalleryListTool, EntriesPastTheTenthPageAreWrittenWithAWarning)
{
    std::string text;
    // Numbers 0 to 90 make 91 entries, one more than the 90 the warning names.
    for (int i = 0; i < 91; ++i)
        text += std::to_string(i) + " s" + std::to_string(i) + "\n";
    ASSERT_EQ(Make("hmlist", text), 0);
    EXPECT_NE(errors.find("first 90"), std::string::npos) << errors;
    // The warning drops nothing: the entry past the limit is in the file too.
    EXPECT_EQ(zav::screens::DecodeSceneList(Written()).scenes.size(), 91u);
}
