#include "persistence/SaveSlots.h"

#include "base/ImageReader.h"
#include "graphics/Blit.h"
#include "persistence/PersistentFile.h"
#include "platform/FileLock.h"
#include "platform/Files.h"

#include <cstdio>

namespace zav::persistence {

namespace {

// The save file's word that records its thumbnail's hash.
constexpr size_t kThumbnailHashOffset = 4;
// Beside a slot's file: the new file before it is committed, and the old
// file set aside until the new pair is in place.
constexpr char kStaged[] = ".new";
constexpr char kAside[] = ".old";
// Far above the largest save a game makes (its texts and tables are
// bounded, its variables hold the rest), so that a file past it is not
// taken for one and never read whole.
constexpr uint64_t kSaveFileMax = 64u << 20;

bool TooLarge(const std::string& savePath)
{
    return platform::FileSize(savePath).value_or(0) > kSaveFileMax;
}

std::optional<std::vector<uint8_t>> ReadSave(const std::string& savePath)
{
    return TooLarge(savePath) ? std::nullopt : platform::ReadFile(savePath);
}

int FileNumber(int slot)
{
    if (slot == 99)
        return 0;
    if (slot == kQuickSlot)
        return 101;
    return slot + 1;
}

std::string Numbered(int slot, const char* suffix)
{
    char name[32];
    // The 02 sets only a minimum width: slot 0 gives file01, slot 99 file00 and slot 100 file101.
    std::snprintf(name, sizeof name, "file%02d%s", FileNumber(slot), suffix);
    return name;
}

uint32_t RecordedHash(std::span<const uint8_t> save)
{
    ImageReader in(save);
    // A save shorter than 8 bytes holds no hash word and counts as having none recorded.
    if (!in.Skip(kThumbnailHashOffset) || !in.Has(4))
        return 0;
    return in.Word();
}

// A staged or set-aside file: the commit never makes one a link, so a link
// found at such a name is no file of a save.
bool OwnFile(const std::string& path)
{
    return !TooLarge(path) && platform::ReadFile(path, platform::Links::Refuse).has_value();
}

// The staged or set-aside thumbnail is whole and is the one the save file
// records.
bool ThumbnailBelongs(const std::string& thumbPath, const std::string& savePath)
{
    // A file of another size is not read at all.
    if (platform::FileSize(thumbPath) != kThumbnailBytes)
        return false;
    const std::optional<std::vector<uint8_t>> pixels = platform::ReadFile(thumbPath, platform::Links::Refuse);
    if (!pixels || pixels->size() != kThumbnailBytes)
        return false;
    const std::optional<std::vector<uint8_t>> save = ReadSave(savePath);
    return save && RecordedHash(*save) == ThumbnailHash(*pixels);
}

void Remove(const std::string& path)
{
    (void)platform::RemoveFile(path);
}

} // namespace

std::string SlotFileName(int slot)
{
    return Numbered(slot, ".dat");
}

std::string ThumbnailFileName(int slot)
{
    return Numbered(slot, "c.dat");
}

uint32_t ThumbnailHash(std::span<const uint8_t> pixels)
{
    uint32_t hash = 2166136261u;
    for (const uint8_t b : pixels)
        hash = (hash ^ b) * 16777619u;
    return hash == 0 ? 1 : hash;
}

std::vector<uint8_t> MakeThumbnail(const CBuffer& screen)
{
    CBuffer capture;
    // An empty result is what Write takes as no thumbnail, so the save can still go ahead.
    if (capture.CreateBuffer(kThumbnailWidth, kThumbnailHeight) != 0 || screen.IsEmpty())
        return {};
    ScaleBlitBox(capture, Rect::FromSize(0, 0, kThumbnailWidth, kThumbnailHeight), screen,
                 Rect::FromSize(0, 0, screen.Width(), screen.Height()), true);
    std::vector<uint8_t> pixels;
    pixels.reserve(kThumbnailBytes);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        const uint8_t* row = capture.Row(y);
        // Each row adds 560 * 4 = 2240 bytes; 315 rows make the 705600 of kThumbnailBytes.
        pixels.insert(pixels.end(), row, row + size_t{kThumbnailWidth} * 4);
    }
    return pixels;
}

std::string SaveSlots::PathOf(const std::string& name) const
{
    return platform::JoinPath(m_folder, name);
}

bool SaveSlots::Write(int slot, std::span<const uint8_t> save, std::span<const uint8_t> thumbnail)
{
    const std::string savePath = PathOf(SlotFileName(slot));
    const std::string thumbPath = PathOf(ThumbnailFileName(slot));
    // A commit cut short by a crash is finished or undone first: its staged
    // and set-aside files are about to be written over.
    Recover(slot);
    const platform::FileLockScope lock(WriteLockPath(m_folder));
    if (!lock.Held())
        return false;
    // Both staged files are on the disk before the rename that commits the
    // save, so neither a crash nor a power loss can commit missing bytes. A
    // staging file cut short is never renamed: Recover drops it.
    const bool staged = (thumbnail.empty() || platform::WriteFlushed(thumbPath + kStaged, thumbnail.data(),
                                                                     thumbnail.size()).ok) &&
                        platform::WriteFlushed(savePath + kStaged, save.data(), save.size()).ok;
    if (!staged) {
        Remove(savePath + kStaged);
        Remove(thumbPath + kStaged);
        return false;
    }
    return Commit(slot, !thumbnail.empty());
}

