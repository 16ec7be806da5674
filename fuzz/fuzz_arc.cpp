// Fuzzes the archive reader over whole archive files: header, index and entry
// reads, lookups by name and by number, Close and Reopen.
#include "platform/Arc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Bounds the work per input, since the entry count comes from the fuzzed file.
constexpr uint32_t kMaxEntriesVisited = 64;
constexpr uint32_t kMaxEntryRead = 1 << 20;

// The input is written to a file of this process's own, removed at exit.
struct TempArchive {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_arc_" + std::to_string(::getpid()) + ".aos")).string();
    ~TempArchive()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::string& ArchivePath()
{
    static const TempArchive archive;
    return archive.path;
}

void ReadByName(zav::platform::CArc& arc, std::string_view name)
{
    const int64_t size = arc.GetSize(name);
    // Tested before the buffer is allocated: a size of 1048576 still passes, one byte more is
    // skipped.
    if (size < 0 || size > kMaxEntryRead)
        return;
    std::vector<uint8_t> buffer(static_cast<size_t>(size));
    arc.ReadEntry(name, buffer);
    if (const auto region = arc.SeekEntry(name)) {
        uint8_t probe[64];
        // Starts halfway to reach the end of short entries: with 100 bytes, 64 are asked for at
        // offset 50, 14 past the end.
        region->ReadAt(region->Size() / 2, probe, sizeof probe);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // The enclosing block closes the stream, so the bytes are flushed before the archive is
        // opened.
        std::ofstream out(ArchivePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zav::platform::CArc arc;
    // The result is not checked, so the calls below also run after a failed open.
    arc.Open(ArchivePath());
    const uint32_t visited = std::min(arc.GetCount(), kMaxEntriesVisited);
    for (uint32_t i = 0; i < visited; ++i) {
        const auto entry = arc.Entry(i);
        ReadByName(arc, entry->Name());
        if (const auto region = arc.EntryRegion(i); region && region->Size() <= kMaxEntryRead)
            region->ReadAll();
    }
    ReadByName(arc, "bg01.bmp");
    ReadByName(arc, std::string(40, 'a'));
    arc.Close();
    arc.Reopen();
    ReadByName(arc, "BG01.BMP");
    std::vector<uint8_t> small(16);
    arc.Read(small.data(), small.size());
    return 0;
}
