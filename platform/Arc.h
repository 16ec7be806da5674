// Reader of one .AOS archive: a flat, uncompressed table of named entries.
//
// File layout (little-endian):
//   0    4    unused
//   4    4    data base: offset added to every entry offset
//   8    4    index length in bytes; entry count = length / 40
//   12   261  unused
//   273  ...  the index: 40-byte entries {name[32] NUL-terminated, offset, size}
//   data base + entry offset: the entry's bytes, stored as they are.
//
// The index is loaded once by Open and kept until the object dies (Close and
// Reopen keep it), so the voice archive can be closed between voices. Names
// are CP932 bytes compared ASCII-case-insensitively; a table of the names
// built by Open answers each lookup as the walk over the index from the last
// hit would, without the walk. Lookups come from one
// thread at a time; the regions SeekEntry hands out may be read from any
// thread, and keep the file open even after Close.
#pragma once

#include "platform/FileRegion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zav::platform {

inline constexpr size_t kArcHeaderSize = 273;
inline constexpr size_t kArcEntrySize = 40;
inline constexpr size_t kArcNameField = 32;
// Longest entry name: the name field holds the terminating NUL too.
inline constexpr size_t kArcMaxNameLength = kArcNameField - 1;
inline constexpr int32_t kArcDefaultChunk = 0x8000;

// One index record as stored.
struct ArcEntry {
    std::array<char, kArcNameField> rawName{};
    uint32_t offset = 0; // relative to the data base
    uint32_t size = 0;

    // The name up to its NUL; all 32 bytes when the NUL is missing (such a
    // name matches no lookup).
    std::string_view Name() const;
    bool NameTerminated() const;
};

// Entry names compare byte by byte with ASCII letters folded, as lookups do.
bool ArcNamesEqual(std::string_view a, std::string_view b);
// The name with ASCII letters folded: equal keys exactly when the names are equal.
std::string ArcNameKey(std::string_view name);

// No cell (constructed, or after Close); cell without handle (the last open
// failed); open handle.
enum class ArcState { Closed, Failed, Open };

class CArc {
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return ArcNamesEqual(a, b); }
    };

public:
    CArc() = default;
    CArc(const CArc&) = delete;
    CArc& operator=(const CArc&) = delete;

    // Opens the archive at `path` (a native path) and loads its index: 1 on
    // success, 0 on failure. With `sectorChunks` 1 the read chunk is first
    // set from the file system (SetChunkFromDisk). Refused: a missing file, a
    // header shorter than 273 bytes, an index that does not fit in the file
    // or cannot be read whole. A failed open forgets any earlier path and
    // index, so Reopen then fails too.
    int Open(const std::string& path, int sectorChunks = 0);
    // Closes, then opens the stored path again without rereading the index:
    // 1 when it could be opened, else 0.
    int Reopen();
    // Closes the file; index and path stay. Always 1.
    int Close();
    // Reads `count` bytes from the current position in chunks: `count` on
    // success; -1 when the archive is not open, a chunk fails or reads
    // nothing (so a request of 0 bytes is -1 too).
    int64_t Read(void* dst, size_t count);
    uint32_t GetCount() const { return m_indexLength / kArcEntrySize; }
    // Entry number of `name` (CP932, bare file name), or -1. The first
    // entry of that name at or after the previous hit, else the first from
    // the start; the result becomes the next start. -1 when the archive is
    // not open.
    int32_t Find(std::string_view name);
    // Entry size, or -1 when not found.
    int64_t GetSize(std::string_view name);
    // Reads the whole entry into `dst`: its size, or -1 when not found, when
    // the entry lies outside the file, when `dst` is too small or a read
    // fails. An entry of size 0 gives -1 (nothing could be read).
    int64_t ReadEntry(std::string_view name, std::span<uint8_t> dst);
    // Positions Read at the entry's first byte and returns the entry as a
    // region for streaming readers; nullopt when not found or when the entry
    // lies outside the file.
    std::optional<FileRegion> SeekEntry(std::string_view name);
    // Takes the read chunk size from the block size of the file system that
    // holds `path`: that size, or 0 (chunk unchanged) when it is unknown.
    int32_t SetChunkFromDisk(const std::string& path);

    ArcState State() const { return m_state; }
    // Why the last Open failed; empty after a successful one.
    const std::string& FailureReason() const { return m_failure; }
    const std::string& Path() const { return m_path; }
    uint32_t DataBase() const { return m_dataBase; }
    uint32_t IndexLength() const { return m_indexLength; }
    // Size of the open file, 0 when none is open.
    uint64_t FileSize() const { return m_file ? m_file->Size() : 0; }
    // The index record of entry `number`, or nullopt past the count.
    std::optional<ArcEntry> Entry(uint32_t number) const;
    // Absolute file offset of an entry's first byte (64-bit: no wrap).
    uint64_t EntryStart(const ArcEntry& entry) const { return uint64_t{m_dataBase} + entry.offset; }
    // True when the whole entry lies inside the open file.
    bool EntryInsideFile(const ArcEntry& entry) const;
    // Entry `number` as a region of the open file, for readers that stream
    // it or read it whole; nullopt past the count, when the archive is not
    // open or the entry lies outside the file.
    std::optional<FileRegion> EntryRegion(uint32_t number) const;

private:
    // Drops file, path and index and records why: the Failed state. Returns 0.
    int Fail(std::string reason);
    bool Candidate(std::string_view wanted, uint32_t number) const;
    void BuildLookup();
    // Find, and the entry when it lies inside the file.
    std::optional<ArcEntry> FindInside(std::string_view name);

    ArcState m_state = ArcState::Closed;
    std::shared_ptr<const SharedFile> m_file;
    std::string m_path;
    std::string m_failure;
    std::vector<uint8_t> m_index;
    // Every entry by its name (views into m_index, hashed and compared with
    // letters folded): the first entry of that name, and for each entry the
    // next one of the same name (kNoEntry at the end).
    std::unordered_map<std::string_view, uint32_t, FoldedHash, FoldedEqual> m_byName;
    std::vector<uint32_t> m_nextSameName;
    uint32_t m_dataBase = 0;
    uint32_t m_indexLength = 0;
    uint32_t m_lastHit = 0;
    int32_t m_chunkSize = 0; // 0: kArcDefaultChunk
    uint64_t m_position = 0; // where Read continues
};

} // namespace zav::platform
