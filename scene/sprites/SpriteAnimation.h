// The frame step of the animated pictures (formats 1, 2 and 3), run by the
// effect step of the animation tick. A group shows its frames in turn, each
// for kAnimationTicksPerFrame ticks (about 100 ms at one tick every 33 ms),
// and starts again after its last; a group that follows the voice (mode 2)
// moves only while a voice plays and rests on its first frame otherwise.
#pragma once

#include "platform/Geometry.h"
#include "scene/sprites/SpriteTable.h"

namespace zav::scene {

inline constexpr int kAnimationTicksPerFrame = 3;

// Advances every shown animated picture of the table by one tick; returns
// the screen area whose pictures now show another frame (empty when none),
// which the caller composes and presents again.
Rect AdvanceAnimations(SpriteTable& sprites, bool voicePlaying);

// One picture's step; true when it shows another frame afterwards.
bool AdvanceAnimation(Picture& picture, bool voicePlaying);

} // namespace zav::scene
