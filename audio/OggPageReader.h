// Ogg pages read from a sound's bytes with bounded reads: the capture
// pattern, the header, the lacing values and the body, accepted only when
// the page checksum holds. It finds pages the way the decoding library's own
// sync does, so a check made on the pages it returns sees what the decoder
// would see.
#pragma once

#include "audio/SoundBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav::audio {

struct OggPage {
    uint64_t offset = 0; // where the capture pattern starts
    uint64_t size = 0;   // header, lacing values and body
    uint8_t flags = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    std::vector<uint8_t> lacing; // one value per segment of the body
    std::vector<uint8_t> body;

    bool Continues() const { return (flags & 1) != 0; } // the first packet began on an earlier page
    bool BeginsStream() const { return (flags & 2) != 0; }
};

// The checksum of a whole page as the format computes it: CRC-32 with the
// polynomial 0x04C11DB7, no reflection, over the page with its own checksum
// field taken as zero.
uint32_t OggPageChecksum(std::span<const uint8_t> page);

class OggPageReader {
public:
    explicit OggPageReader(SoundBytes bytes);

    // The page at `offset` when a whole page of version 0 whose checksum
    // holds starts there.
    std::optional<OggPage> PageAt(uint64_t offset);
    // The first page at or after `offset`, passing over bytes that are not
    // one: where a capture pattern does not start a good page, the search
    // goes on from the byte after it.
    std::optional<OggPage> NextPage(uint64_t offset);
    // The offset of the first capture pattern at or after `offset`.
    std::optional<uint64_t> NextCapture(uint64_t offset);
    // The header type flags of the page that may start at `offset`, read
    // without its checksum: a cheap first look before PageAt.
    std::optional<uint8_t> FlagsAt(uint64_t offset);
    // Bytes of pages whose checksum was computed so far.
    uint64_t CheckedBytes() const { return m_checkedBytes; }

private:
    // Makes [offset, offset + count) readable in the window; false where the
    // bytes are not there (past the end, or a read failed).
    bool Load(uint64_t offset, size_t count);
    const uint8_t* At(uint64_t offset) const { return m_window.data() + (offset - m_windowStart); }

    SoundBytes m_bytes;
    std::vector<uint8_t> m_window;
    uint64_t m_windowStart = 0;
    uint64_t m_checkedBytes = 0;
};

} // namespace zav::audio
