/*
 * Runs the script's screen effect commands on real sprites and pixel layers, with time under the
 * test's control. A command goes through the command table into ScreenEffects, and a timed one
 * holds the script in PND_BUSY. The tests then move the clock, call Tick and check that the wait
 * is released with the sprites and layers in their end state. Work that waits inside the clock's
 * own loop ticks back through StepClock, which therefore needs its pointer to the effects first.
 * Loops that wait for an effect have an upper limit, so one that fails to end becomes a failed
 * check.
 */
#include "scene/effects/EffectCommands.h"
#include "scene/effects/ScreenEffects.h"

#include "graphics/transitions/TransitionRenderer.h"
#include "tests/scene/sprites/SpriteGameFolder.h"
#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zav::scene {
namespace {

using namespace test;
using namespace zav::transition;

// A clock that moves only when told; waits in place pump 1 ms per pass and
// run the effect tick every 33 ms.
class StepClock : public ISceneLoop, public zav::test::NullEngineHost {
public:
    bool Pump() override
    {
        ++now;
        return true;
    }
    uint64_t NowMs() override { return now; }
    // Counts the ticks that come through the clock. A test that calls effects.Tick() itself leaves
    // the count alone, so the count measures a wait in place by itself.
    void AnimationTickInPlace() override
    {
        ++ticks;
        if (effects)
            effects->Tick();
    }
    bool SkipKeyDown() override { return false; }
    bool NoWait() override { return false; }

    uint64_t now = 1000;
    int ticks = 0;
    // Null until the fixture sets it: the effects are built from ports that refer to this clock,
    // so the clock has to exist first.
    ScreenEffects* effects = nullptr;
};

class ScreenEffectsTest : public SpriteGameFolder {
protected:
    // Every member is constructed by the time this body runs, so the effects can be handed to the
    // clock and the command table here.
    ScreenEffectsTest()
    {
        // Four sprites, so that number 7 is out of range in the tests below.
        sprites.Create(4);
        clock.effects = &effects;
        RegisterEffectCommands(table, effects, ports);
    }

    // Runs one command as the script would, with its values already split into slots and nothing
    // left on the line. It does not tick, so the caller sees the state just after the command.
    void Command(std::string_view name, std::initializer_list<Arg> values)
    {
        ArgumentBuffers args = SlotsOf(values);
        script::LineCursor rest;
        table.Run(table.Find(name), script.ctx, rest, args);
    }

