// One of the nineteen streaming channels: a two-second buffer in the
// channel's format made of two halves, the play cursor the mixer moves, and
// the refill that decodes the next half while the other one plays.
//
// Who touches what: the mixer (audio callback) reads the halves marked
// ready, moves the cursor and asks for a refill when the cursor crosses a
// half boundary; the refill (the channel's thread, or the mixer itself in a
// synchronous run) fills the half just left under the channel's lock; the
// main thread starts and stops sources, only while the mixer has been told
// to leave the channel alone. Private to audio/.
#pragma once

#include "audio/ChannelFormat.h"
#include "audio/FormatConverter.h"
#include "audio/SoundSource.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zav::audio {

// Told when a channel has played its last data (from the refill's thread);
// the main thread then stops the channel.
class IChannelEndSink {
public:
    virtual ~IChannelEndSink() = default;
    virtual void ChannelEnded(int channel) = 0;
};

class SoundChannel {
public:
    SoundChannel(int index, IChannelEndSink& ends);

    int Index() const { return m_index; }
    ChannelFormat Format() const { return m_format; }
    size_t HalfFrames() const { return m_halfFrames; }

    // Main thread, while the mixer leaves the channel alone: takes the new
    // source and fills half 0.
    void Start(std::unique_ptr<ISoundSource> source, bool loop, int64_t loopStart);
    // Main thread, while the mixer leaves the channel alone: closes the
    // source and silences the buffer; waits for a refill in progress.
    // Returns the decoding fault that ended the data early, if any.
    std::string Reset();
    // Main thread: whether the sound rewinds at its end, from the next
    // refill on; a sound whose last data is already buffered still ends.
    void SetLooping(bool loop);

    // Refill after the cursor entered half `entered`: fills the other half
    // (or notices the end). Takes the channel's lock. A request made for an
    // earlier sound (`generation` no longer current) does nothing.
    void Refill(int entered, uint32_t generation);
    // Counts the sounds started on this channel.
    uint32_t Generation() const { return m_generation.load(std::memory_order_acquire); }

    // Mixer side; the samples exist from the first Start on.
    const int16_t* Samples() const { return m_buffer.data(); }
    bool HalfReady(int half) const { return m_ready[half].load(std::memory_order_acquire); }
    void ReleaseHalf(int half) { m_ready[half].store(false, std::memory_order_release); }
    bool EndReached() const { return m_endReached.load(std::memory_order_acquire); }
    bool Looping() const { return m_loop; }

private:
    void FillHalf(int half);

    const int m_index;
    const ChannelFormat m_format;
    const size_t m_halfFrames;
    IChannelEndSink& m_ends;
    std::vector<int16_t> m_buffer;
    std::atomic<bool> m_ready[2] = {false, false};
    std::atomic<bool> m_endReached{false};
    std::atomic<uint32_t> m_generation{0};

    std::mutex m_lock; // the source, the converter and the half states
    std::unique_ptr<ISoundSource> m_source;
    FormatConverter m_converter;
    bool m_loop = false;
    int64_t m_loopStart = -1;
    int m_lastHalf = 0;
    int m_endHalf = -1;
    bool m_stopPending = false;
    std::string m_fault;
};

} // namespace zav::audio
