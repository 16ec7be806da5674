/*
 * Checks how UTF-8 source text becomes CP932 and how a leading byte order mark is recognised. A
 * table pairs each input with its converted bytes and with the line, column and text of whatever
 * had no CP932 form.
 */
#include "base/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zav::cp932 {
namespace {

TEST(Utf8Source, ConvertsToCp932AndPlacesWhatCp932Lacks)
{
    struct Place {
        int32_t line;
        int32_t column;
        std::string character;
    };
    struct Row {
        const char* name;
        std::string utf8;
        std::string cp932;
        std::vector<Place> missing;
    };
    const std::string standIn = "\x81\x48"; // "？"
    const std::vector<Row> rows = {
        {"plain text", "::START\r\nこんにちは\r\n", FromUtf8("::START\r\nこんにちは\r\n"), {}},
        {"a character CP932 lacks, counted in characters",
         "a\r\nあい\xF0\x9F\x98\x80う\r\n", FromUtf8("a\r\nあい") + standIn + FromUtf8("う\r\n"),
         {{2, 3, "\xF0\x9F\x98\x80"}}},
        {"two on different lines", "\xF0\xA0\xAE\xB7\nx\n\xE2\x99\xA5", standIn + "\nx\n" + standIn,
         {{1, 1, "\xF0\xA0\xAE\xB7"}, {3, 1, "\xE2\x99\xA5"}}},
        {"a byte that is not UTF-8", "ab\xFF" "c", "ab" + standIn + "c", {{1, 3, ""}}},
        {"a sequence cut at the end", "あ\xE3\x81", FromUtf8("あ") + standIn + standIn, {{1, 2, ""}, {1, 3, ""}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Unconvertible> missing;
        EXPECT_EQ(FromUtf8Source(row.utf8, missing), row.cp932);
        // The count must match before the loop, which indexes both lists by the same i.
        ASSERT_EQ(missing.size(), row.missing.size());
        for (size_t i = 0; i < missing.size(); ++i) {
            EXPECT_EQ(missing[i].line, row.missing[i].line);
            EXPECT_EQ(missing[i].column, row.missing[i].column);
            EXPECT_EQ(missing[i].character, row.missing[i].character);
        }
    }
}

TEST(Utf8Source, TheMarkIsTheThreeBytesOfTheByteOrderMark)
{
    const std::vector<uint8_t> marked = {0xEF, 0xBB, 0xBF, ':'};
    const std::vector<uint8_t> cut = {0xEF, 0xBB};
    const std::vector<uint8_t> plain = {':', ':'};
    EXPECT_TRUE(StartsWithUtf8Mark(marked));
    EXPECT_FALSE(StartsWithUtf8Mark(cut));
    EXPECT_FALSE(StartsWithUtf8Mark(plain));
}

} // namespace
} // namespace zav::cp932
