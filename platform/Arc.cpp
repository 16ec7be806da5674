/*
 * Opens an archive file, loads its whole index into memory and gives out entries by name or
 * number. Open reads the header and the index and builds the name lookup; Find turns a name into
 * an entry number, Entry decodes that record, and EntryInsideFile checks its range before data is
 * read or a region is handed out. Two pieces of state link the calls: m_position, where the next
 * Read starts, and m_lastHit, which can decide between entries of the same name.
 */
#include "platform/Arc.h"

#include "base/ByteReader.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace zav::platform {

namespace {

constexpr size_t kDataBaseField = 4;
// Ends a chain of equal names and also marks a choice Find has not made yet.
constexpr uint32_t kNoEntry = UINT32_MAX;

// Folds the 26 ASCII letters only. Names are compared byte by byte without regard to their
// encoding, and the hash, the key and the comparison must all fold alike.
uint8_t FoldCase(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + ('a' - 'A')) : c;
}

// Byte `i` of a name as the fixed-width field would hold it: NUL past the end.
uint8_t NameByte(std::string_view name, size_t i)
{
    return i < name.size() ? static_cast<uint8_t>(name[i]) : 0;
}

// Reads exactly `count` bytes at `offset`, however the reads are split.
bool ReadFully(const SharedFile& file, uint64_t offset, uint8_t* dst, size_t count)
{
    while (count > 0) {
        const int64_t n = file.ReadAt(offset, dst, count);
        if (n <= 0)
            return false;
        offset += static_cast<uint64_t>(n);
        dst += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool ArcNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(static_cast<uint8_t>(a[i])) != FoldCase(static_cast<uint8_t>(b[i])))
            return false;
    return true;
}

// Two names have the same key exactly when ArcNamesEqual holds for them, so the key can stand for
// the name in a container.
std::string ArcNameKey(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(FoldCase(static_cast<uint8_t>(c)));
    return key;
}

// The view points into this entry and lasts no longer than it does. A name that fills the field
// without a zero is returned at full length, which is how NameTerminated tells.
std::string_view ArcEntry::Name() const
{
    return {rawName.data(), ::strnlen(rawName.data(), rawName.size())};
}

bool ArcEntry::NameTerminated() const
{
    return Name().size() < rawName.size();
}

// Clears everything tied to an archive, so no entry of an earlier one can be found after a failed
// Open. It returns 0 so that Open can fail in one statement.
int CArc::Fail(std::string reason)
{
    m_file.reset();
    m_state = ArcState::Failed;
    m_path.clear();
    m_byName.clear();
    m_nextSameName.clear();
    m_index.clear();
    m_dataBase = 0;
    m_indexLength = 0;
    m_failure = std::move(reason);
    return 0;
}

int CArc::Open(const std::string& path, int sectorChunks)
{
    // Starts from a cleared state with an empty reason.
    Fail({});
    m_lastHit = 0;
    if (sectorChunks == 1)
        SetChunkFromDisk(path);
    auto file = SharedFile::Open(path);
    if (!file)
        return Fail("cannot open " + path);
    uint8_t header[kArcHeaderSize] = {};
    if (file->Size() < kArcHeaderSize || !ReadFully(*file, 0, header, sizeof header))
        return Fail("header shorter than 273 bytes");
    ByteReader reader(header, sizeof header);
    reader.Skip(kDataBaseField);
    const uint32_t dataBase = reader.U32();
    const uint32_t indexLength = reader.U32();
    // The size check above keeps this subtraction from wrapping.
    if (indexLength > file->Size() - kArcHeaderSize)
        return Fail("index of " + std::to_string(indexLength) + " bytes runs past the end of the file");

    // The file and the state must be set before the index is loaded, because Read refuses to work
    // unless the archive is open. If that read fails, Fail undoes both.
    m_file = std::move(file);
    m_state = ArcState::Open;
    m_position = kArcHeaderSize;
    m_index.assign(indexLength, 0);
    // An empty index is a valid, empty archive; Read refuses 0 bytes.
    if (indexLength > 0 && Read(m_index.data(), indexLength) != indexLength)
        return Fail("index cannot be read");
    m_path = path;
    m_dataBase = dataBase;
    m_indexLength = indexLength;
    BuildLookup();
    return 1;
}

