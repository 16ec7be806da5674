// What the save and load screen needs of the running game: the save
// folder's slot files, the memo the script set, the save itself, and the
// load, which the engine carries out once the screen has closed.
#pragma once

#include "persistence/SaveSlots.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zav::screens {

class ISaveHost {
public:
    virtual ~ISaveHost() = default;
    virtual persistence::SaveSlots& SlotFiles() = 0;
    // The memo of the game (CP932): a save without its own comment takes it.
    virtual std::string CurrentMemo() = 0;
    // Saves the game as it was when the screen opened in `slot` with the
    // thumbnail's pixels and the comment; false once the player has been
    // told why it failed.
    virtual bool Save(int slot, std::span<const uint8_t> thumbnail, std::string_view comment) = 0;
    // Checks that `slot` can be loaded (else the player is told why and the
    // answer is false) and asks for its load, carried out once the screen
    // has closed: the restored game fades in from the screen's last picture.
    virtual bool RequestLoad(int slot) = 0;
};

} // namespace zav::screens
