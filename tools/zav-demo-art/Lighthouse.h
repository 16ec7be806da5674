// The lighthouse of the story, drawn at any size: the white tower with its
// gallery, lantern room and dome, and the light it sends out at night.
#pragma once

#include "Scenery.h"

namespace zav::demoart {

using namespace zav::art;

// Draws the tower standing on `base` (the middle of its foot). `detailed`
// adds the door and windows; `lit` fills the lantern room and the windows
// with light. Returns the middle of the lantern room.
Point Tower(Canvas& canvas, Point base, float height, float footHalf, float topHalf, bool detailed, bool lit = true);

// The lamp's glow and its two beams; `scale` sizes the glow.
void LighthouseLight(Canvas& canvas, Point lamp, float scale, float beamLength);

} // namespace zav::demoart
