// Where each directional sprite effect has got to part of the way through:
// the slides and moves by direction and sign, the ghosts on both sides,
// the wipes from their own edge and the way they run, and the shakes' first
// swings. A sprite of 100 x 64 stands at (300, 200).
#include "scene/effects/SpriteEffects.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

constexpr int kSprite = 1;

SpriteTable OneSprite()
{
    SpriteTable sprites;
    sprites.Create(2);
    Picture& p = sprites.At(kSprite);
    p.name = "ch.bmp";
    p.x = 300;
    p.y = 200;
    p.width = 100;
    p.height = 64;
    return sprites;
}

Action Of(int32_t type, std::initializer_list<int32_t> params)
{
    Action action;
    action.type = type;
    std::copy(params.begin(), params.end(), action.params.begin());
    return action;
}

TEST(SpriteEffectDirection, SlidesAndMovesGoTheirWayAndTheGhostsBothWays)
{
    // Half way unless the row says otherwise.
    const struct {
        const char* name;
        Action action;
        uint64_t now; // of 1000 ms
        std::vector<Point> at; // each sprite drawn
        int opacity;
    } rows[] = {
        // Slides from (x, y) by the distance: right, left, down, up.
        {"slide right", Of(kActionSlideRight, {kSprite, 300, 200, 80, 1000, 0}), 500, {{340, 200}}, 255},
        {"slide left", Of(kActionSlideRight + 1, {kSprite, 300, 200, 80, 1000, 0}), 500, {{260, 200}}, 255},
        {"slide down", Of(kActionSlideRight + 2, {kSprite, 300, 200, 80, 1000, 0}), 500, {{300, 240}}, 255},
        {"slide up", Of(kActionSlideRight + 3, {kSprite, 300, 200, 80, 1000, 0}), 500, {{300, 160}}, 255},
        // Moves by (dx, dy), appearing and disappearing.
        {"move", Of(kActionMove, {kSprite, 300, 200, 60, -40, 1000, 0}), 500, {{330, 180}}, 255},
        {"move in", Of(kActionMoveIn, {kSprite, 300, 200, -60, 40, 1000, 0}), 500, {{270, 220}}, 127},
        {"move out", Of(kActionMoveOut, {kSprite, 300, 200, 60, 40, 1000, 0}), 500, {{330, 220}}, 128},
        // Ghosts converge from both sides, or part to both sides.
        // A quarter of the way.
        {"ghosts in", Of(kActionGhostsIn, {kSprite, 300, 200, 80, 1000, 0}), 250, {{360, 200}, {240, 200}}, 63},
        {"ghosts out", Of(kActionGhostsOut, {kSprite, 300, 200, 80, 1000, 0}), 250, {{320, 200}, {280, 200}}, 192},
        // The timed fade-out moves from where the sprite stands to (x, y).
        {"timed fade-out", Of(kActionTimedFadeOut, {kSprite, 500, 100, 0, 1000, 0}), 500, {{400, 150}}, 128},
    };
    const SpriteTable sprites = OneSprite();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpriteEffectFrame frame = SpriteEffectFrameAt(row.action, 3, row.now, sprites, {});
        EXPECT_FALSE(frame.done);
        ASSERT_EQ(frame.draws.size(), row.at.size());
        for (size_t i = 0; i < row.at.size(); ++i) {
            EXPECT_EQ(frame.draws[i].at, row.at[i]) << i;
            EXPECT_EQ(frame.draws[i].opacity, row.opacity) << i;
        }
    }
}

TEST(SpriteEffectDirection, WipesRevealFromTheirEdgeAndWipeAwayTowardsIt)
{
    // Step 3 of 16: a reveal shows 4/16 of the sprite at its edge, a wipe
    // away still shows 12/16, the part nearest its edge.
    const struct {
        const char* name;
        int32_t type;
        Rect visible;
    } rows[] = {
        {"reveal from the left", kActionWipeFirst, {300, 200, 325, 264}},
        {"reveal from the right", kActionWipeFirst + 1, {375, 200, 400, 264}},
        {"reveal from the top", kActionWipeFirst + 2, {300, 200, 400, 216}},
        {"reveal from the bottom", kActionWipeFirst + 3, {300, 248, 400, 264}},
        {"wipe away to the left", kActionWipeFirst + 4, {300, 200, 375, 264}},
        {"wipe away to the right", kActionWipeFirst + 5, {325, 200, 400, 264}},
        {"wipe away to the top", kActionWipeFirst + 6, {300, 200, 400, 248}},
        {"wipe away to the bottom", kActionWipeFirst + 7, {300, 216, 400, 264}},
    };
    const SpriteTable sprites = OneSprite();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpriteEffectFrame frame = SpriteEffectFrameAt(Of(row.type, {kSprite}), 3, 0, sprites, {});
        ASSERT_EQ(frame.draws.size(), 1u);
        EXPECT_EQ(frame.draws[0].at, (Point{300, 200}));
        EXPECT_EQ(frame.draws[0].visible, row.visible);
    }
}

TEST(SpriteEffectDirection, ShakesSwingTheirWayStepByStep)
{
    const struct {
        const char* name;
        int32_t type;
        std::vector<Point> at; // steps 0, 1, 2, 3
    } rows[] = {
        {"sideways", kActionShakeX, {{292, 200}, {308, 200}, {292, 200}, {308, 200}}},
        {"up and down", kActionShakeY, {{300, 192}, {300, 208}, {300, 192}, {300, 208}}},
        {"round", kActionShakeRound, {{300, 208}, {308, 200}, {300, 192}, {292, 200}}},
        {"round the other way", kActionShakeRoundBack, {{300, 208}, {292, 200}, {300, 192}, {308, 200}}},
    };
    const SpriteTable sprites = OneSprite();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int step = 0; step < 4; ++step) {
            const SpriteEffectFrame frame = SpriteEffectFrameAt(Of(row.type, {kSprite}), step, 0, sprites, {});
            ASSERT_EQ(frame.draws.size(), 1u);
            EXPECT_EQ(frame.draws[0].at, row.at[static_cast<size_t>(step)]) << step;
        }
    }
}

} // namespace
} // namespace zav::scene
