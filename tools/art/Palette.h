// The colours the window and screen pictures share: night blue panels,
// gold and cream lines and captions, the coral and amber of the name plate.
#pragma once

#include "Canvas.h"

namespace zav::art {

inline constexpr Rgba kNight = Hex(0x141A3A);
inline constexpr Rgba kDeepNight = Hex(0x0C1030);
inline constexpr Rgba kGold = Hex(0xE9C98A);
inline constexpr Rgba kDarkGold = Hex(0xB8965A);
inline constexpr Rgba kCream = Hex(0xF6E8CA);
inline constexpr Rgba kCoral = Hex(0xB8524A);
inline constexpr Rgba kAmber = Hex(0xCC7E3C);

} // namespace zav::art
