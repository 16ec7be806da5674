/*
 * Streams a sound through two alternating buffer halves and works out when its data has run out.
 * Start fills half 0; after that Refill fills the half opposite the one the cursor entered, both
 * through FillHalf, which needs m_lock held. m_endHalf carries the end from call to call: -1 while
 * data lasts, then the half in which it ran out.
 */
#include "audio/SoundChannel.h"

#include <algorithm>
#include <utility>

namespace zav::audio {

// m_halfFrames is computed from m_format, so m_format must stay declared ahead of it. One half
// holds one second at the channel's rate.
SoundChannel::SoundChannel(int index, IChannelEndSink& ends)
    : m_index(index),
      m_format(FormatOfChannel(index)),
      m_halfFrames(static_cast<size_t>(m_format.rate)),
      m_ends(ends)
{
}

void SoundChannel::Start(std::unique_ptr<ISoundSource> source, bool loop, int64_t loopStart)
{
    std::lock_guard guard(m_lock);
    // The buffer is made for the channel's first sound: most channels of a
    // game never play, and their second of samples would only take memory.
    if (m_buffer.empty())
        m_buffer.assign(2 * m_halfFrames * static_cast<size_t>(m_format.channels), 0);
    m_converter.Reset(source->Format(), m_format);
    m_source = std::move(source);
    m_loop = loop;
    m_loopStart = loopStart;
    m_endHalf = -1;
    m_lastHalf = 1;
    m_stopPending = false;
    m_endReached.store(false);
    m_fault.clear();
    m_generation.fetch_add(1, std::memory_order_acq_rel);
    FillHalf(0);
}

std::string SoundChannel::Reset()
{
    std::lock_guard guard(m_lock);
    m_source.reset();
    std::fill(m_buffer.begin(), m_buffer.end(), int16_t{0});
    m_ready[0].store(false);
    m_ready[1].store(false);
    m_endReached.store(false);
    m_endHalf = -1;
    m_lastHalf = 0;
    m_stopPending = false;
    m_loop = false;
    return std::exchange(m_fault, std::string());
}

void SoundChannel::SetLooping(bool loop)
{
    std::lock_guard guard(m_lock);
    m_loop = loop;
}

void SoundChannel::Refill(int entered, uint32_t generation)
{
    std::lock_guard guard(m_lock);
    if (!m_source || generation != m_generation.load(std::memory_order_relaxed))
        return; // stopped or replaced meanwhile
    // If the data runs out while half 1 is being filled, Refill(1) silences half 0 and the
    // following Refill(0) reports the end.
    const int target = 1 - entered;
    if (m_endHalf == entered) {
        // The data ended in the half now playing: the other one stays silent.
        int16_t* half = m_buffer.data() + static_cast<size_t>(target) * m_halfFrames * m_format.channels;
        std::fill(half, half + m_halfFrames * m_format.channels, int16_t{0});
        m_ready[target].store(true, std::memory_order_release);
        return;
    }
    if (m_endHalf != -1) {
        // The last data has been played.
        if (m_stopPending)
            return;
        m_stopPending = true;
        m_endReached.store(true, std::memory_order_release);
        // The sink runs with m_lock held, so it must not call Start, Reset, SetLooping or Refill
        // on this channel from inside the call: the mutex is not recursive.
        m_ends.ChannelEnded(m_index);
        return;
    }
    m_lastHalf = entered;
    FillHalf(target);
}

void SoundChannel::FillHalf(int half)
{
    const size_t channels = static_cast<size_t>(m_format.channels);
    int16_t* dst = m_buffer.data() + static_cast<size_t>(half) * m_halfFrames * channels;
    size_t produced = m_converter.Read(*m_source, dst, m_halfFrames);
    // A sound that yields 10000 frames per pass fills a half of 44100 with four rewinds, the last
    // pass giving 4100.
    while (produced < m_halfFrames && m_loop) {
        const uint64_t restart = m_loopStart > 0 ? static_cast<uint64_t>(m_loopStart) : 0;
        if (!m_source->Seek(restart))
            break;
        const size_t more = m_converter.Read(*m_source, dst + produced * channels, m_halfFrames - produced);
        if (more == 0)
            break; // nothing to loop: stop instead of rewinding forever
        produced += more;
    }
    if (produced < m_halfFrames) {
        std::fill(dst + produced * channels, dst + m_halfFrames * channels, int16_t{0});
        m_endHalf = half;
        if (m_fault.empty())
            m_fault = m_source->Fault();
    }
    // Stored last and with release order, so a mixer that sees the flag through HalfReady also
    // sees the samples written above.
    m_ready[half].store(true, std::memory_order_release);
}

} // namespace zav::audio
