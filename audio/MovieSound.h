// The movie's sound as the mixer's twentieth input: the player's decoder
// writes 44100 Hz stereo frames into a ring of two seconds, the mix reads
// them at the movie's volume while the movie runs. Writing never waits for
// the mix; sound the mix did not take in time gives way to newer sound.
#pragma once

#include "audio/MovieDecoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace zav::audio {

class MovieSound final : public IMovieAudioSink {
public:
    MovieSound();

    // The decoder's side (the player's thread, or the main thread).
    void WriteFrames(const int16_t* frames, size_t frameCount) override;
    size_t BufferedFrames() const;
    // Drops what is buffered (a rewind, a close).
    void Clear();

    // The gain the mix plays it at (0 silent ... 1) and whether it plays
    // at all; a paused movie keeps its buffered sound.
    void SetGain(float gain) { m_gain.store(gain); }
    float Gain() const { return m_gain.load(); }
    void SetPlaying(bool playing);
    // Called (main thread) when the movie's sound starts or resumes.
    void SetWake(std::function<void()> wake) { m_wake = std::move(wake); }
    bool Playing() const { return m_playing.load(); }

    // The mix's side: adds the next `frameCount` frames into `mix`
    // (interleaved stereo). Never waits: while the writer holds the ring,
    // this block of the mix goes without the movie.
    void MixInto(int32_t* mix, size_t frameCount);

private:
    mutable std::mutex m_lock;
    std::vector<int16_t> m_ring;
    size_t m_read = 0;
    size_t m_count = 0;
    std::atomic<float> m_gain{0.0f};
    std::atomic<bool> m_playing{false};
    std::function<void()> m_wake;
};

} // namespace zav::audio
