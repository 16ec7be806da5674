// The image of "readal.dat": one record per read-text key, closed by one
// zero word. A record is the key "file,label,block" as a padded string, the
// type '%' as a word and the highest line read under the key.
#pragma once

#include "script/SymbolList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

std::vector<uint8_t> EncodeReadFlags(const script::SymbolList& records);

// Appends an integer entry per record of an image to `records`; an empty
// image holds none. Returns false when the image is damaged (a record cut
// short, a key over 242 bytes, no closing zero word); the records before
// the damage are kept.
[[nodiscard]] bool DecodeReadFlags(std::span<const uint8_t> image, script::SymbolList& records);

} // namespace zav::persistence
