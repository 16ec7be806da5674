// How fast text is typed in the normal mode: the next unit is due once
// enough time passed since the last one, by the player's text speed.
#pragma once

#include <cstdint>

namespace zav::scene {

// Speeds 0 (slow), 1 (normal) and 2 (fast); speed 3 and above show the
// whole page at once and are not paced. `elapsedMs` is the time since the
// last unit was typed.
constexpr bool UnitDue(int textSpeed, uint64_t elapsedMs)
{
    switch (textSpeed) {
    case 0: return elapsedMs >= 90;
    case 1: return elapsedMs > 44;
    case 2: return elapsedMs > 15;
    default: return true;
    }
}

} // namespace zav::scene
