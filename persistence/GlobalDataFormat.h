// The image of "global.dat": one record per global variable, closed by the
// four bytes "RF\0\0". A record is the name field of 4*floor((n+5)/4) bytes
// (every name byte and its zero stored as (byte - K) mod 256, then zeros),
// the type character as a word, and the value: an integer or real word, or a
// padded string; other kinds carry no value and are not read back.
#pragma once

#include "script/SymbolList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

// The name shift K. A value below 0x20 keeps every encoded name byte of a
// printable name nonzero, so no record can start with the four bytes of the
// end tag.
inline constexpr uint8_t kGlobalNameShift = 0x1F;

std::vector<uint8_t> EncodeGlobalData(const script::SymbolList& globals);

// Appends the variables of an image to `globals`. Returns false when the
// image is damaged (a record cut short, a name over 242 bytes or without its
// zero, no end tag); the records before the damage are kept.
[[nodiscard]] bool DecodeGlobalData(std::span<const uint8_t> image, script::SymbolList& globals);

} // namespace zav::persistence
