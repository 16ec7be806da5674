// The continuous effects' part of a saved game (BUF): the raster wave, the
// falling particles and the filter overlay, taken at a save and started
// again at a load as their commands start them.
#pragma once

#include "base/SlotSection.h"
#include "scene/effects/ContinuousEffects.h"
#include "scene/pictures/PictureLoader.h"

#include <cstdint>
#include <string>

namespace zav::scene {

// The 18 words of BUF. Three of them belong to other owners and are taken
// and put back by the slot: the fill colour (the picture table's), the
// read-text flag (the interpreter's) and the return button (the system
// buttons').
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

// "BUF" and its words. A state word outside the states its effect has
// marks a damaged file; the fall's kind is taken as the load clamps it.
void WriteEffects(ImageWriter& out, const SavedEffects& effects);
bool ReadEffects(ImageReader& in, SavedEffects& effects);

// The wave, the fall and the filter; the other owners' words at their
// defaults.
SavedEffects CaptureEffects(const ContinuousEffects& effects);
// The wave comes back in its state and variant (growing again from rest);
// a running fall starts afresh with its kind at full opacity and a fading
// one ends; a filter that was on loads its picture again and fades in, one
// that was fading ends, each moving by `filterVelocity` per tick. A filter
// whose picture is missing runs undrawn, as the command runs it.
void RestoreEffects(ContinuousEffects& effects, PictureLoader& pictures, const SavedEffects& saved,
                    Point filterVelocity);

} // namespace zav::scene
