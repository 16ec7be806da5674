// A picture of a message window — its frame, a prompt icon, a button — as
// 32-bit pixels with alpha, with its offset in the window. Pictures made of
// cells stack them vertically.
#pragma once

#include "graphics/Buffer.h"

#include <algorithm>
#include <string>

namespace zav::scene {

struct WindowPicture {
    CBuffer pixels; // empty: no picture
    int x = 0;      // offset in the window
    int y = 0;
    std::string name; // the name it was loaded from

    bool Empty() const { return pixels.IsEmpty(); }
    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    // Cells of a prompt icon: square, one per animation frame.
    int SquareCells() const { return Width() > 0 ? std::max(Height() / Width(), 1) : 1; }
    void Release()
    {
        pixels.Release();
        name.clear();
    }
};

} // namespace zav::scene
