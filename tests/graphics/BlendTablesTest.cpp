#include "graphics/BlendTables.h"

#include <gtest/gtest.h>

namespace zav {
namespace {

TEST(BlendTables, FollowTheirFormulas)
{
    const BlendTables tables;
    const FadeTable fade;
    struct Row {
        int a, s, d;
        int mul, blend;
    };
    const Row rows[] = {
        {255, 255, 0, 255, 255}, // opaque: the source
        {0, 255, 255, 0, 255},   // transparent: the destination
        {128, 200, 0, 100, 100},
        {127, 10, 20, 5, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.a << "," << r.s << "," << r.d);
        EXPECT_EQ(tables.Mul(r.a, r.s), r.mul);
        EXPECT_EQ(tables.Blend(r.a, r.s, r.d), r.blend);
    }
    // The blend table sits directly after the multiplication table.
    EXPECT_EQ(tables.BlendTable(), tables.MulTable() + 256 * 256);
    EXPECT_EQ(fade.At(255, 255), 255);
    EXPECT_EQ(fade.At(128, 255), 128);
    EXPECT_EQ(fade.At(100, 100), 39);
}

} // namespace
} // namespace zav
