// The frame step of the animated pictures (formats 1, 2 and 3), run by the
// effect step of the animation tick. A group shows its frames in turn, each
// for kAnimationTicksPerFrame ticks (about 100 ms at one tick every 33 ms),
// and starts again after its last; a group that follows the voice (mode 2)
// moves only while a voice plays and rests on its first frame otherwise.
// Such a group's frames are its mouth from closed (first) to wide open
// (last): while a voice with a lip-sync companion plays, the frame shown is
// the one of the mouth's openness now; without a companion they play in
// turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/Geometry.h"
#include "scene/sprites/SpriteTable.h"

namespace zav::scene {

inline constexpr int kAnimationTicksPerFrame = 3;

// The voice as the animation sees it.
struct VoiceMouth {
    VoiceMouth(bool voicePlaying, std::optional<uint8_t> mouthOpenness = std::nullopt)
        : playing(voicePlaying), openness(mouthOpenness)
    {
    }
    bool playing = false;
    // 0 closed ... 255 wide open, from the voice's lip-sync companion.
    std::optional<uint8_t> openness;
};

// The frame (index within a group of `frames`) of a mouth this far open.
size_t MouthFrame(uint8_t openness, size_t frames);

// Advances every shown animated picture of the table by one tick; returns
// the screen area whose pictures now show another frame (empty when none),
// which the caller composes and presents again.
Rect AdvanceAnimations(SpriteTable& sprites, const VoiceMouth& voice);

// One picture's step; true when it shows another frame afterwards.
bool AdvanceAnimation(Picture& picture, const VoiceMouth& voice);

} // namespace zav::scene
