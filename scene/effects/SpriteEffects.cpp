/*
 * Works out, tick by tick, where sprites are drawn while an effect runs, and what their records
 * hold once it ends. SpriteEffectFrameAt reads the sprite table without changing it and returns
 * draws with a done flag; FinishSpriteEffect then writes the end positions and clears the names of
 * sprites that vanish. Nothing is kept between calls, so the step, the clock and the move list
 * come in each time. Records should stay unchanged until the finish, because several effects start
 * from the position stored there.
 */
#include "scene/effects/SpriteEffects.h"

#include <algorithm>
#include <limits>

namespace zav::scene {

namespace {

constexpr int64_t kDefaultDuration = 1000;

// Elapsed time of a timed effect held to its duration; the duration
// defaulted. Start times are the clock's low 32 bits.
struct Timing {
    int64_t elapsed = 0;
    int64_t duration = kDefaultDuration;

    bool Over() const { return elapsed >= duration; }
    // value * elapsed / duration in 64 bits (|value| below 2^33 fits).
    int64_t Part(int64_t value) const { return value * elapsed / duration; }
    // 0 to 255 over the duration.
    int Rise() const { return static_cast<int>(Part(255)); }
};

Timing TimingOf(int32_t duration, int32_t start, uint64_t now)
{
    Timing t;
    // The default also keeps the divisor in Part above zero.
    t.duration = duration > 0 ? duration : kDefaultDuration;
    // Subtracting as unsigned 32-bit values survives the clock's wrap: start 0xFFFFFFF0 and now
    // 0x10 give 32 ms. Holding the result to the duration makes Part end exactly on the full
    // value.
    t.elapsed = std::min<int64_t>(static_cast<uint32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start)),
                                  t.duration);
    return t;
}

Point At(int64_t x, int64_t y)
{
    return {SpriteCoordinate(x), SpriteCoordinate(y)};
}

SpriteDraw Drawn(int index, Point at, int opacity = 255, Rect visible = {})
{
    SpriteDraw draw;
    draw.index = index;
    draw.at = at;
    draw.opacity = opacity;
    draw.visible = visible;
    return draw;
}

Point PositionOf(const SpriteTable& sprites, int index)
{
    const Picture& p = sprites.At(index);
    return {p.x, p.y};
}

// The shakes' offsets by step.
Point ShakeOffset(int32_t type, int step)
{
    constexpr Point kRound[4] = {{0, kShakeOffset}, {kShakeOffset, 0}, {0, -kShakeOffset}, {-kShakeOffset, 0}};
    constexpr Point kRoundBack[4] = {{0, kShakeOffset}, {-kShakeOffset, 0}, {0, -kShakeOffset}, {kShakeOffset, 0}};
    // Even steps swing negative, so a horizontal shake runs -8, +8, -8 and so on.
    const int sign = step % 2 == 0 ? -1 : 1;
    switch (type) {
    case kActionShakeX: return {sign * kShakeOffset, 0};
    case kActionShakeY: return {0, sign * kShakeOffset};
    case kActionShakeRound: return kRound[step % 4];
    default: return kRoundBack[step % 4];
    }
}

int ShakeSteps(int32_t type)
{
    // Six steps are three full swings; four steps are one pass through the round tables.
    return type == kActionShakeX || type == kActionShakeY ? 6 : 4;
}

// The part of a sprite at `at` a wipe shows on step `step`.
Rect WipeVisible(int32_t type, int step, const Picture& p, Point at)
{
    const int kind = (type - kActionWipeFirst) % 4;
    const bool reveal = type - kActionWipeFirst < 4;
    // Counted in sixteenths. A reveal starts with one part and has all sixteen at step 15; a
    // wipe-away starts with fifteen. For a sprite 100 wide, step 0 gives 6 pixels for a reveal and
    // 93 for a wipe-away.
    const int shownSteps = reveal ? step + 1 : kWipeSteps - 1 - step;
    const int w = p.width * shownSteps / kWipeSteps;
    const int h = p.CellHeight() * shownSteps / kWipeSteps;
    const Rect whole = Rect::FromSize(at.x, at.y, p.width, p.CellHeight());
    switch (kind) {
    case 0: return {whole.left, whole.top, whole.left + w, whole.bottom};
    case 1: return {whole.right - w, whole.top, whole.right, whole.bottom};
    case 2: return {whole.left, whole.top, whole.right, whole.top + h};
    default: return {whole.left, whole.bottom - h, whole.right, whole.bottom};
    }
}

bool Hides(int32_t type)
{
    // Covers types 45, 47, 58-61 and 64. The queued moves are absent because each of them carries
    // its own disappearing type.
    return type == kActionMoveOut || type == kActionGhostsOut || (type >= kActionWipeFirst + 4 && type < kActionFadeInSteps) ||
           type == kActionTimedFadeOut;
}

} // namespace

