// The check record that ends every file of the save folder written whole
// ("system.dat", "global.dat", "readal.dat"): the four bytes "ZSUM" and the
// CRC-32 of every byte before them, as a little-endian word.
//
// The record follows the file's own image, where no reader looks: the two
// lists end at their end marks and the settings at byte 1292, and what lies
// after is passed over. So readers that do not know the record read these
// files as before, and files written before the record (which never end in
// "ZSUM" and a word: they end in a mark or in zeros) still load, unchecked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

inline constexpr size_t kFileCheckSize = 8;

// The image followed by its check record.
std::vector<uint8_t> WithFileCheck(std::span<const uint8_t> image);

enum class FileCheck {
    Unchecked, // no record: a file written before it, or cut inside it
    Intact,
    Damaged, // a record whose CRC does not match the bytes before it
};

struct CheckedFile {
    FileCheck check = FileCheck::Unchecked;
    // The image without its record (the whole file when there is none).
    std::span<const uint8_t> image;
};

CheckedFile CheckFile(std::span<const uint8_t> file);

} // namespace zav::persistence
