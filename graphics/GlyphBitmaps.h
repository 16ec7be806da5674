// The picture glyphs the text can show in place of a character: FONT00 a
// heart and FONT01 a musical note, 88x88 grey levels (0 background, 255
// full ink), drawn by code at first use so that the art is our own and
// needs no file beside the executable.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zav {

struct GreyBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height, rows top-down
};

inline constexpr int kGlyphBitmapSide = 88;

// The bitmap resource `name` ("FONT00", "FONT01"); null for any other name.
const GreyBitmap* FindBitmapResource(std::string_view name);

} // namespace zav
