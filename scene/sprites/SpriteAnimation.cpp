/*
 * Steps picture animations by one tick and joins the screen bounds of those whose visible frame
 * changed into one rectangle.
 */
#include "scene/sprites/SpriteAnimation.h"

namespace zav::scene {

bool AdvanceAnimation(Picture& picture, bool voicePlaying)
{
    if (!picture.Shown() || !picture.Animated() || picture.currentGroup >= picture.groups.size())
        return false;
    const AnimationGroup& group = picture.groups[picture.currentGroup];
    if (group.frames.size() <= 1)
        return false;
    // Shown frames are compared, not positions, so a group that lists the same frame twice in a
    // row causes no redraw.
    const uint16_t before = picture.ShownFrame();
    if (group.FollowsVoice() && !voicePlaying) {
        picture.currentFrame = 0;
        picture.frameTicks = 0;
    } else if (++picture.frameTicks >= kAnimationTicksPerFrame) {
        picture.frameTicks = 0;
        // With four frames, position 3 goes to (3 + 1) % 4 = 0.
        picture.currentFrame = static_cast<uint16_t>((picture.currentFrame + 1) % group.frames.size());
    }
    return picture.ShownFrame() != before;
}

Rect AdvanceAnimations(SpriteTable& sprites, bool voicePlaying)
{
    Rect changed;
    for (Picture& picture : sprites.Entries()) {
        if (AdvanceAnimation(picture, voicePlaying))
            changed = changed.Union(picture.ScreenBounds());
    }
    return changed;
}

} // namespace zav::scene
