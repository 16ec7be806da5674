// The selection menu's part of a saved game (SEL): the choices of an open
// menu, taken at a save and put back at a load.
#pragma once

#include "base/SlotSection.h"
#include "scene/selection/SelectionMenu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::scene {

struct SavedChoice {
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

// "SEL", the count and the choices; a value beyond 16 bits marks a damaged
// file.
void WriteChoices(ImageWriter& out, const std::vector<SavedChoice>& choices);
bool ReadChoices(ImageReader& in, std::vector<SavedChoice>& choices);

// None when no menu is open.
std::vector<SavedChoice> CaptureChoices(const SelectionMenu& selection);
void RestoreChoices(SelectionMenu& selection, const std::vector<SavedChoice>& saved);

} // namespace zav::scene
