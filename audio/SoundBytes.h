// The bytes of one sound file, wherever they lie: a loose file or an archive
// entry (a region of a shared file, read with positioned reads), or a block
// in memory (tests and fuzz targets). A value type; copies share the bytes,
// and every copy reads at its own positions, so two channels streaming from
// one archive never see each other's bytes.
#pragma once

#include "platform/FileRegion.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zav::audio {

class SoundBytes {
public:
    static SoundBytes FromRegion(platform::FileRegion region);
    static SoundBytes FromMemory(std::vector<uint8_t> bytes);

    uint64_t Size() const;
    // Reads up to `count` bytes at `position`, never past the end. Returns
    // the bytes read (0 at or past the end), or -1 on a read error. Safe
    // from any thread.
    int64_t ReadAt(uint64_t position, void* dst, size_t count) const;

private:
    std::optional<platform::FileRegion> m_region;
    std::shared_ptr<const std::vector<uint8_t>> m_memory;
};

} // namespace zav::audio
