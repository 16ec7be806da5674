#include "base/ByteReader.h"
#include "base/Cp932.h"
#include "platform/InputState.h"

#include <gtest/gtest.h>

namespace zav {
namespace {

TEST(ByteReader, ReadsLittleEndianAndFailsPastTheEnd)
{
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    ByteReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_EQ(r.U16(), 0x0403);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.U32(), 0u); // only one byte left: zeros, and the reader fails
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Bytes(1).empty());
}

TEST(Cp932, ConvertsAndCutsOnCharacterBoundaries)
{
    const std::string utf8 = "「こんにちは」ABC";
    const std::string sjis = cp932::FromUtf8(utf8);
    EXPECT_EQ(sjis.size(), 17u);
    EXPECT_EQ(cp932::ToUtf8(sjis), utf8);
    // Cutting at 3 bytes must not split the second two-byte character.
    EXPECT_EQ(cp932::CutAtBoundary(sjis, 3).size(), 2u);
    EXPECT_EQ(cp932::CodeToUnicode(0x82A0), U'あ');
    // CP932, not plain Shift-JIS: 0x815C is the horizontal bar.
    EXPECT_EQ(cp932::CodeToUnicode(0x815C), U'\u2015');
}

TEST(InputState, TapBetweenTwoPollsIsSeenOnce)
{
    platform::InputState input;
    input.SetFocus(true);
    input.SetKey(platform::Key::Return, true);
    input.SetKey(platform::Key::Return, false);
    EXPECT_FALSE(input.IsKeyDown(platform::Key::Return));
    EXPECT_TRUE(input.TakeKey(platform::Key::Return));
    EXPECT_FALSE(input.TakeKey(platform::Key::Return));
}

} // namespace
} // namespace zav
