// The timed sprite effects of `ef` and the grouped moves of `efex`: for an
// action of types 39-67, where each affected sprite is drawn on this tick
// and, at the end, what the sprite table keeps.
//
// Action parameters (params[0] is p1):
//   39-42 slides           sprite, x, y, distance, duration, start
//   43-45 moves            sprite, x, y, dx, dy, duration, start
//   46-47 converging ghosts sprite, x, y, amount, duration, start
//   48-51 shakes           sprite (-1: the whole scene)
//   52-53 decaying shakes  sprite (-1: every shown sprite), x and y
//                          amplitude, step count, duration, start
//   54-61 sixteen-step wipes: 54-57 reveal the sprite from the left, right,
//                          top and bottom, 58-61 wipe it away the same ways
//   62    sixteen-step fade-in
//   63    stepped move     sprite, x, y, step count, duration, start
//   64    timed fade-out   sprite, x, y, 0, duration, start: moves to (x, y)
//                          while fading out, then hidden
//   65-67 queued moves     duration, start (the moves are listed apart)
// Timed progress holds elapsed time to the duration (a late tick never
// overshoots) and multiplies in 64 bits; a duration <= 0 is 1000 ms and a
// step count <= 0 is 1. Positions are reckoned in 64 bits and held to the
// sprite record's 16-bit fields, so parameters at the integer limits
// saturate.
#pragma once

#include "platform/Geometry.h"
#include "scene/sprites/SpriteTable.h"
#include "script/EngineState.h"

#include <cstdint>
#include <vector>

namespace zav::scene {

inline constexpr int32_t kActionSlideRight = 39;
inline constexpr int32_t kActionMove = 43;
inline constexpr int32_t kActionMoveIn = 44;
inline constexpr int32_t kActionMoveOut = 45;
inline constexpr int32_t kActionGhostsIn = 46;
inline constexpr int32_t kActionGhostsOut = 47;
inline constexpr int32_t kActionShakeX = 48;
inline constexpr int32_t kActionShakeY = 49;
inline constexpr int32_t kActionShakeRound = 50;
inline constexpr int32_t kActionShakeRoundBack = 51;
inline constexpr int32_t kActionDecayingShake = 52;
inline constexpr int32_t kActionDecayingShake2 = 53;
inline constexpr int32_t kActionWipeFirst = 54;
inline constexpr int32_t kActionFadeInSteps = 62;
inline constexpr int32_t kActionSteppedMove = 63;
inline constexpr int32_t kActionTimedFadeOut = 64;
inline constexpr int32_t kActionRunMoves = 65;
inline constexpr int32_t kActionRunMovesIn = 66;
inline constexpr int32_t kActionRunMovesOut = 67;
// Queued moves (efex 11-13): plain, appearing, disappearing.
inline constexpr int32_t kMoveQueued = 68;
inline constexpr int32_t kMoveAppearing = 69;
inline constexpr int32_t kMoveDisappearing = 70;

// A sprite position reckoned in 64 bits, held to the record's 16-bit field.
int SpriteCoordinate(int64_t value);

inline constexpr int kShakeOffset = 8;
inline constexpr int kWipeSteps = 16;
// At most seven moves wait at once.
inline constexpr size_t kMaxQueuedMoves = 7;

bool IsSpriteEffect(int32_t type);

// One queued efex move, kept apart from the ActionQueue so that text,
// set-head and pop never touch it.
struct QueuedMove {
    int32_t type = kMoveQueued;
    int32_t sprite = 0;
    Point from;
    Point to;
};

// One sprite drawn this tick: `visible` (screen coordinates) limits it for
// the wipes; empty means all of it.
struct SpriteDraw {
    int index = 0;
    Point at;
    int opacity = 255;
    Rect visible;
};

struct SpriteEffectFrame {
    std::vector<SpriteDraw> draws;
    // The whole scene moved by this offset (a shake of sprite -1).
    bool shiftScene = false;
    Point shift;
    bool done = false;
};

// The frame of `action` on tick number `step` (0 on the first tick) at `now`.
// Sprites whose index no longer exists are left out.
SpriteEffectFrame SpriteEffectFrameAt(const Action& action, int step, uint64_t now, const SpriteTable& sprites,
                                      const std::vector<QueuedMove>& moves);

// Writes the end state of `action` into the sprite table: target positions,
// sprites hidden by the disappearing kinds; shakes leave every sprite where
// it was.
void FinishSpriteEffect(const Action& action, SpriteTable& sprites, const std::vector<QueuedMove>& moves);

} // namespace zav::scene
