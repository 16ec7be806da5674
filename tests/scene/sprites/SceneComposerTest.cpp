/*
 * Checks what ComposeScene paints into a screen layer: the fill colour first, then the background
 * in sprite 0 and the other sprites over it. Each test sets up pictures in a sprite table,
 * composes once or more and reads single pixels back, mostly just inside and just outside an edge.
 * Warnings to the user go to a recording sink, so they can be counted. Expected values depend on
 * the picture's format: true colour arrives unchanged, while strips and alpha pictures are blended
 * and can lose a step to rounding.
 */
#include "scene/sprites/SceneComposer.h"

#include "tests/scene/sprites/SpriteFixtures.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

using namespace test;

class SceneComposerTest : public ::testing::Test {
protected:
    // Four sprites, numbers 0 to 3; the warning test relies on two of them following sprite 1.
    SceneComposerTest() { sprites.Create(4); }

    void Compose() { ComposeScene(layer, sprites, sink, nullptr); }

    SpriteTable sprites;
    // Starts in a colour that no test expects, so a pixel the composer failed to paint stands out.
    CBuffer layer = ScreenLayer(0xFF123456);
    RecordingSink sink;
};

TEST_F(SceneComposerTest, FillColourShowsWithoutBackground)
{
    sprites.SetFillColour(0xFF0000);
    Compose();
    EXPECT_EQ(layer.At(0, 0), 0x00FF0000u); // filled areas carry alpha 0
    EXPECT_EQ(layer.At(1279, 719), 0x00FF0000u);
}

TEST_F(SceneComposerTest, BackgroundAtItsPositionOverTheFillColour)
{
    sprites.SetFillColour(0x0000FF);
    // Covers x 10 to 109 and y 20 to 69. The checks take its first and last pixel and the columns
    // directly beside it, 9 and 110.
    sprites.At(0) = SolidPicture(100, 50, kGreen, PictureFormat::TrueColour, 10, 20);
    Compose();
    EXPECT_EQ(layer.At(10, 20), kGreen);
    EXPECT_EQ(layer.At(109, 69), kGreen);
    EXPECT_EQ(Rgb(layer.At(9, 20)), 0x0000FFu);
    EXPECT_EQ(Rgb(layer.At(110, 20)), 0x0000FFu);
}

TEST_F(SceneComposerTest, HiddenSpritesAreNotDrawn)
{
    sprites.At(1) = SolidPicture(10, 10, kRed);
    // An empty name is what hides a sprite; its pixels are still there.
    sprites.At(1).name.clear();
    Compose();
    EXPECT_EQ(layer.At(0, 0), 0u);
}

TEST_F(SceneComposerTest, SystemSpriteDrawsOverLaterNormalSpriteAndWarnsOnce)
{
    sprites.At(1) = SolidPicture(20, 20, kRed, PictureFormat::TrueColour, 0, 0);
    sprites.At(1).kind = 1;
    // The two overlap at x 10 to 19. Pixel 15 lies in both and shows which is on top, while pixel
    // 25 belongs to sprite 2 alone. By number alone, sprite 2 would win.
    sprites.At(2) = SolidPicture(20, 20, kBlue, PictureFormat::TrueColour, 10, 0);
    Compose();
    EXPECT_EQ(layer.At(15, 5), kRed) << "the system sprite lies above";
    EXPECT_EQ(layer.At(25, 5), kBlue);
    // Sprite 3 has no picture in this test and is still counted.
    ASSERT_EQ(sink.boxes.size(), 2u) << "sprites 2 and 3 follow the system sprite";
    EXPECT_EQ(sink.boxes[0].caption, "ZAV");
    EXPECT_EQ(sink.boxes[0].text, "スプライトナンバー 2 より後のスプライトで通常スプライトを使用しています。\n"
                                  "システムスプライトを指定してください。");
    Compose();
    EXPECT_EQ(sink.boxes.size(), 2u) << "each sprite is warned about once per table";
}

TEST_F(SceneComposerTest, SystemSpritesHiddenByTheWindowsAreNotDrawn)
{
    sprites.At(3) = SolidPicture(20, 20, kRed);
    // The name stays set, so it is the bit in kind that keeps this sprite off the layer.
    sprites.At(3).kind = 2 | kKindHiddenBit;
    Compose();
    EXPECT_EQ(layer.At(0, 0), 0u);
}

