// The picture table's part of a saved game (SPR): one 16-word record per
// slot, the background slot first, taken at a save and loaded again at a
// load. The table's colour filter mode (a word of the slot's fixed block)
// and its fill colour (a word of BUF) come back with it.
#pragma once

#include "base/SlotSection.h"
#include "scene/pictures/PictureLoader.h"
#include "scene/sprites/SpriteTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

struct SavedSprite {
    std::string name;
    int32_t x = 0, y = 0;
    int32_t lastCell = 0;
    int32_t cell = 0;
    int32_t kind = 0;     // ch form 4
    int32_t drawMode = 0; // ch form 5
    int32_t anchor = 0;   // ch form 6
    uint16_t animation = 0;
};

// "SPR" and the records up to "BUF". A place, cell, kind, drawing mode or
// anchor that the picture commands could not have set marks a damaged file.
void WriteSprites(ImageWriter& out, const std::vector<SavedSprite>& sprites);
bool ReadSprites(ImageReader& in, std::vector<SavedSprite>& sprites);

std::vector<SavedSprite> CaptureSprites(const SpriteTable& sprites);
// Each slot's picture loaded again by name (a slot whose picture is missing
// is left empty), with its position, cells (no more than the picture has
// rows) and drawing forms; a table smaller than the save's is made anew first. The
// colour filter mode is set before, so the pictures load through the
// filter of the save.
void RestoreSprites(SpriteTable& sprites, PictureLoader& pictures, const std::vector<SavedSprite>& saved,
                    int32_t colourFilterMode, uint32_t fill);

} // namespace zav::scene
