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
    std::snprintf(name, sizeof name, "file%02d%s", FileNumber(slot), suffix);
    return name;
}

uint32_t RecordedHash(std::span<const uint8_t> save)
{
    ImageReader in(save);
    if (!in.Skip(kThumbnailHashOffset) || !in.Has(4))
        return 0;
    return in.Word();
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
    if (capture.CreateBuffer(kThumbnailWidth, kThumbnailHeight) != 0 || screen.IsEmpty())
        return {};
    ScaleBlitBox(capture, Rect::FromSize(0, 0, kThumbnailWidth, kThumbnailHeight), screen,
                 Rect::FromSize(0, 0, screen.Width(), screen.Height()), true);
    std::vector<uint8_t> pixels;
    pixels.reserve(kThumbnailBytes);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        const uint8_t* row = capture.Row(y);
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
    // A commit cut short by a crash is finished first: its staged thumbnail
    // is about to be written over.
    Recover(slot);
    const platform::FileLockScope lock(WriteLockPath(m_folder));
    if (!lock.Held())
        return false;
    // Both staged files are on the disk before the rename that commits the
    // save, so neither a crash nor a power loss can commit missing bytes. A
    // staging file cut short is never renamed: Recover drops it.
    const bool staged = (thumbnail.empty() || platform::WriteFlushed(thumbPath + ".new", thumbnail.data(),
                                                                     thumbnail.size()).ok) &&
                        platform::WriteFlushed(savePath + ".new", save.data(), save.size()).ok;
    if (!staged || !platform::RenameFile(savePath + ".new", savePath).ok) {
        Remove(savePath + ".new");
        Remove(thumbPath + ".new");
        return false;
    }
    // The save is in place; its thumbnail follows (or is put in place by
    // the next Recover should this rename not happen). A save without one
    // takes the old thumbnail away, which shows the save it replaced.
    if (!thumbnail.empty())
        (void)platform::RenameFile(thumbPath + ".new", thumbPath);
    else
        Remove(thumbPath);
    // One flush of the folder makes both renames last.
    return platform::SyncFolder(m_folder).ok;
}

void SaveSlots::Recover(int slot)
{
    const std::string savePath = PathOf(SlotFileName(slot));
    const std::string thumbPath = PathOf(ThumbnailFileName(slot));
    // Anything at a staging name counts, a link as well: staging creates
    // its files afresh and fails while the name is taken.
    if (!platform::EntryExists(savePath + ".new") && !platform::EntryExists(thumbPath + ".new"))
        return;
    const platform::FileLockScope lock(WriteLockPath(m_folder));
    if (!lock.Held())
        return;
    // A save file staged but not committed is the save that did not happen.
    Remove(savePath + ".new");
    // Staging never makes a link, so one found there is not a thumbnail.
    const std::optional<std::vector<uint8_t>> staged = platform::ReadFile(thumbPath + ".new", platform::Links::Refuse);
    if (staged) {
        const std::optional<std::vector<uint8_t>> save = platform::ReadFile(savePath);
        const bool belongs = save && staged->size() == kThumbnailBytes &&
                             RecordedHash(*save) == ThumbnailHash(*staged);
        if (belongs && platform::MoveFile(thumbPath + ".new", thumbPath).ok)
            return;
    }
    Remove(thumbPath + ".new");
}

SaveSlots::ReadResult SaveSlots::Read(int slot)
{
    Recover(slot);
    const std::string path = PathOf(SlotFileName(slot));
    if (!platform::FileExists(path))
        return {};
    std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(path);
    if (!bytes)
        return {ReadStatus::Failed, {}};
    return {ReadStatus::Read, std::move(*bytes)};
}

std::optional<std::vector<uint8_t>> SaveSlots::Thumbnail(int slot)
{
    Recover(slot);
    std::optional<std::vector<uint8_t>> pixels = platform::ReadFile(PathOf(ThumbnailFileName(slot)));
    // Any other size would overrun the capture or show stale pixels.
    if (!pixels || pixels->size() != kThumbnailBytes)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> save = platform::ReadFile(PathOf(SlotFileName(slot)));
    const uint32_t recorded = save ? RecordedHash(*save) : 0;
    if (recorded != 0 && recorded != ThumbnailHash(*pixels))
        return std::nullopt;
    return pixels;
}

std::vector<int> SaveSlots::Saved() const
{
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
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
        if (newest < 0 || time > newestTime) {
            newest = slot;
            newestTime = time;
        }
    }
    return newest;
}

} // namespace zav::persistence
