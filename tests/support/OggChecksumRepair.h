// Rewrites the checksum of every Ogg page found in a damaged file, so that a
// change made to a page's bytes reaches the packet decoding behind the page
// checks instead of only making the page be skipped.
#pragma once

#include "audio/OggPageReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace zav::test {

// Each capture pattern whose header and declared body fit in the bytes gets
// the checksum of those bytes; scanning goes on after the page. True when a
// byte changed.
inline bool RepairOggChecksums(std::vector<uint8_t>& bytes)
{
    constexpr size_t kHeaderSize = 27;
    bool changed = false;
    size_t at = 0;
    while (at + kHeaderSize <= bytes.size()) {
        const size_t segments = bytes[at + 26];
        size_t size = kHeaderSize + segments;
        for (size_t i = 0; at + size <= bytes.size() && i < segments; ++i)
            size += bytes[at + kHeaderSize + i];
        if (std::memcmp(&bytes[at], "OggS", 4) != 0 || at + size > bytes.size()) {
            ++at;
            continue;
        }
        const uint32_t crc = audio::OggPageChecksum({bytes.data() + at, size});
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(crc >> (8 * i));
            changed |= bytes[at + 22 + static_cast<size_t>(i)] != byte;
            bytes[at + 22 + static_cast<size_t>(i)] = byte;
        }
        at += size;
    }
    return changed;
}

} // namespace zav::test
