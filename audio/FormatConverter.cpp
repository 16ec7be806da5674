/*
 * Resamples by walking a position along the source, held as a fraction between two neighbouring
 * frames, m_a and m_b. Read moves that pair forward and blends it, while NextFrame decodes in
 * blocks and folds the channels before the blend. Reset has to run first, since it sets the step
 * and sizes the block.
 */
#include "audio/FormatConverter.h"

namespace zav::audio {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;
constexpr size_t kBlockFrames = 1024;

} // namespace

void FormatConverter::Reset(SourceFormat from, ChannelFormat to)
{
    m_from = from;
    m_to = to;
    // 22050 Hz into 44100 Hz gives 0.5, and 44100 into 22050 gives 2.0. to.rate must not be zero.
    m_step = (static_cast<uint64_t>(from.rate) << 32) / static_cast<uint64_t>(to.rate);
    m_fraction = 0;
    m_haveA = false;
    m_haveB = false;
    m_block.assign(kBlockFrames * static_cast<size_t>(from.channels), 0);
    m_blockFrames = 0;
    m_blockPos = 0;
}

bool FormatConverter::NextFrame(ISoundSource& source, Frame& frame)
{
    if (m_blockPos == m_blockFrames) {
        // A zero read leaves both counters at 0, so the next call asks the source again and can go
        // on after a rewind.
        m_blockFrames = source.Read(m_block.data(), kBlockFrames);
        m_blockPos = 0;
        if (m_blockFrames == 0)
            return false;
    }
    const int16_t* s = m_block.data() + m_blockPos * static_cast<size_t>(m_from.channels);
    ++m_blockPos;
    const int32_t left = s[0];
    const int32_t right = m_from.channels > 1 ? s[1] : s[0];
    if (m_to.channels == 1)
        frame = {(left + right) / 2, 0};
    else
        frame = {left, right};
    return true;
}

size_t FormatConverter::Read(ISoundSource& source, int16_t* dst, size_t frameCount)
{
    if (!m_haveA) {
        if (!NextFrame(source, m_a))
            return 0;
        m_haveA = true;
    }
    const size_t channels = static_cast<size_t>(m_to.channels);
    size_t written = 0;
    while (written < frameCount) {
        // A step of 2.0 drops two source frames per output frame. If the source runs dry here, the
        // fraction stays at or above one and the next call finishes the move.
        while (m_fraction >= kOne) {
            if (!m_haveB && !NextFrame(source, m_b))
                return written;
            m_a = m_b;
            m_haveB = false;
            m_fraction -= kOne;
        }
        if (!m_haveB) {
            if (!NextFrame(source, m_b))
                return written;
            m_haveB = true;
        }
        const int64_t f = static_cast<int64_t>(m_fraction);
        for (size_t c = 0; c < channels; ++c) {
            const int64_t a = m_a[c];
            const int64_t b = m_b[c];
            // f is below 2^32, so the product fits 64 bits and the result lies between a and b.
            dst[written * channels + c] = static_cast<int16_t>(a + (((b - a) * f) >> 32));
        }
        ++written;
        m_fraction += m_step;
    }
    return written;
}

} // namespace zav::audio
