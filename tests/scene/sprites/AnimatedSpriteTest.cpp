// Animated pictures through the loader and the commands: strips and part
// sets with their groups, anmnum's wait for a seamless switch, masks.
#include "scene/sprites/SceneComposer.h"
#include "scene/sprites/SpriteAnimation.h"
#include "scene/sprites/SpriteCommands.h"
#include "tests/scene/sprites/SpriteGameFolder.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

using namespace test;

// Four frames of 4x4, frame k filled with blue 64 k (opaque).
std::vector<uint8_t> StripFile(std::vector<AnimationRecord> records)
{
    // One column of 16 rows holds the four frames stacked downwards. Integer division picks the
    // frame: rows 8 to 11 give y / 4 = 2 and so blue 128. The highest value is 3 * 64 = 192, which
    // stays within the blue byte.
    CBuffer strip;
    (void)strip.CreateBuffer(4, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x)
            strip.Set(x, y, 0xFF000000u + static_cast<uint32_t>(y / 4 * 64));
    return WriteStrip(PictureKind::Strip, strip, 4, records);
}

// A scene loop on a virtual clock: each pump passes 10 ms; the animation
// tick advances the table.
class FakeLoop : public ISceneLoop, public zav::test::NullEngineHost {
public:
    explicit FakeLoop(SpriteTable& sprites) : m_sprites(sprites) {}
    bool Pump() override
    {
        // Time moves on even for the pump that reports quit, so a caller sees the clock advance
        // before it learns that it has to stop.
        now += 10;
        ++pumps;
        return !quit;
    }
    uint64_t NowMs() override { return now; }
    void AnimationTickInPlace() override
    {
        ++ticks;
        // The false means that no voice is playing, so groups that follow a voice would stay at
        // rest here.
        AdvanceAnimations(m_sprites, false);
    }
    bool SkipKeyDown() override { return skip; }
    bool NoWait() override { return noWait; }

    uint64_t now = 1000;
    int pumps = 0;
    int ticks = 0;
    bool quit = false;
    bool skip = false;
    bool noWait = false;

private:
    // Held by reference: the table has to outlive the loop, and the ticks change the same sprites
    // that the tests read.
    SpriteTable& m_sprites;
};

class AnimatedSprites : public SpriteGameFolder {
protected:
    AnimatedSprites()
    {
        // The table comes first, since the tests go on to load their pictures into sprite 1.
        Run(CmdSpr, {3});
        ctx.loop = &loop;
        ctx.engine = &loop;
    }
    // Built from the sprites of the base class, which are constructed before this member.
    FakeLoop loop{sprites};
};

TEST_F(AnimatedSprites, StripsLoadWithTheirGroupsAndDrawTheShownFrame)
{
    Loose("walk.abm", StripFile({{0, {0, 1}}, {0, {2, 3, 1}}}));
    Run(CmdCh, {1, kSubAnchor, 1});
    Run(CmdChon, {1, "walk", kPositionCentre, 0, 0, 0});
    const Picture& p = sprites.At(1);
    EXPECT_EQ(p.format, PictureFormat::Strip);
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 4) << "one frame";
    // Centred on the 1280 pixel wide screen: (1280 - 4) / 2 = 638.
    EXPECT_EQ(p.x, 638);
    EXPECT_EQ(p.frameCount, 4);
    // An assertion that stops the test, because the next line indexes the second group.
    ASSERT_EQ(p.groups.size(), 2u);
    EXPECT_EQ(p.groups[1].frames, (std::vector<uint16_t>{2, 3, 1}));
    EXPECT_TRUE(sprites.AnyShownAnimated(AnimatedQuery::Strip));

    // The group is set directly, without CmdAnmnum, so no wait comes into play. The position in
    // the group is still 0, which makes the shown frame groups[1].frames[0] = 2.
    sprites.At(1).currentGroup = 1;
    CBuffer layer = ScreenLayer();
    ComposeScene(layer, sprites, sink);
    EXPECT_EQ(Rgb(layer.At(638, 0)), 0x7Fu) << "frame 2, the first of group 1 (blue 128, blended)";
    EXPECT_EQ(Rgb(layer.At(638, 4)), 0u) << "one frame high";
}

