/*
 * Finds and verifies Ogg pages through one movable window over the sound's bytes. Load brings a
 * range into the window and At turns a file offset into a pointer there, so At holds only for a
 * range Load has confirmed, and a later Load can invalidate the pointer. NextPage joins the steps:
 * NextCapture proposes a position, PageAt verifies it, and a failure sends the search on.
 */
#include "audio/OggPageReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zav::audio {

namespace {

constexpr size_t kHeaderSize = 27;
constexpr size_t kChecksumAt = 22;
constexpr size_t kMaxPageSize = kHeaderSize + 255 + 255 * 255;
// The window holds the largest page, so a page is always read in one piece.
constexpr size_t kWindowSize = 2 * kMaxPageSize;
constexpr std::array<uint8_t, 4> kCapture = {'O', 'g', 'g', 'S'};

// Entry i is the remainder of byte i placed in the top eight bits, so OggPageChecksum takes in a
// whole byte per lookup instead of looping over its bits.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

uint32_t OggPageChecksum(std::span<const uint8_t> page)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const uint8_t byte = i >= kChecksumAt && i < kChecksumAt + 4 ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

OggPageReader::OggPageReader(SoundBytes bytes) : m_bytes(std::move(bytes)) {}

bool OggPageReader::Load(uint64_t offset, size_t count)
{
    const uint64_t size = m_bytes.Size();
    // The offset is tested first because size - offset would wrap around to a huge number if the
    // offset were larger.
    if (offset > size || count > size - offset)
        return false;
    if (offset >= m_windowStart && offset + count <= m_windowStart + m_window.size())
        return true;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(std::max(count, kWindowSize), size - offset));
    m_window.resize(wanted);
    const int64_t got = m_bytes.ReadAt(offset, m_window.data(), wanted);
    // A short or failed read shrinks the window to what arrived, so leftover bytes are not taken
    // for file contents.
    m_window.resize(got > 0 ? static_cast<size_t>(got) : 0);
    m_windowStart = offset;
    return m_window.size() >= count;
}

std::optional<uint8_t> OggPageReader::FlagsAt(uint64_t offset)
{
    if (!Load(offset, kHeaderSize) || std::memcmp(At(offset), kCapture.data(), kCapture.size()) != 0)
        return std::nullopt;
    return At(offset)[5];
}

std::optional<OggPage> OggPageReader::PageAt(uint64_t offset)
{
    if (!FlagsAt(offset) || At(offset)[4] != 0)
        return std::nullopt;
    const size_t segments = At(offset)[26];
    if (!Load(offset, kHeaderSize + segments))
        return std::nullopt;
    // Lacing values of 255, 255 and 10 give a body of 520 bytes and, with 27 header bytes and 3
    // lacing bytes, a page of 550.
    size_t bodySize = 0;
    for (size_t i = 0; i < segments; ++i)
        bodySize += At(offset)[kHeaderSize + i];
    const size_t pageSize = kHeaderSize + segments + bodySize;
    if (!Load(offset, pageSize))
        return std::nullopt;
    const uint8_t* p = At(offset);
    // Counted before the comparison, so pages that fail it also use up the limit OggHeaderProblem
    // puts on this total.
    m_checkedBytes += pageSize;
    if (OggPageChecksum({p, pageSize}) != Le32(p + kChecksumAt))
        return std::nullopt;
    OggPage page;
    page.offset = offset;
    page.size = pageSize;
    page.flags = p[5];
    page.serial = Le32(p + 14);
    page.sequence = Le32(p + 18);
    page.lacing.assign(p + kHeaderSize, p + kHeaderSize + segments);
    page.body.assign(p + kHeaderSize + segments, p + pageSize);
    return page;
}

std::optional<uint64_t> OggPageReader::NextCapture(uint64_t offset)
{
    // Load guarantees at least four bytes, so a miss always moves the offset forward: n bytes
    // searched without a hit advance it by n - 3.
    while (Load(offset, kCapture.size())) {
        const uint8_t* begin = At(offset);
        const uint8_t* end = m_window.data() + m_window.size();
        const uint8_t* hit = std::search(begin, end, kCapture.begin(), kCapture.end());
        if (hit != end)
            return offset + static_cast<uint64_t>(hit - begin);
        // A pattern may straddle the end of the window.
        offset += static_cast<uint64_t>(end - begin) - (kCapture.size() - 1);
        if (!Load(offset, static_cast<size_t>(std::min<uint64_t>(kWindowSize, m_bytes.Size() - offset))))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<OggPage> OggPageReader::NextPage(uint64_t offset)
{
    for (auto capture = NextCapture(offset); capture; capture = NextCapture(*capture + 1))
        if (auto page = PageAt(*capture))
            return page;
    return std::nullopt;
}

} // namespace zav::audio
