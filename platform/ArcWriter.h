// Writer of .AOS archives for the author tool: the header with the data base
// and index length right and every other header byte zero, the index in the
// order given, then the files' bytes back to back. The engine never writes
// archives; it only reads them through CArc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {

struct ArcSource {
    std::string entryName; // CP932, bare file name
    std::string path;      // native path of the file whose bytes are stored
};

// Why `name` cannot be an entry name (empty, longer than 31 bytes, holding a
// NUL or a folder separator), or an empty string when it can.
std::string EntryNameProblem(std::string_view name);

// The first problem among the names: a bad name, or two names equal when
// letter case is ignored. Empty when all are fine.
std::string EntryNamesProblem(const std::vector<std::string>& names);

struct ArcWriteResult {
    bool ok = false;
    std::string error; // empty on success
    uint64_t archiveSize = 0;
};

// Writes the archive to `outPath` through a temporary file beside it that is
// flushed and renamed over the target, so a failed write leaves any old
// archive as it was. Refuses bad or repeating names and archives whose
// offsets would not fit 32 bits.
[[nodiscard]] ArcWriteResult WriteArchive(const std::string& outPath, const std::vector<ArcSource>& sources);

} // namespace zav::platform