TEST_F(AnimatedSprites, AFrameTablePointingPastTheFramesIsDamaged)
{
    // The strip has frames 0 to 3, so 4 is the smallest number that lies past the end.
    Loose("bad.abm", StripFile({{0, {0, 4}}}));
    Run(CmdChon, {1, "bad", 0, 0, 0, 0});
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"エラー", "グラフィックデータが壊れています：bad.abm"}}));
    EXPECT_FALSE(sprites.At(1).Shown());
}

TEST_F(AnimatedSprites, AnmnumWaitsUntilTheSwitchIsSeamless)
{
    // The groups share frame 2. It is last in group 0 and first in group 1, so the switch can wait
    // for a moment when the picture does not change.
    Loose("walk.abm", StripFile({{0, {0, 1, 2}}, {0, {2, 3}}}));
    Run(CmdChon, {1, "walk", 0, 0, 0, 0});
    Run(CmdAnmnum, {1, 1});
    loop.RunActivities();
    // Group 0 starts on frame 0 and needs two frame changes, 0 to 1 and 1 to 2, before the shared
    // frame is up.
    EXPECT_EQ(loop.ticks, 2 * kAnimationTicksPerFrame) << "frame 2 of group 0 is the first of group 1";
    EXPECT_EQ(sprites.At(1).currentGroup, 1);
    // The position restarts at 0 in the new group, yet the shown frame is still 2: nothing jumps
    // on the screen.
    EXPECT_EQ(sprites.At(1).currentFrame, 0);
    EXPECT_EQ(sprites.At(1).ShownFrame(), 2);

    // The count is kept because loop.ticks runs on over the whole test; an unchanged value proves
    // that neither of the next two commands waited.
    const int ticks = loop.ticks;
    Run(CmdAnmnum, {1, 1});
    loop.RunActivities();
    EXPECT_EQ(loop.ticks, ticks) << "the current group: nothing to do";
    Run(CmdAnmnum, {1, 99});
    loop.RunActivities();
    EXPECT_EQ(loop.ticks, ticks) << "clamped to the last group, which is current";
}

