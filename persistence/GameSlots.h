// Saving and loading the running game: SaveSlot and LoadSlot with their
// messages, quick save and quick load. A save captures the game, writes
// the slot and its thumbnail (staged, both or neither), then the global
// variables and read-text records; each slot is sealed with its CRC and the
// game's identity (SlotSeal.h). A load checks the seal, reads and parses
// the whole file into a staging image and checks its script position
// first; only a valid save of this game resets the scene and is applied,
// so a damaged or foreign file leaves the game as it was.
#pragma once

#include "persistence/GameIdentity.h"
#include "persistence/GlobalVariableStore.h"
#include "persistence/ReadFlagStore.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotState.h"

#include <functional>
#include <optional>

namespace zav::persistence {

class GameSlots {
public:
    GameSlots(SlotSubjects game, SaveSlots& files, GlobalVariableStore& globals, ReadFlagStore& readFlags,
              platform::IMessageSink& sink);

    // Saves the game in `slot` (0 ... 100) with the thumbnail's pixels (none
    // when empty) and the player's comment. True on success; on failure the
    // player is told and the old save stays.
    bool SaveSlot(int slot, std::span<const uint8_t> thumbnail, std::string_view comment);
    // A file of `slot` is there (whole or damaged): loading it is worth
    // asking the player about.
    bool HasSave(int slot);
    // Loads `slot` (the player has been asked when that was due). True when
    // the game was restored; a missing slot is false without a message. The
    // restored screen appears by a 500 ms cross-fade from the screen of the
    // moment, the script held; then the saved wait (a prompt, a choice) is in
    // force again.
    bool LoadSlot(int slot);
    // Whether `slot` would load: read, parsed and checked as LoadSlot does,
    // the player told why not, nothing of the game changed.
    bool CanLoad(int slot);

    // The quick save of the current screen into the quick slot; 101 on
    // success, else 0.
    int QuickSave();

    SaveSlots& Files() { return m_files; }
    // The running game the slots save and restore.
    const SlotSubjects& Subjects() const { return m_game; }
    // The game the slots are sealed with and checked against; known once
    // its START script has been read.
    void SetGame(GameIdentity game) { m_identity = game; }

private:
    // The slot's image when it can be applied; else the player has been told
    // why (nothing for a missing slot).
    std::optional<SlotImage> ReadLoadable(int slot);

    SlotSubjects m_game;
    SaveSlots& m_files;
    GlobalVariableStore& m_globals;
    ReadFlagStore& m_readFlags;
    platform::IMessageSink& m_sink;
    GameIdentity m_identity;
};

} // namespace zav::persistence