    // The members are constructed in the order they stand in: the ports take the clock and the
    // settings above them, and the effects take the ports.
    CBuffer scene = ScreenLayer(), display = ScreenLayer(), workA = ScreenLayer(), workB = ScreenLayer();
    FakeCutHost host;
    CutContext cut{sprites, {scene, display, workA, workB, host}, state, sink, host, clock};
    WindowTable windows;
    TextSettings settings;
    StepClock clock;
    EffectPorts ports{cut, ctx, windows, settings, clock};
    ScreenEffects effects{ports};
    script::CommandTable table;
    script::test::ScriptFixture script;
};

// The clock stands still throughout, so a command of 5000 ms that ends on one tick ended because
// of the skip mode and not because its time ran out.
TEST_F(ScreenEffectsTest, SkippingCompletesEveryTimedCommandOnItsFirstTick)
{
    state.textMode = TextMode::SkipRead;
    Loose("pic.bmp", BitmapFile(10, 10, 0x123456));
    Run(CmdChon, {1, "pic", 100, 100, 0, 0});
    const std::pair<const char*, std::vector<Arg>> commands[] = {
        {"ud", {1, 5000}},     {"ud", {25, 5000}}, {"ud", {10, 0}},  {"ud", {2, "none", 5000}}, {"bout", {5000}},
        {"win", {5000}},       {"ef", {1, 1, 100, 100, 50, 5000}},   {"ef", {1, 11}},            {"ef", {1, 24}},
        {"ef", {-1, 18, 8, 8, 0, 5000}}, {"efex", {1, 0, 5000}},
    };
    for (const auto& [name, args] : commands) {
        SCOPED_TRACE(name);
        ArgumentBuffers slots = SlotsOf(args);
        script::LineCursor rest;
        table.Run(table.Find(name), script.ctx, rest, slots);
        // Checked before the tick: a command that had not held the script at all would otherwise
        // pass as completed.
        EXPECT_EQ(state.waitState, PND_BUSY);
        effects.Tick();
        EXPECT_EQ(state.waitState, PND_NONE);
        EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    }
    // The slide began at x 100 and went 50 to the right. Skipping has to apply the end position,
    // not just drop the action.
    EXPECT_EQ(sprites.At(1).x, 150) << "the slide ended at its target";
}

TEST_F(ScreenEffectsTest, AStepCountOfZeroAndAnUnknownKindStillEnd)
{
    Loose("pic.bmp", BitmapFile(10, 10, 0x123456));
    Run(CmdChon, {1, "pic", 100, 100, 0, 0});
    // The fifth value is the step count, here 0, and the last is the duration of 100 ms.
    Command("ef", {1, 18, 8, 8, 0, 100});
    // Ten ticks of 33 ms make 330 ms, well past the 100 ms the shake was given.
    for (int tick = 0; tick < 10 && state.waitState != PND_NONE; ++tick) {
        clock.now += 33;
        effects.Tick();
    }
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(sprites.At(1).x, 100) << "a shake ends where it started";

    Command("ef", {1, 99});
    EXPECT_EQ(state.waitState, PND_BUSY);
    effects.Tick();
    EXPECT_EQ(state.waitState, PND_NONE) << "no action of its own: released at the next tick";

    Command("ef", {7, 1, 0, 0, 10, 100});
    EXPECT_EQ(state.waitState, PND_NONE) << "a sprite out of range changes nothing";
    EXPECT_EQ(TakeBoxes().back().text, "ef コマンドのスプライト指定が間違っています。");
}

// The moves are queued by one command and run by another, and the script may do other things in
// between. They are therefore kept apart from the action queue.
TEST_F(ScreenEffectsTest, QueuedMovesSurviveTheActionQueueAndSkipVanishedSprites)
{
    Loose("pic.bmp", BitmapFile(10, 10, 0x123456));
    Run(CmdChon, {1, "pic", 0, 0, 0, 0});
    Run(CmdChon, {2, "pic", 0, 50, 0, 0});
    Command("efex", {11, 1, 100, 0});
    Command("efex", {13, 2, 200, 50});
    EXPECT_EQ(state.waitState, PND_NONE) << "queueing does not hold the script";
    // Text, a new head and a pop all leave the moves alone.
    Action text;
    text.type = ACT_TEXT;
    state.actionQueue.SetHead(text);
    state.actionQueue.Pop();
    EXPECT_EQ(effects.Moves().size(), 2u);
    // spr shrinks the table before the run: the move of sprite 2 is left out.
    sprites.Create(2);
    // Puts sprite 1 back at x 0 in the new table, so that reaching 100 can be put down to the
    // queued move.
    Run(CmdChon, {1, "pic", 0, 0, 0, 0});
    Command("efex", {1, 0, 100});
    // 200 ms is past the 100 ms of the run, so a single tick both finishes it and empties the list
    // of moves.
    clock.now += 200;
    effects.Tick();
    EXPECT_EQ(sprites.At(1).x, 100);
    EXPECT_TRUE(effects.Moves().empty());
    EXPECT_EQ(state.waitState, PND_NONE);
}

// Each step takes off a quarter, rounded down: 255 - 63 = 192, then 192 - 48 = 144. From 16 the
// same rule would give 12, but the fade ends there and shows 0.
TEST_F(ScreenEffectsTest, FallFadesOutInItsSteps)
{
    Command("fall", {1});
    EXPECT_EQ(effects.Continuous().State().fallAlpha, 255);
    Command("fall", {0});
    std::vector<int> alphas;
    // The limit of 20 is above the 11 steps expected, so a fade that never reached state 0 would
    // fail the comparison below.
    while (effects.Continuous().State().fallState != 0 && alphas.size() < 20) {
        effects.Tick();
        alphas.push_back(effects.Continuous().State().fallAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{192, 144, 108, 81, 61, 46, 35, 27, 21, 16, 0}));
}

TEST_F(ScreenEffectsTest, FilterFadesInWrapsAndASmallPictureDrawsNothing)
{
    Loose("big.bmp", BitmapFile(1280, 720, 0xFFFFFF));
    Loose("small.bmp", BitmapFile(640, 360, 0xFFFFFF));
    // Opaque black is a known ground: a white overlay of any visible strength changes the pixel.
    scene.Fill(0xFF000000u);
    Command("filter", {1, "small", 3, 0});
    effects.Tick();
    EXPECT_EQ(display.At(10, 10), 0xFF000000u) << "a picture smaller than the screen is not drawn";

    Command("filter", {1, "big", 100000, -7});
    std::vector<int> alphas;
    for (int tick = 0; tick < 3; ++tick) {
        effects.Tick();
        alphas.push_back(effects.Continuous().State().filterAlpha);
    }
    // After the first step each one covers a quarter of what is left to 255, rounded down: (255 -
    // 64) / 4 = 47 gives 111, and (255 - 111) / 4 = 36 gives 147.
    EXPECT_EQ(alphas, (std::vector<int>{64, 111, 147}));
    const Point offset = effects.Continuous().State().filterOffset;
    EXPECT_GE(offset.x, -1280);
    EXPECT_LE(offset.x, 1280) << "a large velocity wraps within the picture";
    EXPECT_NE(display.At(10, 10), 0xFF000000u) << "the overlay shows";
}

// Script values span 32 bits while a sprite's position is held to 16, so sums have to be clamped
// and not wrapped. Each row feeds extreme values to one kind of effect and expects both an end and
// an exact final position.
TEST_F(ScreenEffectsTest, ValuesAtTheIntegerLimitsSaturateAndEveryEffectEnds)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int kFar = std::numeric_limits<int16_t>::max();
    constexpr int kNear = std::numeric_limits<int16_t>::min();
    struct Row {
        const char* name;
        std::vector<Arg> ef;
        Anchor anchor;
        Point end; // where sprite 1 stands afterwards
    };
    // The order of clamping matters. In the second row the start is held to -32768 before the
    // distance is taken off, and going left by the least value then runs to the right limit,
    // 32767. Unclamped, start and distance would cancel out to 0. The ghosts and shakes return to
    // (100, 100), where the sprite was put.
    const Row rows[] = {
        {"slide right by the most", {1, 1, kMax, kMin, kMax, 100}, Anchor::Left, {kFar, kNear}},
        {"slide left by the least", {1, 2, kMin, kMax, kMin, 100}, Anchor::Right, {kFar, kFar}},
        {"slide down by the most", {1, 3, kMin, kMin, kMax, 100}, Anchor::Centre, {kNear, kFar}},
        {"move to the far corner", {1, 5, kMax, kMax, 0, 100}, Anchor::Left, {kFar, kFar}},
        {"move to the near corner", {1, 5, kMin, kMin, 0, 100}, Anchor::Right, {kNear, kNear}},
        {"move in", {1, 6, kMin, kMax, "pic", 100}, Anchor::Centre, {kNear, kFar}},
        {"move out", {1, 7, kMax, kMin, 0, kMin}, Anchor::Left, {kFar, kNear}},
        {"ghosts in at the widest", {1, 8, 0, 0, "pic", 100, kMax}, Anchor::Left, {100, 100}},
        {"ghosts out at the widest", {1, 9, 0, 0, 0, 100, kMax}, Anchor::Left, {100, 100}},
        {"ghosts out at the narrowest", {1, 9, 0, 0, 0, 100, kMin}, Anchor::Left, {100, 100}},
        {"decaying shake at the least", {1, 18, kMin, kMin, 2, 100}, Anchor::Left, {100, 100}},
        {"decaying shake at the most", {1, 18, kMax, kMax, kMax, 100}, Anchor::Left, {100, 100}},
        {"every sprite shakes", {-1, 18, kMin, kMax, 3, 100}, Anchor::Left, {100, 100}},
        {"second decaying shake", {1, 19, kMin, kMax, kMin, 100}, Anchor::Left, {100, 100}},
        {"stepped move", {1, 29, kMin, kMax, 3, 100}, Anchor::Left, {kNear, kFar}},
        {"timed fade out", {1, 30, kMax, kMin, 0, 100}, Anchor::Right, {kFar, kNear}},
    };
    Loose("pic.bmp", BitmapFile(10, 10, 0x123456));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Run(CmdChon, {1, "pic", 100, 100, 0, 0});
        // A second sprite gives the row for sprite -1, which means every sprite, more than one to
        // shake.
        Run(CmdChon, {2, "pic", 200, 100, 0, 0});
        // Set after the sprite is placed. The expected ends contain no shift for the anchor,
        // although the picture is 10 pixels wide.
        sprites.At(1).anchor = row.anchor;
        ArgumentBuffers slots = SlotsOf(row.ef);
        script::LineCursor rest;
        table.Run(table.Find("ef"), script.ctx, rest, slots);
        for (int tick = 0; tick < 40 && state.waitState != PND_NONE; ++tick) {
            clock.now += 33;
            effects.Tick();
        }
        EXPECT_EQ(state.waitState, PND_NONE);
        EXPECT_EQ((Point{sprites.At(1).x, sprites.At(1).y}), row.end);
        // Rows share one sprite table, so the anchor is put back before the next row places its
        // sprites.
        sprites.At(1).anchor = Anchor::Left;
    }
}

