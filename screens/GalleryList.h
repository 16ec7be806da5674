// The list files of the two galleries. A picture list ("cglist%02d.dat")
// holds 48-byte records (name, flag, group number, two unused words) and
// ends in two words: the record count and the entry count; an entry is one
// run of equal group numbers. A scene list ("hmlist%02d.dat") holds records
// with the scene number in their last word and ends in the scene count.
// Every count is bounded by what the file really holds and every name by
// its 32-byte field, so a damaged list shows its good entries and says
// what was wrong.
#pragma once

#include "script/SymbolList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zav::screens {

inline constexpr size_t kGalleryRecordBytes = 48;
inline constexpr size_t kGalleryNameBytes = 32;

struct GalleryRecord {
    // CP932, at most 32 bytes, cut on a character boundary.
    std::string name;
    // Picture lists: the group number; scene lists: the scene number.
    int32_t number = 0;
};

// One cell of the picture gallery: `count` consecutive records from `first`.
struct PictureEntry {
    size_t first = 0;
    size_t count = 0;
};

struct PictureList {
    std::vector<GalleryRecord> records;
    std::vector<PictureEntry> entries;
    // Empty when the file was whole; otherwise what was cut short (ASCII).
    std::string fault;
};

struct SceneList {
    std::vector<GalleryRecord> scenes;
    std::string fault;
};

PictureList DecodePictureList(std::span<const uint8_t> file);
SceneList DecodeSceneList(std::span<const uint8_t> file);

// The names of the global variables, folded for the unlock test: ASCII
// letters compare without case, the bytes of double-byte characters as
// they are.
class UnlockNames {
public:
    UnlockNames() = default;
    explicit UnlockNames(const script::SymbolList& globals);
    bool Unlocks(std::string_view recordName) const;

private:
    std::unordered_set<std::string> m_folded;
};

} // namespace zav::screens
