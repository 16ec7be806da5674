// The slot files of the save folder: 99 numbered slots, the extra slot and
// the quick-save slot, each a save file and a raw 560x315 thumbnail.
//
// A save is staged and committed so that a failure, a crash or a power loss
// at any moment leaves the old save or the new one, each with its own
// thumbnail: both files are written beside their targets as "NAME.new"
// (created afresh, never over a leftover nor through a link) and flushed to
// the disk; the old pair is set aside as "NAME.old"; the save file
// is renamed into place (the commit), the thumbnail after it; then the old
// pair is removed and the folder is flushed once. A rename that fails puts
// the old pair back. The save's header records the thumbnail's hash, so
// after a crash between the two renames the staged thumbnail is recognised
// and put in place, or, when it cannot be, the old pair comes back; a
// staging file cut short is thrown away. That happens the next time the
// slot is touched.
#pragma once

#include "graphics/Buffer.h"
#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zav::persistence {

inline constexpr int kSlotCount = 101;
inline constexpr int kQuickSlot = 100;
inline constexpr int kThumbnailWidth = 560;
inline constexpr int kThumbnailHeight = 315;
inline constexpr size_t kThumbnailBytes = size_t{kThumbnailWidth} * kThumbnailHeight * 4;

// "file01.dat" ... "file99.dat" for slots 0-98, "file00.dat" for 99,
// "file101.dat" for the quick slot; the thumbnails end in "c.dat".
std::string SlotFileName(int slot);
std::string ThumbnailFileName(int slot);

// FNV-1a over the thumbnail's bytes; never 0 (0 means "none recorded").
uint32_t ThumbnailHash(std::span<const uint8_t> pixels);

// The game screen scaled into a new 560x315 capture (the exact box
// reduction when the screen is 2 or 4 times that size, else the general
// scaling copy); its rows as the thumbnail file holds them.
std::vector<uint8_t> MakeThumbnail(const CBuffer& screen);

class SaveSlots {
public:
    explicit SaveSlots(std::string folder) : m_folder(std::move(folder)) {}

    // Stages and commits the save image and its thumbnail (none when
    // empty, and then the old thumbnail goes) under the folder's write lock.
    // True once both are committed and on the disk. False when they did not
    // commit, and then the old save and thumbnail stay as they were and no
    // staging file is left, or when the last flush of the folder failed,
    // and then the new pair is in place but might not outlast a power loss.
    [[nodiscard]] bool Write(int slot, std::span<const uint8_t> save, std::span<const uint8_t> thumbnail);

    // TooLarge: a file far larger than any save, not read.
    enum class ReadStatus { Missing, Failed, TooLarge, Read };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::vector<uint8_t> bytes;
    };
    // Finishes or drops an interrupted save of the slot, then reads it.
    ReadResult Read(int slot);
    // The slot's thumbnail when it is whole and belongs to the save.
    std::optional<std::vector<uint8_t>> Thumbnail(int slot);

    // The slots that have a save file, in index order.
    std::vector<int> Saved() const;
    // The slot saved last, or -1.
    int Newest() const;

    std::string PathOf(const std::string& name) const;

private:
    // Sets the old pair aside, renames the staged pair into place and drops
    // the old pair; any failure puts the old pair back.
    bool Commit(int slot, bool withThumbnail);
    void Recover(int slot);

    std::string m_folder;
};

} // namespace zav::persistence
