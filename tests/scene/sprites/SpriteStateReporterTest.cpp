/*
 * Checks the two ways the reporter exposes the sprite table: as JSON for the whole state and as
 * single values looked up by key.
 */
#include "scene/sprites/SpriteStateReporter.h"

#include "tests/scene/sprites/SpriteFixtures.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

using namespace test;

TEST(SpriteStateReporter, ListsEveryEntryAndTheFillColour)
{
    SpriteTable sprites;
    sprites.SetFillColour(0xFF0080);
    // Built while the table is empty but used again after Create, so it has to look at the live
    // table and not at a copy.
    const SpriteStateReporter reporter(sprites);
    {
        JsonWriter json;
        json.BeginObject();
        reporter.WriteState(json);
        json.EndObject();
        EXPECT_EQ(json.Text(), R"({"sprites":[],"fill":"#FF0080"})");
    }
    sprites.Create(2);
    // The name is held in Shift-JIS bytes, while both outputs must give it as UTF-8.
    sprites.At(1) = SolidPicture(4, 4, kRed, PictureFormat::TrueColour, 540, -3, "\x83\x65.bmp"); // テ.bmp
    sprites.At(1).kind = 1;
    sprites.At(1).cell = 2;
    JsonWriter json;
    json.BeginObject();
    reporter.WriteState(json);
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"sprites":[)"
                           R"({"index":0,"name":"","x":0,"y":0,"cell":0,"kind":0,"shown":false},)"
                           R"({"index":1,"name":"テ.bmp","x":540,"y":-3,"cell":2,"kind":1,"shown":true}],)"
                           R"("fill":"#FF0080"})");
    EXPECT_EQ(reporter.ConditionValue("fill"), "#FF0080");
    EXPECT_EQ(reporter.ConditionValue("sprite:1"), "テ.bmp");
    EXPECT_EQ(reporter.ConditionValue("sprite:0"), "");
    // An index past the table yields an empty value; only a key the reporter does not know yields
    // none.
    EXPECT_EQ(reporter.ConditionValue("sprite:9"), "");
    EXPECT_EQ(reporter.ConditionValue("wait"), std::nullopt);
}

} // namespace
} // namespace zav::scene
