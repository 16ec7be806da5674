/*
 * Moves animated pictures on by one tick, choosing the frame from the mouth's openness or from a
 * tick counter, and tells the caller what has to be redrawn.
 */
#include "scene/sprites/SpriteAnimation.h"

namespace zav::scene {

size_t MouthFrame(uint8_t openness, size_t frames)
{
    // Dividing by 256 keeps the index in range: 255 with 4 frames gives 1020 / 256 = 3, the last
    // one.
    return frames == 0 ? 0 : static_cast<size_t>(openness) * frames / 256;
}

bool AdvanceAnimation(Picture& picture, const VoiceMouth& voice)
{
    if (!picture.Shown() || !picture.Animated() || picture.currentGroup >= picture.groups.size())
        return false;
    const AnimationGroup& group = picture.groups[picture.currentGroup];
    if (group.frames.size() <= 1)
        return false;
    // The shown frames are compared rather than the indices, so a frame repeated within a group
    // causes no redraw.
    const uint16_t before = picture.ShownFrame();
    if (group.FollowsVoice() && !voice.playing) {
        picture.currentFrame = 0;
        picture.frameTicks = 0;
    } else if (group.FollowsVoice() && voice.openness) {
        picture.currentFrame = static_cast<uint16_t>(MouthFrame(*voice.openness, group.frames.size()));
        picture.frameTicks = 0;
    } else if (++picture.frameTicks >= kAnimationTicksPerFrame) {
        picture.frameTicks = 0;
        picture.currentFrame = static_cast<uint16_t>((picture.currentFrame + 1) % group.frames.size());
    }
    return picture.ShownFrame() != before;
}

Rect AdvanceAnimations(SpriteTable& sprites, const VoiceMouth& voice)
{
    Rect changed;
    for (Picture& picture : sprites.Entries()) {
        if (AdvanceAnimation(picture, voice))
            changed = changed.Union(picture.ScreenBounds());
    }
    return changed;
}

} // namespace zav::scene
