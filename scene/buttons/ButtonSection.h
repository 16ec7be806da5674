// The system buttons' part of a saved game (BTN): picture, position,
// caption and its offset per button of the table, taken at a save and put
// back at a load, with the cancel value of rbtn (a word of BUF).
#pragma once

#include "base/SlotSection.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/pictures/PictureSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

struct SavedButton {
    std::string picture;
    int32_t x = 0, y = 0;
    std::string caption;
    int32_t captionX = 0, captionY = 0;
};

// "BTN" and the system buttons, up to "ANM". A place or caption offset
// beyond 16 bits marks a damaged file.
void WriteButtons(ImageWriter& out, const std::vector<SavedButton>& buttons);
bool ReadButtons(ImageReader& in, std::vector<SavedButton>& buttons);

// Whether the restored buttons can end a button wait, as btnenable asks
// before it begins one: a button with a picture, and in the play modes that
// ignore clicks (0 and 3) a cancel value to end it with.
bool CanEndButtonWait(const std::vector<SavedButton>& buttons, int32_t cancelValue, int32_t playMode);

std::vector<SavedButton> CaptureButtons(const ScreenButtons& buttons);
// The system buttons in table order: a button with a picture is shown in
// its normal cell, one without is hidden; a table smaller than the save's
// (a game loaded before its script made the buttons) is made anew first.
void RestoreButtons(ScreenButtons& buttons, IPictureSource& pictures, const std::vector<SavedButton>& saved,
                    int32_t cancelValue);

} // namespace zav::scene