TEST_F(SceneComposerTest, CellsShowTheirOwnRows)
{
    Picture p = SolidPicture(4, 8, kRed);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            p.pixels.Set(x, y, kGreen);
    // The last cell is number 1, so the 8 rows split into two cells of 4. Cell 1 begins at row 4
    // and shows green.
    p.lastCell = 1;
    p.cell = 1;
    sprites.At(1) = std::move(p);
    Compose();
    EXPECT_EQ(layer.At(0, 0), kGreen);
    EXPECT_EQ(layer.At(3, 3), kGreen);
    EXPECT_EQ(layer.At(0, 4), 0u) << "one cell high";
}

TEST_F(SceneComposerTest, StripsShowTheFrameOfTheirGroup)
{
    Picture p = SolidPicture(4, 12, kRed, PictureFormat::Strip);
    for (int y = 8; y < 12; ++y)
        for (int x = 0; x < 4; ++x)
            p.pixels.Set(x, y, kBlue);
    // The height is that of one frame, while the pixels keep all 12 rows.
    p.height = 4; // three frames of 4 rows
    p.frameCount = 3;
    p.groups = {{0, {0, 2}}};
    // A position in the group, not a frame number: groups[0].frames[1] is 2, so rows 8 to 11 are
    // drawn. Read as a frame number, it would show the red rows 4 to 7.
    p.currentFrame = 1;
    sprites.At(1) = std::move(p);
    Compose();
    EXPECT_EQ(Rgb(layer.At(0, 0)), 0x0000FEu) << "frame 2, blended (opaque blue over black gives 254)";
    EXPECT_EQ(layer.At(0, 4), 0u);
}

TEST_F(SceneComposerTest, AlphaSpritesBlend)
{
    sprites.SetFillColour(0x000000);
    sprites.At(1) = SolidPicture(2, 2, 0x80C80000, PictureFormat::Alpha); // red 200 at alpha 128
    Compose();
    // Red 200 at about half strength over black gives 100, which is 0x64.
    EXPECT_EQ(layer.At(0, 0), 0x80640000u);
}

TEST_F(SceneComposerTest, DrawingModes)
{
    struct Row {
        const char* name;
        uint8_t mode;
        uint32_t sprite;
        uint32_t expected;
    };
    // Over the fill 0x607080, adding 0x10 to each channel gives 0x708090 and subtracting it gives
    // 0x506070. Copy takes all four bytes as they are, alpha included. Half keeps half of the
    // fill, so green falls from 0x70 to 0x38 and blue from 0x80 to 0x40.
    const Row rows[] = {
        {"add", 2, 0xFF101010, 0x00708090},
        {"subtract", 3, 0xFF101010, 0x00506070},
        {"copy", 4, 0x40102030, 0x40102030},
        {"half", 5, 0xFFFF0000, 0x7FAE3840},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sprites.SetFillColour(0x607080);
        sprites.At(1) = SolidPicture(2, 2, row.sprite, PictureFormat::Alpha);
        // Set after the assignment above, which replaces the whole picture and with it the mode of
        // the previous row.
        sprites.At(1).drawMode = row.mode;
        Compose();
        EXPECT_EQ(layer.At(0, 0), row.expected);
    }
}

TEST_F(SceneComposerTest, ModeOneClearsTheLayerWhenThePictureCoversIt)
{
    sprites.SetFillColour(0xFFFFFF);
    // Fully transparent and as large as the screen: plain blending would leave the white fill
    // visible, so a 0 can only come from clearing.
    sprites.At(1) = SolidPicture(1280, 720, 0x00000000, PictureFormat::Alpha);
    sprites.At(1).drawMode = 1;
    Compose();
    EXPECT_EQ(layer.At(5, 5), 0u);
}

TEST(SceneComposer, WithoutTableTheFillColourShows)
{
    // Create is not called here, so the composer has to cope with a table that holds no sprites.
    SpriteTable sprites;
    sprites.SetFillColour(0x00FF00);
    CBuffer layer = ScreenLayer(0xFFFFFFFF);
    RecordingSink sink;
    ComposeScene(layer, sprites, sink);
    EXPECT_EQ(layer.At(640, 360), 0x0000FF00u);
}

} // namespace
} // namespace zav::scene
