/*
 * Exercises the path of a scene change from the script command to the screen. CmdUd composes the
 * scene layer, queues a cut and makes the script wait; RunCutTick later puts the picture on the
 * display, takes the action off the queue and lets the script go on. AnimateSprites, run between
 * cuts, advances the sprites and shows just the area that changed. All of them work on one
 * CutContext, whose layers, engine state and host counters the tests inspect after each step.
 */
#include "scene/sprites/SceneCut.h"

#include "scene/sprites/SpriteAnimation.h"

#include "tests/scene/sprites/SpriteFixtures.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

using namespace test;

class SceneCutTest : public ::testing::Test {
protected:
    SceneCutTest()
    {
        sprites.Create(2);
        // True colour at (540, 100), so the tests can look for exactly kRed at that pixel in any
        // layer.
        sprites.At(1) = SolidPicture(10, 10, kRed, PictureFormat::TrueColour, 540, 100);
    }

    void Ud(int kind)
    {
        // Calls the command directly, with the kind as its first argument.
        script::ArgumentBuffers args;
        args.SetInt(0, kind);
        CmdUd(ctx, args);
    }

    SpriteTable sprites;
    // The display starts white, unlike the other layers, so a pixel that was not presented can be
    // told apart from one that was.
    CBuffer scene = ScreenLayer(), display = ScreenLayer(0xFFFFFFFF), workA = ScreenLayer(), workB = ScreenLayer();
    EngineState state;
    RecordingSink sink;
    FakeCutHost host;
    // Declared last because it is built from the members above. The one host fills several roles,
    // so its counters gather the calls from all of them.
    CutContext ctx{sprites, {scene, display, workA, workB, host}, state, sink, host, host};
};

TEST_F(SceneCutTest, KindZeroComposesHoldsTheScriptAndCutsAtTheNextTick)
{
    Ud(0);
    EXPECT_EQ(scene.At(540, 100), kRed);
    // This state holds the script until the tick has run.
    EXPECT_EQ(state.waitState, PND_BUSY);
    EXPECT_EQ(state.actionQueue.Head().type, kActionCut);
    EXPECT_EQ(host.hidden, 0) << "kind 0 keeps the windows";
    EXPECT_EQ(host.saveDisabled, 1) << "play mode 0";
    EXPECT_EQ(display.At(540, 100), 0xFFFFFFFFu) << "nothing presented before the tick";

    EXPECT_TRUE(RunCutTick(ctx));
    EXPECT_EQ(display.At(540, 100), kRed);
    EXPECT_EQ(workA.At(540, 100), kRed);
    EXPECT_EQ(scene.At(540, 100), kRed);
    EXPECT_EQ(host.redrawn, 1);
    EXPECT_EQ(host.dirty, kScreenRect);
    // The tick undoes both marks of the command, the wait state and the queued action. If either
    // stayed, the script would hang or the cut would run again.
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_FALSE(RunCutTick(ctx)) << "nothing left to cut";
}

TEST_F(SceneCutTest, OtherKindsHideTheWindows)
{
    // Together with kind 3 this reverses both results of the test above: the windows are hidden
    // and saving is not disabled.
    state.playMode = 1;
    Ud(3);
    EXPECT_EQ(host.hidden, 1);
    EXPECT_EQ(host.saveDisabled, 0);
}