int SpriteCoordinate(int64_t value)
{
    // The range is -32768 to 32767, so the later narrowing to int16_t loses nothing.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

bool IsSpriteEffect(int32_t type)
{
    // The queued move kinds 68-70 fall outside: they describe entries of the move list and are not
    // run as actions.
    return type >= kActionSlideRight && type <= kActionRunMovesOut;
}

// Time-driven effects draw their final position in the same frame that reports done; step-driven
// ones report done on the tick after their last step, with no draws. A caller therefore has to
// accept a finished frame with or without draws.
SpriteEffectFrame SpriteEffectFrameAt(const Action& action, int step, uint64_t now, const SpriteTable& sprites,
                                      const std::vector<QueuedMove>& moves)
{
    const auto& p = action.params;
    const int32_t type = action.type;
    const int index = p[0];
    SpriteEffectFrame frame;
    const bool wholeScene = index == kAllSprites;
    // From type 65 on, params[0] is a duration, so it must not be checked as a sprite index.
    if (type < kActionRunMoves && !sprites.Has(index) && !wholeScene) {
        frame.done = true;
        return frame;
    }
    switch (type) {
    case kActionSlideRight:
    case kActionSlideRight + 1:
    case kActionSlideRight + 2:
    case kActionSlideRight + 3: {
        const Timing t = TimingOf(p[4], p[5], now);
        // With distance 100, duration 400 and 100 ms elapsed, the offset is 25; type 40 then draws
        // at x - 25.
        const int64_t o = t.Part(p[3]);
        const int64_t offsets[4][2] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}};
        const auto& d = offsets[type - kActionSlideRight];
        frame.draws.push_back(Drawn(index, At(p[1] + d[0], p[2] + d[1])));
        frame.done = t.Over();
        break;
    }
    case kActionMove:
    case kActionMoveIn:
    case kActionMoveOut: {
        const Timing t = TimingOf(p[5], p[6], now);
        const int rise = t.Rise();
        const int opacity = type == kActionMove ? 255 : type == kActionMoveIn ? rise : 255 - rise;
        frame.draws.push_back(Drawn(index, At(p[1] + t.Part(p[3]), p[2] + t.Part(p[4])), opacity));
        frame.done = t.Over();
        break;
    }
    case kActionGhostsIn:
    case kActionGhostsOut: {
        const Timing t = TimingOf(p[4], p[5], now);
        const bool in = type == kActionGhostsIn;
        const int opacity = in ? t.Rise() : 255 - t.Rise();
        // The two copies start `amount` apart from x on either side and meet there, or part from x
        // when going out. With amount 40 at half time they stand at x - 20 and x + 20 with opacity
        // 127.
        const int64_t o = in ? p[3] - t.Part(p[3]) : t.Part(p[3]);
        frame.draws.push_back(Drawn(index, At(p[1] + o, p[2]), opacity));
        frame.draws.push_back(Drawn(index, At(p[1] - o, p[2]), opacity));
        frame.done = t.Over();
        break;
    }
    case kActionShakeX:
    case kActionShakeY:
    case kActionShakeRound:
    case kActionShakeRoundBack: {
        if (step >= ShakeSteps(type)) {
            frame.done = true;
            break;
        }
        const Point d = ShakeOffset(type, step);
        if (wholeScene) {
            frame.shiftScene = true;
            frame.shift = d;
        } else {
            const Point at = PositionOf(sprites, index);
            frame.draws.push_back(Drawn(index, {at.x + d.x, at.y + d.y}));
        }
        break;
    }
    case kActionDecayingShake:
    case kActionDecayingShake2: {
        const int steps = std::max(1, p[3]);
        const Timing t = TimingOf(p[4], p[5], now);
        // Whichever limit comes first ends the shake, so slow ticks cut steps off instead of
        // lengthening it.
        if (step >= steps || t.Over()) {
            frame.done = true;
            break;
        }
        // The drop per step is a whole number: amplitude 20 over 6 steps loses 3 each time, giving
        // 20, 17, 14, 11, 8, 5.
        const int64_t ax = p[1] - int64_t{step} * (p[1] / steps);
        const int64_t ay = p[2] - int64_t{step} * (p[2] / steps);
        // The four sign combinations in turn; the second kind starts with
        // the vertical swing.
        constexpr Point kSigns[4] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
        const Point s = kSigns[(step + (type == kActionDecayingShake2 ? 2 : 0)) % 4];
        // For the whole scene the loop starts at 1, leaving index 0 still; otherwise it runs once,
        // for the named sprite.
        for (int i = wholeScene ? 1 : index; i < (wholeScene ? sprites.Count() : index + 1); ++i) {
            if (!sprites.At(i).Shown())
                continue;
            const Point at = PositionOf(sprites, i);
            frame.draws.push_back(Drawn(i, At(at.x + s.x * ax, at.y + s.y * ay)));
        }
        break;
    }
    case kActionFadeInSteps:
        if (step >= kWipeSteps) {
            frame.done = true;
            break;
        }
        // Opacity climbs from 15 at step 0 to 255 at step 15.
        frame.draws.push_back(Drawn(index, PositionOf(sprites, index), (step + 1) * 16 - 1));
        break;
    case kActionSteppedMove: {
        const int steps = std::max(1, p[3]);
        const Timing t = TimingOf(p[4], p[5], now);
        if (step >= steps || t.Over()) {
            frame.done = true;
            break;
        }
        const Point from = PositionOf(sprites, index);
        // Counting from one makes the last step land exactly on the target: from 10 to 50 in 4
        // steps draws 20, 30, 40, 50. The start is read from the record on every tick, which works
        // because the record is not written while the move runs.
        const int64_t k = step + 1;
        frame.draws.push_back(
            Drawn(index, At(from.x + (p[1] - int64_t{from.x}) * k / steps, from.y + (p[2] - int64_t{from.y}) * k / steps)));
        break;
    }
    case kActionTimedFadeOut: {
        const Timing t = TimingOf(p[4], p[5], now);
        const Point from = PositionOf(sprites, index);
        frame.draws.push_back(Drawn(
            index, At(from.x + t.Part(p[1] - int64_t{from.x}), from.y + t.Part(p[2] - int64_t{from.y})), 255 - t.Rise()));
        frame.done = t.Over();
        break;
    }
    case kActionRunMoves:
    case kActionRunMovesIn:
    case kActionRunMovesOut: {
        const Timing t = TimingOf(p[0], p[1], now);
        const int rise = t.Rise();
        // The opacity follows the action's type and is shared by all the moves; a move's own type
        // matters only at the finish.
        const int opacity = type == kActionRunMoves ? 255 : type == kActionRunMovesIn ? rise : 255 - rise;
        for (const QueuedMove& move : moves) {
            if (!sprites.Has(move.sprite))
                continue;
            // Progress goes through the 0 to 255 scale, so a move has at most 256 positions. Over
            // 1000 pixels, half time gives 127 and an offset of 498; at the end 255 / 255 is
            // exactly the target.
            const int64_t x = move.from.x + (int64_t{move.to.x} - move.from.x) * rise / 255;
            const int64_t y = move.from.y + (int64_t{move.to.y} - move.from.y) * rise / 255;
            frame.draws.push_back(Drawn(move.sprite, At(x, y), opacity));
        }
        frame.done = t.Over();
        break;
    }
    default:
        // The eight wipe types have no case labels and are picked out here by range; a type that
        // matches nothing ends at once.
        if (type >= kActionWipeFirst && type < kActionFadeInSteps) {
            if (step >= kWipeSteps) {
                frame.done = true;
                break;
            }
            const Point at = PositionOf(sprites, index);
            frame.draws.push_back(Drawn(index, at, 255, WipeVisible(type, step, sprites.At(index), at)));
            break;
        }
        frame.done = true;
        break;
    }
    return frame;
}

