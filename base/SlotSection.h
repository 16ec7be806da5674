// What the sections of a saved game share. Each subsystem with state in a
// slot keeps its section beside that state: the section's records as plain
// values, their writer and their reader (through the bounds-checked image
// reader), taking the state and putting it back. The slot's layout and the
// order of its sections stay with the slot format.
//
// A reader stops at the first thing that is not as the format lays it out
// and returns false; nothing is read outside the image.
#pragma once

#include "base/ImageReader.h"
#include "base/ImageWriter.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zav {

// The 32-byte name field, at most 31 bytes and always zero-terminated.
inline constexpr size_t kNameField = 32;
// The most records a table section is read with: more than any table the
// scene makes (the load then compares with the real tables).
inline constexpr size_t kMaxTableRecords = 256;

// Reads the tag `tag`; false (and nothing read) when the next word is not it.
bool ReadTag(ImageReader& in, std::string_view tag);

// A restored field must hold a value its command can leave there: one
// outside marks a damaged file, never a game to draw.
inline bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// Positions and sizes the commands keep in 16 bits.
inline bool AllShort(std::initializer_list<int32_t> values)
{
    for (const int32_t v : values) {
        if (!InRange(v, INT16_MIN, INT16_MAX))
            return false;
    }
    return true;
}

} // namespace zav
