// A slot's bytes and its thumbnail as a save of the script START writes
// them, told apart by its memo or comment and the thumbnail's one shade:
// what the tests of committing slot files write and expect to read back.
#pragma once

#include "persistence/SlotFormat.h"
#include "persistence/SaveSlots.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zav::test {

struct EncodedSave {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> thumbnail;
};

inline EncodedSave MakeEncodedSave(const std::string& memo, const std::string& comment, uint8_t shade)
{
    EncodedSave save;
    save.thumbnail.assign(persistence::kThumbnailBytes, shade);
    persistence::SlotImage image;
    image.header.file = "START";
    image.header.memo = memo;
    image.header.comment = comment;
    image.header.thumbnailHash = persistence::ThumbnailHash(save.thumbnail);
    persistence::SavedVariable reg;
    reg.name = "reg";
    image.variables.push_back(reg);
    save.bytes = persistence::EncodeSlot(image);
    return save;
}

} // namespace zav::test
