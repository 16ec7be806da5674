// The continuous effects' part of a saved game (BUF): the raster wave, the
// falling particles and the filter overlay, with the overlay's movement in
// the slot's fixed block, taken at a save and started again at a load as
// their commands start them.
#pragma once

#include "base/SlotSection.h"
#include "scene/effects/ContinuousEffects.h"
#include "scene/pictures/PictureLoader.h"

#include <cstdint>
#include <string>

namespace zav::scene {

// The 18 words of BUF. Three of them belong to other owners, who take them
// and put them back with their own sections: the fill colour (the picture
// table's), the read-text flag (the interpreter's) and the return button
// (the system buttons').
struct SavedEffects {
    int32_t rasterMode = 0;      // the wave's state: 0 off, 1 starting, 2 running, 3 stopping
    int32_t rasterParameter = 0; // its variant, 0 ... 2
    uint32_t fill = 0;
    int32_t readTextFlag = 1;
    int32_t returnButton = -1; // the cancel value of rbtn
    int32_t fallState = 0, fallKind = 0; // 0 off, 1 running, 2 fading out; 0 petals, 1 rain, 2 snow
    int32_t filterState = 0;             // 0 off, 1 on, 2 fading out
    std::string filterName;
    int32_t filterX = 0, filterY = 0;
};

// The filter overlay's movement per tick, in the fixed block's reserved
// word (0 in other writers' files): x in the low 16 bits and y in the high.
struct SavedFilterVelocity {
    int16_t x = 0, y = 0;
};

// "BUF" and its words. A state or variant outside those its effect has, a
// fill colour beyond 24 bits or a read-text flag other than 0 or 1 marks a
// damaged file; the fall's kind is taken as the load clamps it.
void WriteEffects(ImageWriter& out, const SavedEffects& effects);
bool ReadEffects(ImageReader& in, SavedEffects& effects);

// The wave, the fall and the filter into `saved`; the other owners' words
// are left as they are.
void CaptureEffects(const ContinuousEffects& effects, SavedEffects& saved);
// The movement, each axis clamped to 16 bits.
SavedFilterVelocity CaptureFilterVelocity(const ContinuousEffects& effects);
// The wave comes back in its state and variant (growing again from rest);
// a running fall starts afresh with its kind at full opacity and a fading
// one ends; a filter that was on loads its picture again and fades in, one
// that was fading ends, each moving by `filterVelocity` per tick. A filter
// whose picture is missing runs undrawn, as the command runs it.
void RestoreEffects(ContinuousEffects& effects, PictureLoader& pictures, const SavedEffects& saved,
                    SavedFilterVelocity filterVelocity);

} // namespace zav::scene
