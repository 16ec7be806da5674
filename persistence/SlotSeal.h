// The seal of a slot file: two words of its header that the format leaves
// zero. The word at offset 8 holds the CRC-32 of the whole file with that
// word taken as zero, the word at 12 the identity of the game that saved it
// (GameIdentity.h). Readers that do not know the seal pass over both words,
// so a sealed slot loads in them; a slot with both words zero was written
// before the seal and loads unchecked.
//
// The CRC finds every single changed byte; it guards against damage, not
// against an edit that recomputes it.
#pragma once

#include "persistence/GameIdentity.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zav::persistence {

// Fills in the seal of an encoded slot (whose seal words are zero).
void SealSlot(std::vector<uint8_t>& bytes, GameIdentity game);

enum class SlotSeal {
    Unsealed, // written before the seal
    Intact,
    Damaged,  // the CRC does not match, or a CRC without an identity
    Foreign,  // whole, but saved by another game
};

SlotSeal CheckSlotSeal(std::span<const uint8_t> bytes, GameIdentity game);

} // namespace zav::persistence