// Opens the same file again but keeps the index already in memory, so the file must not have
// changed in between. The path survives a failure here, and a later call can try again; after a
// failed Open there is no path and the result is 0.
int CArc::Reopen()
{
    Close();
    if (m_path.empty())
        return 0;
    m_file = SharedFile::Open(m_path);
    m_state = m_file ? ArcState::Open : ArcState::Failed;
    m_position = 0;
    return m_file ? 1 : 0;
}

int CArc::Close()
{
    m_file.reset();
    m_state = ArcState::Closed;
    return 1;
}

// Reads all of `count` or returns -1, never a partial count. With a chunk of 4096, 10000 bytes are
// asked for as 4096, 4096 and 1808. After a failure m_position stays past the bytes already read.
int64_t CArc::Read(void* dst, size_t count)
{
    if (m_state != ArcState::Open || count == 0)
        return -1;
    const size_t chunk = static_cast<size_t>(m_chunkSize > 0 ? m_chunkSize : kArcDefaultChunk);
    auto* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < count) {
        const int64_t n = m_file->ReadAt(m_position, out + done, std::min(chunk, count - done));
        if (n <= 0)
            return -1;
        m_position += static_cast<uint64_t>(n);
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(count);
}

// The cheap pre-filter: the first two bytes equal, or both shifted by the
// same letter-case distance.
bool CArc::Candidate(std::string_view wanted, uint32_t number) const
{
    const uint8_t* name = m_index.data() + size_t{number} * kArcEntrySize;
    const int d0 = int{NameByte(wanted, 0)} - name[0];
    const int d1 = int{NameByte(wanted, 1)} - name[1];
    // Wanted "ab" passes against "AB" (32 and 32) and "ab" (0 and 0), but not against "Ab" (32 and
    // 0), although the folded names are equal.
    return d0 == d1 && (d0 == 0 || d0 == 'a' - 'A' || d0 == 'A' - 'a');
}

// Folds each byte first, since names that differ only in case must land in the same bucket.
size_t CArc::FoldedHash::operator()(std::string_view name) const
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : name)
        hash = (hash ^ FoldCase(static_cast<uint8_t>(c))) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

void CArc::BuildLookup()
{
    const uint32_t count = GetCount();
    m_byName.clear();
    m_byName.reserve(count);
    m_nextSameName.assign(count, kNoEntry);
    std::vector<uint32_t> lastOfName(count, kNoEntry);
    for (uint32_t i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(m_index.data() + size_t{i} * kArcEntrySize);
        const std::string_view view(name, ::strnlen(name, kArcNameField));
        if (view.size() > kArcMaxNameLength)
            continue; // no NUL: no lookup can match it
        const auto [it, fresh] = m_byName.emplace(view, i);
        // lastOfName is indexed by the first entry of a name. For equal names at 2, 5 and 9 it
        // moves from 2 to 5 to 9, giving the links 2 to 5 and 5 to 9, so a chain always ascends.
        if (!fresh)
            m_nextSameName[lastOfName[it->second]] = i;
        lastOfName[it->second] = i;
    }
}

