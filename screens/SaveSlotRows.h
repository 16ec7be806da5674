// What the save and load screen shows of one slot: its caption (number and
// last-write date in local time), the memo and the comment of its header,
// its thumbnail, and whether it holds a save. Only the first 112 bytes of
// the header are looked at, each text bounded by its field, so a damaged
// file shows as damaged and never reads past its end.
#pragma once

#include "persistence/SaveSlots.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zav::screens {

// The texts a comment may hold: 31 bytes, cut on a character boundary.
inline constexpr size_t kCommentBytes = 31;

struct SaveSlotRow {
    // "No.%02d YYYY/MM/DD HH:MM" (CP932), the date "----/--/-- --:--" when
    // there is no file.
    std::string caption;
    std::string memo;
    std::string comment;
    // The file is there: the caption carries its date.
    bool dated = false;
    // The file marks a whole header: it can be loaded or overwritten.
    bool hasData = false;
    // The file is there but its header is cut short or not a save's.
    bool damaged = false;
    // The slot's 560x315 thumbnail when it is whole and belongs to the save.
    std::optional<std::vector<uint8_t>> thumbnail;
};

// The caption's number: "No.01" ... "No.99" for slots 0-98, "No.00" for 99,
// "QSave:" for the quick slot.
std::string SlotNumberText(int slot);

// The row of `slot` as its files are now.
SaveSlotRow ReadSaveSlotRow(persistence::SaveSlots& files, int slot);

// The numbered slot (0-99) written last (ties: the lowest), or nullopt when
// none has a file.
std::optional<int> NewestNumberedSlot(const persistence::SaveSlots& files);

// The text shown as the comment of a damaged row (CP932).
std::string DamagedRowText();

} // namespace zav::screens