TEST_F(SceneCutTest, WaitStatesAroundTheCut)
{
    struct Row {
        const char* name;
        WaitState before;
        WaitState duringCut; // replaced by the command
        WaitState after;
    };
    const Row rows[] = {
        {"normal", PND_NONE, PND_NONE, PND_NONE},
        {"window fade", PND_WINDOWFADE, PND_WINDOWFADE_BUSY, PND_WINDOWFADE_BUSY},
        {"backlog", PND_NONE, PND_BACKLOG, PND_BACKLOG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The state in force when the command runs; each row's tick empties the queue again, so
        // the rows do not disturb one another.
        state.waitState = row.before;
        Ud(0);
        // PND_NONE in this column leaves the state that the command itself set. Otherwise
        // something else has taken over the wait before the tick, and the cut must not release a
        // wait that is not its own.
        if (row.duringCut != PND_NONE)
            state.waitState = row.duringCut;
        EXPECT_TRUE(RunCutTick(ctx));
        EXPECT_EQ(state.waitState, row.after);
    }
}

TEST_F(SceneCutTest, AHeldSceneKeepsTheSceneLayer)
{
    Ud(0);
    // Painted over after the command, so the red that reaches the display cannot come from this
    // layer, and the green shows whether the tick wrote to it.
    scene.Fill(0xFF00FF00);
    host.held = true;
    EXPECT_TRUE(RunCutTick(ctx));
    EXPECT_EQ(scene.At(540, 100), 0xFF00FF00u);
    EXPECT_EQ(display.At(540, 100), kRed);
}

// After a transition that ends on its last frame (a zoom), an animated
// sprite's new frame is drawn over that frame: the composed scene never
// shows through, not even where the sprite is transparent.
TEST_F(SceneCutTest, AnimatedSpritesAreDrawnOverAHeldFrame)
{
    Picture strip = SolidPicture(4, 8, kRed, PictureFormat::Strip, 20, 30);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            strip.pixels.Set(x, y, kGreen);
    // Row 7 of the strip is row 3 of frame 1, so with the sprite at (20, 30) this hole lands on
    // screen pixel (23, 33).
    strip.pixels.Set(3, 7, 0x00000000u); // frame 1 lets what lies under it show
    strip.height = 4;
    strip.frameCount = 2;
    strip.groups = {{0, {0, 1}}};
    sprites.At(1) = std::move(strip);

    constexpr uint32_t kHeldFrame = 0xFF3060A0u;
    // The held frame is in the work layer as well as on the display, while the scene is black.
    // Redrawing from the wrong layer would therefore put black under the hole.
    workA.Fill(kHeldFrame);
    display.Fill(kHeldFrame);
    scene.Fill(0xFF000000u);
    host.held = true;
    // The ticks before the last one of the period change nothing; the call after the loop
    // completes it and moves to frame 1.
    for (int tick = 1; tick < kAnimationTicksPerFrame; ++tick)
        EXPECT_FALSE(AnimateSprites(ctx, false));
    EXPECT_TRUE(AnimateSprites(ctx, false));
    EXPECT_EQ(sprites.At(1).ShownFrame(), 1);
    EXPECT_EQ(Rgb(display.At(20, 30)), 0x00FE00u) << "the new frame";
    EXPECT_EQ(Rgb(display.At(23, 33)), Rgb(kHeldFrame)) << "the held frame under its transparent pixel";
    EXPECT_EQ(display.At(24, 30), kHeldFrame) << "the held frame around it";
    EXPECT_EQ(display.At(640, 400), kHeldFrame);
    // Just the sprite's own 4x4 area is reported as changed, not the screen.
    EXPECT_EQ(host.dirty, Rect::FromSize(20, 30, 4, 4));
}

TEST_F(SceneCutTest, OtherActionsAreLeftToTheirRenderers)
{
    Action text;
    text.type = ACT_TEXT;
    state.actionQueue.SetHead(text);
    // False tells the caller that no cut took place, and the foreign action has to stay at the
    // head of the queue.
    EXPECT_FALSE(RunCutTick(ctx));
    EXPECT_EQ(state.actionQueue.Head().type, ACT_TEXT);
}

TEST_F(SceneCutTest, AnimatedSpritesShowTheirNewFrameUnlessATransitionRuns)
{
    Picture strip = SolidPicture(4, 8, kRed, PictureFormat::Strip, 20, 30);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            strip.pixels.Set(x, y, kGreen);
    strip.height = 4;
    strip.frameCount = 2;
    strip.groups = {{0, {0, 1}}};
    sprites.At(1) = std::move(strip);

    Action fade;
    fade.type = 71;
    // With an action other than a cut at the head, the sprites keep advancing but must not draw to
    // the display.
    state.actionQueue.SetHead(fade);
    for (int tick = 1; tick < kAnimationTicksPerFrame; ++tick)
        EXPECT_FALSE(AnimateSprites(ctx, false));
    // The result reports that a frame changed, not that it was shown: it is true here although the
    // dirty area stays empty.
    EXPECT_TRUE(AnimateSprites(ctx, false));
    EXPECT_EQ(display.At(20, 30), 0xFFFFFFFFu) << "the transition owns the screen";
    EXPECT_TRUE(host.dirty.IsEmpty());

    state.actionQueue.Clear();
    for (int tick = 1; tick < kAnimationTicksPerFrame; ++tick)
        EXPECT_FALSE(AnimateSprites(ctx, false));
    EXPECT_TRUE(AnimateSprites(ctx, false));
    // Frame 1 came up unseen during the transition, so the next step wraps round to frame 0. Had
    // the animation stood still, this would be frame 1.
    EXPECT_EQ(sprites.At(1).ShownFrame(), 0);
    EXPECT_EQ(Rgb(display.At(20, 30)), 0xFE0000u);
    EXPECT_EQ(display.At(24, 30), 0xFFFFFFFFu) << "only the changed area is shown";
    EXPECT_EQ(host.dirty, Rect::FromSize(20, 30, 4, 4));
    // One redraw for two frame changes, since the first fell within the transition.
    EXPECT_EQ(host.redrawn, 1);
}

} // namespace
} // namespace zav::scene