void FinishSpriteEffect(const Action& action, SpriteTable& sprites, const std::vector<QueuedMove>& moves)
{
    const auto& p = action.params;
    const int32_t type = action.type;
    // Hiding clears only the name, which is what Shown tests; the pixels and the rest of the
    // record stay.
    const auto place = [&sprites](int index, int64_t x, int64_t y, bool hide) {
        if (!sprites.Has(index))
            return;
        Picture& picture = sprites.At(index);
        picture.x = static_cast<int16_t>(SpriteCoordinate(x));
        picture.y = static_cast<int16_t>(SpriteCoordinate(y));
        if (hide)
            picture.name.clear();
    };
    // Handled before the index check below, since params[0] is a duration for these types.
    if (type >= kActionRunMoves) {
        for (const QueuedMove& move : moves)
            place(move.sprite, move.to.x, move.to.y, move.type == kMoveDisappearing);
        return;
    }
    if (!sprites.Has(p[0]))
        return;
    const Point here = PositionOf(sprites, p[0]);
    switch (type) {
    // The end position comes from the parameters and not from the clock, so it is the same
    // whenever the effect is finished. Widening before the sum keeps values near the 32-bit limits
    // from overflowing; they are then held to the 16-bit range.
    case kActionSlideRight: place(p[0], int64_t{p[1]} + p[3], p[2], false); break;
    case kActionSlideRight + 1: place(p[0], int64_t{p[1]} - p[3], p[2], false); break;
    case kActionSlideRight + 2: place(p[0], p[1], int64_t{p[2]} + p[3], false); break;
    case kActionSlideRight + 3: place(p[0], p[1], int64_t{p[2]} - p[3], false); break;
    case kActionMove:
    case kActionMoveIn:
    case kActionMoveOut: place(p[0], int64_t{p[1]} + p[3], int64_t{p[2]} + p[4], Hides(type)); break;
    case kActionSteppedMove:
    case kActionTimedFadeOut: place(p[0], p[1], p[2], Hides(type)); break;
    // Ghosts, shakes, wipes and the stepped fade-in write back the position already stored, so
    // only the hiding can change the record.
    default: place(p[0], here.x, here.y, Hides(type)); break;
    }
}

} // namespace zav::scene
