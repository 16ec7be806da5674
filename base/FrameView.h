// A read-only view of 32-bit pixels, blue, green, red, alpha, top-down: what
// the compositor hands the window and what the runner's state reporters show.
#pragma once

#include <cstdint>

namespace zav {

struct FrameView {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // in pixels
};

} // namespace zav
