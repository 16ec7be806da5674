// The gallery lists written from their text form. One line a record:
// a number, white space, then the name (the rest of the line, UTF-8);
// blank lines and lines starting with '#' are skipped. In a picture list
// ("cglist%02d.dat") the number is the group: consecutive lines with one
// group number make one cell, so a group may not come back after another.
// In a scene list ("hmlist%02d.dat") the number is the scene number the
// gallery puts in `reg`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zav::tools {

enum class GalleryListKind { Pictures, Scenes };

struct GalleryListBytes {
    std::vector<uint8_t> bytes;
    // Empty when the text was good; otherwise "line N: why".
    std::string error;
    // Said on standard error without failing (entries past the tenth page).
    std::string warning;
    size_t records = 0;
    size_t entries = 0;
};

GalleryListBytes WriteGalleryList(GalleryListKind kind, std::string_view text);

} // namespace zav::tools
