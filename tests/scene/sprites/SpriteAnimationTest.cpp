/*
 * Covers how a picture's animation moves from tick to tick, without composing anything.
 * AdvanceAnimation steps one picture and reports whether its frame changed, and AdvanceAnimations
 * does so for a table and returns the changed area. The shown frame is found by taking the current
 * position in the current group's frame list. Groups flagged to follow the voice move or rest
 * depending on the voice passed in.
 */
#include "scene/sprites/SpriteAnimation.h"

#include "tests/scene/sprites/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace zav::scene {
namespace {

using namespace test;

Picture Animated(std::vector<AnimationGroup> groups)
{
    Picture p = SolidPicture(4, 4, kRed, PictureFormat::Strip, 100, 50);
    p.frameCount = 4;
    p.groups = std::move(groups);
    return p;
}

TEST(SpriteAnimation, FramesAdvanceEveryFewTicksAndLoop)
{
    SpriteTable sprites;
    sprites.Create(2);
    // The frames are out of order on purpose, so a position mistaken for a frame number would
    // show.
    sprites.At(1) = Animated({{0, {3, 1, 2}}});
    std::vector<uint16_t> shown;
    std::vector<bool> changed;
    for (int tick = 0; tick < 3 * kAnimationTicksPerFrame; ++tick) {
        const Rect area = AdvanceAnimations(sprites, false);
        changed.push_back(!area.IsEmpty());
        if (!area.IsEmpty()) {
            EXPECT_EQ(area, Rect::FromSize(100, 50, 4, 4));
        }
        shown.push_back(sprites.At(1).ShownFrame());
    }
    // Values are taken after each tick. A frame lasts three ticks, so the third tick brings frame
    // 1, the sixth frame 2, and the ninth wraps round to frame 3.
    EXPECT_EQ(shown, (std::vector<uint16_t>{3, 3, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(changed, (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
}

TEST(SpriteAnimation, StillHiddenAndSingleFramePicturesDoNotMove)
{
    struct Row {
        const char* name;
        Picture picture;
    };
    Row rows[3] = {{"still", SolidPicture(4, 4, kRed)}, {"hidden", Animated({{0, {0, 1}}})},
                   {"one frame", Animated({{0, {2}}})}};
    // The still picture gets a two-frame group too, so having groups is not enough to make it
    // move.
    rows[0].picture.groups = {{0, {0, 1}}};
    rows[1].picture.name.clear();
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Long enough for two frame changes, had the picture been able to move.
        for (int tick = 0; tick < 2 * kAnimationTicksPerFrame; ++tick)
            EXPECT_FALSE(AdvanceAnimation(row.picture, false));
    }
}

TEST(SpriteAnimation, VoiceGroupsMoveOnlyWhileAVoicePlays)
{
    // The 0x0200 in the group's first field makes it follow the voice; the groups with 0 there do
    // not.
    Picture p = Animated({{0x0200, {0, 1}}});
    for (int tick = 0; tick < kAnimationTicksPerFrame; ++tick)
        AdvanceAnimation(p, true);
    EXPECT_EQ(p.ShownFrame(), 1);
    // The return to the first frame comes on the very next tick, without waiting for the frame's
    // time to run out.
    EXPECT_TRUE(AdvanceAnimation(p, false)) << "back to the resting frame";
    EXPECT_EQ(p.ShownFrame(), 0);
    for (int tick = 0; tick < 3 * kAnimationTicksPerFrame; ++tick)
        EXPECT_FALSE(AdvanceAnimation(p, false));
}

TEST(SpriteAnimation, AVoicesLipSyncPicksTheMouthFrameOfItsOpenness)
{
    struct Row {
        const char* name;
        VoiceMouth voice;
        uint16_t frame; // shown after one tick; the group shows frames 10-13
    };
    // The openness values fall into the four quarters of 0 to 255 in turn and pick positions 0 to
    // 3; 70, for example, gives position 1 and so frame 11. The last row shows that openness
    // counts for nothing when no voice plays.
    const Row rows[] = {
        {"closed", {true, 0}, 10},
        {"a little open", {true, 70}, 11},
        {"half open", {true, 128}, 12},
        {"wide open", {true, 255}, 13},
        {"no voice: the resting frame", {false, 255}, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Picture p = Animated({{0x0200, {10, 11, 12, 13}}});
        // Starts away from the resting frame, so the closed and voiceless rows pass only if the
        // tick really moves the picture back to position 0.
        p.currentFrame = 2;
        AdvanceAnimation(p, row.voice);
        EXPECT_EQ(p.ShownFrame(), row.frame);
    }
    // Groups that do not follow the voice keep their own pace.
    Picture still = Animated({{0, {0, 1}}});
    // One tick is too short for a normal frame change, so any movement here would come from the
    // voice.
    EXPECT_FALSE(AdvanceAnimation(still, {true, 255}));
    EXPECT_EQ(still.ShownFrame(), 0);
}

TEST(SpriteTable, AnimationQueriesByFormat)
{
    SpriteTable sprites;
    sprites.Create(3);
    EXPECT_FALSE(sprites.AnyShownAnimated());
    sprites.At(2) = Animated({{0, {0, 1}}});
    // Without an argument the query takes any animated format; the next two ask for one format
    // each.
    EXPECT_TRUE(sprites.AnyShownAnimated());
    EXPECT_TRUE(sprites.AnyShownAnimated(AnimatedQuery::Strip));
    EXPECT_FALSE(sprites.AnyShownAnimated(AnimatedQuery::PartSet));
    sprites.HideAll();
    EXPECT_FALSE(sprites.AnyShownAnimated());
}

} // namespace
} // namespace zav::scene
