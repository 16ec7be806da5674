/*
 * Keeps movie sound in a circular buffer described only by a read position and a count, both in
 * frames; the write position is worked out from them whenever frames arrive. Both values change
 * only under m_lock, while the gain and the playing flag are atomics that need no lock.
 */
#include "audio/MovieSound.h"

#include <algorithm>

namespace zav::audio {

namespace {

constexpr size_t kRingFrames = 44100 * 2;

} // namespace

MovieSound::MovieSound() : m_ring(kRingFrames * 2) {}

void MovieSound::SetPlaying(bool playing)
{
    m_playing.store(playing);
    if (playing && m_wake)
        m_wake();
}

void MovieSound::WriteFrames(const int16_t* frames, size_t frameCount)
{
    std::lock_guard guard(m_lock);
    if (frameCount > kRingFrames) {
        frames += (frameCount - kRingFrames) * 2;
        frameCount = kRingFrames;
    }
    // Excess data pushes out the oldest frames: with 88000 buffered and 1000 arriving, 800 are
    // dropped at the read end, leaving 87200 and exact room for the new ones.
    const size_t overflow = m_count + frameCount > kRingFrames ? m_count + frameCount - kRingFrames : 0;
    m_read = (m_read + overflow) % kRingFrames;
    m_count -= overflow;
    size_t write = (m_read + m_count) % kRingFrames;
    for (size_t i = 0; i < frameCount;) {
        const size_t run = std::min(frameCount - i, kRingFrames - write);
        std::copy_n(frames + i * 2, run * 2, m_ring.begin() + static_cast<ptrdiff_t>(write * 2));
        i += run;
        write = (write + run) % kRingFrames;
    }
    m_count += frameCount;
}

size_t MovieSound::BufferedFrames() const
{
    std::lock_guard guard(m_lock);
    return m_count;
}

void MovieSound::Clear()
{
    std::lock_guard guard(m_lock);
    m_read = 0;
    m_count = 0;
}

void MovieSound::MixInto(int32_t* mix, size_t frameCount)
{
    if (!m_playing.load())
        return;
    std::unique_lock guard(m_lock, std::try_to_lock);
    if (!guard.owns_lock())
        return;
    const float gain = m_gain.load();
    const size_t take = std::min(frameCount, m_count);
    for (size_t i = 0; i < take; ++i) {
        // The frame index wraps first and is doubled into a sample index afterwards, which keeps
        // both samples of a frame together.
        const size_t at = (m_read + i) % kRingFrames * 2;
        mix[i * 2] += static_cast<int32_t>(static_cast<float>(m_ring[at]) * gain);
        mix[i * 2 + 1] += static_cast<int32_t>(static_cast<float>(m_ring[at + 1]) * gain);
    }
    m_read = (m_read + take) % kRingFrames;
    m_count -= take;
}

} // namespace zav::audio