TEST_F(ScreenEffectsTest, QueuedMovesAndTheFilterSaturateAtTheIntegerLimits)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Loose("pic.bmp", BitmapFile(10, 10, 0x123456));
    Run(CmdChon, {1, "pic", 100, 100, 0, 0});
    Run(CmdChon, {2, "pic", 100, 100, 0, 0});
    // The two moves pull each axis to opposite limits at once, so a clamp missing on one side
    // would show in one of the sprites.
    Command("efex", {11, 1, kMax, kMin});
    Command("efex", {11, 2, kMin, kMax});
    Command("efex", {1, 0, 100});
    for (int tick = 0; tick < 10 && state.waitState != PND_NONE; ++tick) {
        clock.now += 33;
        effects.Tick();
    }
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ((Point{sprites.At(1).x, sprites.At(1).y}), (Point{32767, -32768}));
    EXPECT_EQ((Point{sprites.At(2).x, sprites.At(2).y}), (Point{-32768, 32767}));

    Loose("big.bmp", BitmapFile(1280, 720, 0xFFFFFF));
    // The four pairs drive both axes to both ends. The offset may have either sign but stays
    // within one picture size, 1280 across and 720 down.
    const std::pair<int32_t, int32_t> velocities[] = {{kMax, kMin}, {kMin, kMax}, {kMax, kMax}, {kMin, kMin}};
    for (const auto& [vx, vy] : velocities) {
        SCOPED_TRACE(std::to_string(vx) + ", " + std::to_string(vy));
        Command("filter", {1, "big", vx, vy});
        for (int tick = 0; tick < 5; ++tick)
            effects.Tick();
        const Point offset = effects.Continuous().State().filterOffset;
        EXPECT_GE(offset.x, -1280);
        EXPECT_LE(offset.x, 1280);
        EXPECT_GE(offset.y, -720);
        EXPECT_LE(offset.y, 720);
    }
}

// Stopping takes 4 off the amplitude each tick, so 6 goes to 2 and then to -2 and steps over 0. An
// end test for exactly 0 would miss it.
TEST_F(ScreenEffectsTest, RasterStopEndsEvenFromAnAmplitudeThatCouldStick)
{
    Loose("back.bmp", BitmapFile(1280, 720, 0x808080));
    Run(CmdBgon, {"back", 0, 0});
    Command("raster", {1});
    // 1 -> running, then +2 a tick: amplitude 6 (2 modulo 4) after 4 ticks.
    for (int tick = 0; tick < 4; ++tick)
        effects.Tick();
    EXPECT_EQ(effects.Continuous().State().rasterAmplitude, 6);
    Command("raster", {0});
    // The stop plays out inside the clock's loop, so its ticks are the ones counted; the four
    // direct ticks above are not.
    clock.RunActivities();
    EXPECT_EQ(effects.Continuous().State().rasterState, 0);
    EXPECT_LE(clock.ticks, 3) << "the stopping wave shrinks by 4 a tick and ends at 0 or less";
}

} // namespace
} // namespace zav::scene
