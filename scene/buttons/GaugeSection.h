// The gauges' part of a saved game: the animation tag (ANM: animations are
// not saved) and the gauges (GG), one 10-word record per gauge to the end
// of the file.
#pragma once

#include "base/SlotSection.h"
#include "scene/buttons/ScreenButtons.h"

#include <cstdint>
#include <vector>

namespace zav::scene {

struct SavedGauge {
    uint32_t colour = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t form3 = 0;
    int32_t visible = 0;
    int32_t direction = 0;
    int32_t maximum = 0;
    int32_t value = 0;
};

// "ANM", "GG" and the gauge records to the end of the file. A field that gg
// could not have set marks a damaged file.
void WriteGauges(ImageWriter& out, const std::vector<SavedGauge>& gauges);
bool ReadGauges(ImageReader& in, std::vector<SavedGauge>& gauges);

std::vector<SavedGauge> CaptureGauges(const ScreenButtons& buttons);
// A table smaller than the save's is made anew first.
void RestoreGauges(ScreenButtons& buttons, const std::vector<SavedGauge>& saved);

} // namespace zav::scene
