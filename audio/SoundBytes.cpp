/*
 * Gives one read interface over a file region or a shared memory block. A region is asked first,
 * and a value holding neither has size 0 and reads nothing.
 */
#include "audio/SoundBytes.h"

#include <algorithm>
#include <cstring>

namespace zav::audio {

SoundBytes SoundBytes::FromRegion(platform::FileRegion region)
{
    SoundBytes bytes;
    bytes.m_region = std::move(region);
    return bytes;
}

SoundBytes SoundBytes::FromMemory(std::vector<uint8_t> data)
{
    SoundBytes bytes;
    bytes.m_memory = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    return bytes;
}

uint64_t SoundBytes::Size() const
{
    if (m_region)
        return m_region->Size();
    return m_memory ? m_memory->size() : 0;
}

int64_t SoundBytes::ReadAt(uint64_t position, void* dst, size_t count) const
{
    if (m_region)
        return m_region->ReadAt(position, dst, count);
    if (!m_memory || position >= m_memory->size())
        return 0;
    // A read across the end is cut short: 20 bytes asked for at position 90 of 100 give 10.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, m_memory->size() - position));
    std::memcpy(dst, m_memory->data() + position, n);
    return static_cast<int64_t>(n);
}

} // namespace zav::audio