// The entries that match are exactly those of the same folded name, chained
// in index order. Walking the index from the last hit with the two-byte
// pre-filter, then from the start, and only then without the filter, finds
// the first of them that passes the filter at or after the start, else the
// first that passes it at all, else the first at or after the start, else
// the first: the same answer without walking the index.
int32_t CArc::Find(std::string_view name)
{
    name = name.substr(0, name.find('\0'));
    int32_t hit = -1;
    const auto it = m_state == ArcState::Open ? m_byName.find(name) : m_byName.end();
    if (it != m_byName.end()) {
        const uint32_t start = m_lastHit < GetCount() ? m_lastHit : 0;
        uint32_t filtered = kNoEntry;
        uint32_t filteredAfterStart = kNoEntry;
        uint32_t afterStart = kNoEntry;
        for (uint32_t i = it->second; i != kNoEntry; i = m_nextSameName[i]) {
            const bool candidate = Candidate(name, i);
            if (candidate && filtered == kNoEntry)
                filtered = i;
            if (i >= start && candidate && filteredAfterStart == kNoEntry)
                filteredAfterStart = i;
            if (i >= start && afterStart == kNoEntry)
                afterStart = i;
        }
        // With candidates at 2 and 5, a last hit of 3 gives 5, while a last hit of 6 finds none
        // after it and gives 2. The start itself is included, so repeating a lookup returns the
        // same entry.
        for (const uint32_t choice : {filteredAfterStart, filtered, afterStart, it->second})
            if (choice != kNoEntry) {
                hit = static_cast<int32_t>(choice);
                break;
            }
    }
    // A miss stores -1 as the largest uint32_t, which is not below the entry count, so the next
    // search starts at 0.
    m_lastHit = static_cast<uint32_t>(hit);
    return hit;
}

std::optional<ArcEntry> CArc::Entry(uint32_t number) const
{
    if (number >= GetCount())
        return std::nullopt;
    ByteReader reader(m_index.data() + size_t{number} * kArcEntrySize, kArcEntrySize);
    ArcEntry entry;
    reader.Read(entry.rawName.data(), entry.rawName.size());
    entry.offset = reader.U32();
    entry.size = reader.U32();
    return entry;
}

bool CArc::EntryInsideFile(const ArcEntry& entry) const
{
    const uint64_t fileSize = FileSize();
    const uint64_t start = EntryStart(entry);
    // Compares by subtraction so that a large offset plus size cannot wrap. In a file of 1000
    // bytes an entry starting at 900 may have 100 bytes but not 101.
    return m_file && start <= fileSize && entry.size <= fileSize - start;
}

// Leaves m_position and m_lastHit alone, unlike SeekEntry, which also moves the read position to
// the entry.
std::optional<FileRegion> CArc::EntryRegion(uint32_t number) const
{
    const auto entry = Entry(number);
    if (!entry || !EntryInsideFile(*entry))
        return std::nullopt;
    return FileRegion(m_file, EntryStart(*entry), entry->size);
}

std::optional<ArcEntry> CArc::FindInside(std::string_view name)
{
    const int32_t hit = Find(name);
    if (hit < 0)
        return std::nullopt;
    auto entry = Entry(static_cast<uint32_t>(hit));
    if (!entry || !EntryInsideFile(*entry))
        return std::nullopt;
    return entry;
}

// Reports the size in the index without checking that the data lies inside the file, so a size
// here does not promise that ReadEntry succeeds.
int64_t CArc::GetSize(std::string_view name)
{
    const int32_t hit = Find(name);
    if (hit < 0)
        return -1;
    return Entry(static_cast<uint32_t>(hit))->size;
}

int64_t CArc::ReadEntry(std::string_view name, std::span<uint8_t> dst)
{
    const auto entry = FindInside(name);
    // A larger buffer is accepted and only the entry's own bytes are written; a smaller one is
    // refused before anything is read.
    if (!entry || dst.size() < entry->size)
        return -1;
    m_position = EntryStart(*entry);
    return Read(dst.data(), entry->size);
}

std::optional<FileRegion> CArc::SeekEntry(std::string_view name)
{
    const auto entry = FindInside(name);
    if (!entry)
        return std::nullopt;
    m_position = EntryStart(*entry);
    return FileRegion(m_file, m_position, entry->size);
}

// Uses the block size of the file system holding `path` as the chunk for Read. When it cannot be
// had, is zero or does not fit an int32_t, the result is 0 and the current chunk size stays.
int32_t CArc::SetChunkFromDisk(const std::string& path)
{
    struct statvfs fs{};
    if (::statvfs(path.c_str(), &fs) != 0 || fs.f_bsize == 0 ||
        fs.f_bsize > static_cast<unsigned long>(std::numeric_limits<int32_t>::max()))
        return 0;
    m_chunkSize = static_cast<int32_t>(fs.f_bsize);
    return m_chunkSize;
}

} // namespace zav::platform
