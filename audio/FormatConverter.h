// Turns a source's frames into a channel's format on the way into its
// buffer: linear interpolation to the channel's rate, and mono to stereo or
// stereo (or more) to mono. The position between frames carries over from
// one call to the next and across a rewind, so a looping track's seam is as
// smooth as any other pair of frames.
#pragma once

#include "audio/ChannelFormat.h"
#include "audio/SoundSource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zav::audio {

class FormatConverter {
public:
    // Starts a new conversion from `from` to `to`.
    void Reset(SourceFormat from, ChannelFormat to);
    // Writes up to `frameCount` frames in the channel's format into `dst`;
    // fewer when the source ran out (the caller may rewind the source and
    // call again to continue seamlessly).
    size_t Read(ISoundSource& source, int16_t* dst, size_t frameCount);

private:
    using Frame = std::array<int32_t, 2>;
    bool NextFrame(ISoundSource& source, Frame& frame);

    SourceFormat m_from;
    ChannelFormat m_to;
    uint64_t m_step = 0; // source frames per channel frame, 32.32 fixed point
    uint64_t m_fraction = 0;
    Frame m_a{};
    Frame m_b{};
    bool m_haveA = false;
    bool m_haveB = false;
    std::vector<int16_t> m_block;
    size_t m_blockFrames = 0;
    size_t m_blockPos = 0;
};

} // namespace zav::audio