bool SaveSlots::Commit(int slot, bool withThumbnail)
{
    const std::string savePath = PathOf(SlotFileName(slot));
    const std::string thumbPath = PathOf(ThumbnailFileName(slot));
    const bool hadSave = platform::FileExists(savePath);
    const bool hadThumbnail = platform::FileExists(thumbPath);
    bool saveAside = false;
    bool thumbnailAside = false;
    bool saveCommitted = false;
    // Puts the old pair back as it was and drops what was staged. When the
    // old save cannot come back, the staged thumbnail stays for the next
    // Recover, which then finishes the commit or undoes it.
    const auto rollBack = [&] {
        Remove(savePath + kStaged);
        if (saveAside && !platform::RenameFile(savePath + kAside, savePath).ok)
            return false;
        if (saveCommitted && !hadSave)
            Remove(savePath);
        if (thumbnailAside)
            (void)platform::RenameFile(thumbPath + kAside, thumbPath);
        Remove(thumbPath + kStaged);
        return false;
    };
    // The old pair is set aside, not removed, until the new pair is in
    // place: a failure at any later step brings it back.
    if (hadSave && !(saveAside = platform::RenameFile(savePath, savePath + kAside).ok))
        return rollBack();
    if (hadThumbnail && !(thumbnailAside = platform::RenameFile(thumbPath, thumbPath + kAside).ok))
        return rollBack();
    if (!(saveCommitted = platform::RenameFile(savePath + kStaged, savePath).ok))
        return rollBack();
    // A save without a thumbnail keeps none: the old one showed the save
    // this one replaces.
    if (withThumbnail && !platform::RenameFile(thumbPath + kStaged, thumbPath).ok)
        return rollBack();
    Remove(savePath + kAside);
    Remove(thumbPath + kAside);
    // One flush of the folder makes the renames last.
    return platform::SyncFolder(m_folder).ok;
}

void SaveSlots::Recover(int slot)
{
    const std::string savePath = PathOf(SlotFileName(slot));
    const std::string thumbPath = PathOf(ThumbnailFileName(slot));
    // Anything at a staging or set-aside name counts, a link as well:
    // staging creates its files afresh and fails while the name is taken.
    const bool left = platform::EntryExists(savePath + kStaged) || platform::EntryExists(thumbPath + kStaged) ||
                      platform::EntryExists(savePath + kAside) || platform::EntryExists(thumbPath + kAside);
    if (!left)
        return;
    const platform::FileLockScope lock(WriteLockPath(m_folder));
    if (!lock.Held())
        return;
    // A save file staged but not committed is the save that did not happen.
    Remove(savePath + kStaged);
    // A committed save's staged thumbnail is put in place; any other staged
    // thumbnail belongs to a save that did not happen.
    const bool complete = !ThumbnailBelongs(thumbPath + kStaged, savePath) ||
                          platform::MoveFile(thumbPath + kStaged, thumbPath).ok;
    Remove(thumbPath + kStaged);
    // The old save set aside comes back unless the new pair is whole. A
    // committed save with none set aside stays, even without its thumbnail:
    // no save is removed here. What cannot be put back is tried again the
    // next time.
    if (OwnFile(savePath + kAside) && (!complete || !platform::FileExists(savePath)) &&
        !platform::MoveFile(savePath + kAside, savePath).ok)
        return;
    if (ThumbnailBelongs(thumbPath + kAside, savePath) && !ThumbnailBelongs(thumbPath, savePath) &&
        !platform::MoveFile(thumbPath + kAside, thumbPath).ok)
        return;
    Remove(savePath + kAside);
    Remove(thumbPath + kAside);
}

SaveSlots::ReadResult SaveSlots::Read(int slot)
{
    Recover(slot);
    const std::string path = PathOf(SlotFileName(slot));
    if (!platform::FileExists(path))
        return {};
    if (TooLarge(path))
        return {ReadStatus::TooLarge, {}};
    std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(path);
    if (!bytes)
        return {ReadStatus::Failed, {}};
    return {ReadStatus::Read, std::move(*bytes)};
}

std::optional<std::vector<uint8_t>> SaveSlots::Thumbnail(int slot)
{
    Recover(slot);
    const std::string thumbPath = PathOf(ThumbnailFileName(slot));
    // Any other size would overrun the capture or show stale pixels; a file
    // of another size is not read at all.
    if (platform::FileSize(thumbPath) != kThumbnailBytes)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> pixels = platform::ReadFile(thumbPath);
    if (!pixels || pixels->size() != kThumbnailBytes)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> save = ReadSave(PathOf(SlotFileName(slot)));
    const uint32_t recorded = save ? RecordedHash(*save) : 0;
    if (recorded != 0 && recorded != ThumbnailHash(*pixels))
        return std::nullopt;
    return pixels;
}

std::vector<int> SaveSlots::Saved() const
{
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // A staged save under its ".new" name is not counted, as no recovery runs here.
        if (platform::FileExists(PathOf(SlotFileName(slot))))
            slots.push_back(slot);
    }
    return slots;
}

int SaveSlots::Newest() const
{
    int newest = -1;
    int64_t newestTime = 0;
    for (const int slot : Saved()) {
        const int64_t time = platform::ModificationTimeNs(PathOf(SlotFileName(slot))).value_or(0);
        // The first slot is taken whatever its time, even the 0 that stands for an unknown one.
        // Later ones must be strictly newer, so times 5, 9, 9 in slots 0, 1, 2 give slot 1.
        if (newest < 0 || time > newestTime) {
            newest = slot;
            newestTime = time;
        }
    }
    return newest;
}

} // namespace zav::persistence
