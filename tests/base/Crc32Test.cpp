// The CRC of the save folder's checks is the one zlib and PNG compute, and
// it goes on across pieces.
#include "base/Crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zav {
namespace {

std::span<const uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Crc32, MatchesTheKnownValuesAndGoesOnAcrossPieces)
{
    const struct {
        const char* text;
        uint32_t crc;
    } rows[] = {{"", 0}, {"a", 0xE8B7BE43u}, {"123456789", 0xCBF43926u}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Crc32(Bytes(row.text)), row.crc);
    }
    EXPECT_EQ(Crc32(Bytes("6789"), Crc32(Bytes("12345"))), 0xCBF43926u);
}

} // namespace
} // namespace zav
