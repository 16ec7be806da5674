// Which game a slot was saved by, so that a slot of another game is refused
// instead of being loaded into this one with that game's text and variables.
//
// Two 16-bit hashes, each never 0: the name of the game's folder (its last
// component, not its path) and the names of the START script's labels in
// order. A slot is this game's when either half matches. Moving the game,
// reinstalling it or renaming its folder changes the first half only;
// editing the START script (a patch, an author at work) leaves its labels,
// and even a new label changes the second half only: a game keeps its saves
// through either. Another game differs in both.
#pragma once

#include "script/LineTable.h"

#include <cstdint>
#include <string_view>

namespace zav::persistence {

struct GameIdentity {
    uint16_t folder = 1;
    uint16_t start = 1;

    // The word a slot holds: the folder half low, the START half high.
    uint32_t Word() const { return folder | uint32_t{start} << 16; }
    static GameIdentity FromWord(uint32_t word)
    {
        return {static_cast<uint16_t>(word & 0xFFFF), static_cast<uint16_t>(word >> 16)};
    }
    bool SameGame(const GameIdentity& other) const { return folder == other.folder || start == other.start; }
};

// `folderName` is the last component of the game folder's path (CP932 or
// UTF-8 bytes, as the file system names it).
GameIdentity IdentifyGame(std::string_view folderName, const script::LabelIndex& startLabels);

} // namespace zav::persistence