TEST_F(AnimatedSprites, AnmnumSwitchesAtOnceWhenItMustNotWait)
{
    // Group 0 alternates between frames 0 and 1 and never reaches frame 3, the start of group 1. A
    // seamless moment cannot come, so a switch happens only because waiting is ruled out or runs
    // out.
    Loose("walk.abm", StripFile({{0, {0, 1}}, {0, {3}}}));
    struct Row {
        const char* name;
        TextMode mode;
        bool noWait;
        bool skipKey;
        bool quit;
        // Compared for equality below, so the last row must use up exactly 150 ticks and the
        // others none.
        int maxTicks;
    };
    const Row rows[] = {
        {"skip read", TextMode::SkipRead, false, false, false, 0},
        {"skip all", TextMode::SkipAll, false, false, false, 0},
        {"no-wait flag", TextMode::Normal, true, false, false, 0},
        {"skip key", TextMode::Normal, false, true, false, 0},
        {"quit", TextMode::Normal, false, false, true, 0},
        {"a target never shown: 150 ticks", TextMode::Normal, false, false, false, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading again puts the picture back into group 0. Without it, the rows after the first
        // would find group 1 already current and the command would have nothing to do.
        Run(CmdChon, {1, "walk", 0, 0, 0, 0});
        state.textMode = row.mode;
        loop.noWait = row.noWait;
        loop.skip = row.skipKey;
        loop.quit = row.quit;
        // Reset for each row, as the count would otherwise carry over from the row before.
        loop.ticks = 0;
        Run(CmdAnmnum, {1, 1});
        loop.RunActivities();
        EXPECT_EQ(loop.ticks, row.maxTicks);
        EXPECT_EQ(sprites.At(1).currentGroup, 1);
        EXPECT_EQ(sprites.At(1).ShownFrame(), 3);
    }
}

TEST_F(AnimatedSprites, AnmnumOnAStillPictureDoesNothing)
{
    Loose("a.bmp", BitmapFile(4, 4, 0x123456));
    Run(CmdChon, {1, "a", 0, 0, 0, 0});
    Run(CmdAnmnum, {1, 1});
    loop.RunActivities();
    EXPECT_EQ(sprites.At(1).currentGroup, 0);
    // Not a single pump: the command does not even start to wait on a picture without animation.
    EXPECT_EQ(loop.pumps, 0);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(AnimatedSprites, PartSetsDrawTheBaseAndTheShownFrame)
{
    CBuffer base, eyesOpen, eyesShut;
    ASSERT_EQ(base.CreateBuffer(8, 8), kBufferOk);
    ASSERT_EQ(eyesOpen.CreateBuffer(2, 2), kBufferOk);
    ASSERT_EQ(eyesShut.CreateBuffer(2, 2), kBufferOk);
    base.Fill(0xFF0000FF);
    eyesOpen.Fill(0xFF00FF00);
    eyesShut.Fill(0xFFFF0000);
    // Each part gives its place inside the picture, its frame number and its pixels. Both eye
    // parts sit at (4, 2), so whichever frame is shown covers the same spot of the base.
    const PartImage parts[] = {{0, 0, 0, &base}, {4, 2, 1, &eyesOpen}, {4, 2, 2, &eyesShut}};
    const AnimationRecord records[] = {{0, {0}}, {0, {1, 2}}, {0, {2}}};
    Loose("face.abm", WritePartSet(parts, records, 8, 8));
    Run(CmdChon, {1, "face", 100, 50, 0, 0});
    ASSERT_TRUE(TakeBoxes().empty());
    Picture& p = sprites.At(1);
    EXPECT_EQ(p.format, PictureFormat::PartSet);
    EXPECT_EQ(p.width, 8);
    EXPECT_EQ(p.frameCount, 3);
    // Group 2 lists frame 2 alone. The base must appear all the same, although the group does not
    // name frame 0.
    p.currentGroup = 2;
    CBuffer layer = ScreenLayer();
    ComposeScene(layer, sprites, sink);
    EXPECT_EQ(Rgb(layer.At(100, 50)), 0x0000FEu) << "the base";
    // The part's offset is added to the sprite's position: 100 + 4 = 104 and 50 + 2 = 52. Opaque
    // red blended over the layer comes out as 254, not 255.
    EXPECT_EQ(Rgb(layer.At(104, 52)), 0xFE0000u) << "frame 2 over it";
}

TEST_F(AnimatedSprites, MasksLoadAsScreenSizedLevels)
{
    // The file is half the screen size in both directions, so loading has to double it to
    // 1280x720.
    std::vector<uint8_t> levels(640 * 360);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<uint8_t>(i % 640 / 3);
    Loose("wipe.msk", WriteMask(640, 360, levels));
    Picture mask;
    ASSERT_TRUE(loader.LoadPicture(mask, "wipe.msk", {PicturePurpose::Mask, false, false, 0}));
    EXPECT_EQ(mask.width, 1280);
    EXPECT_EQ(mask.height, 720);
    ASSERT_EQ(mask.indexPlane.size(), 1280u * 720u);
    // The last pixel of the first screen row comes from source column 639, whose level is 213.
    // Levels rise along the row, so a wrong scale would show here.
    EXPECT_EQ(mask.indexPlane[1279], 639 / 3);
}

TEST_F(AnimatedSprites, UnconvertedPalettedPicturesKeepTheirPalette)
{
    CBuffer image;
    ASSERT_EQ(image.CreateBuffer(4, 2), kBufferOk);
    image.Fill(0xFF102030);
    // Pixel (3, 1) of the 4x2 image is entry 1 * 4 + 3 = 7 of the index plane, the one compared
    // with entry 0 below.
    image.Set(3, 1, 0xFFFFFFFF);
    Loose("pal.bmp", *WriteBitmap8(image));
    Picture picture;
    ASSERT_TRUE(loader.LoadPicture(picture, "pal", {PicturePurpose::Picture, false, false, 0}));
    EXPECT_EQ(picture.format, PictureFormat::Paletted);
    EXPECT_EQ(picture.palette.size(), 1024u);
    ASSERT_EQ(picture.indexPlane.size(), 8u);
    // Only the difference counts, not which index a colour was given. A plane stored bottom row
    // first would hold the dark colour at both places and fail.
    EXPECT_NE(picture.indexPlane[0], picture.indexPlane[7]);
    EXPECT_EQ(Rgb(picture.pixels.At(3, 1)), 0xFFFFFFu) << "drawable pixels too";
}

} // namespace
} // namespace zav::scene
