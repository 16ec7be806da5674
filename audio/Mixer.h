// The nineteen sound channels and the mix the audio device plays: music (0),
// ambience (1), voice (2) and sixteen sound effects (3-18), each streaming
// from its own two-half buffer, and a playing movie's sound, mixed into
// 44100 Hz signed 16-bit stereo.
//
// Pull is the audio device's callback (or, in a headless run, the virtual
// clock's): it never waits on a lock, and a half that its refill has not
// finished plays as silence. Refills run on one thread per channel, or, in
// a synchronous mixer, inside Pull itself, so that a headless run is
// deterministic sample by sample. Everything else is called from the main
// thread.
//
// Volumes are attenuations: 0 loudest ... 100 silent, played as the gain of
// -(a x a) / 2 hundredths of a decibel (50 gives 0.237); a change moves
// there over 10 ms so that it never clicks. A sound stopped while it plays
// does not end on the sample it reached either: its next few milliseconds
// fade out to silence (kStopRampFrames).
#pragma once

#include "audio/ChannelFormat.h"
#include "audio/MovieSound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundSource.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

namespace zav::audio {

enum class RefillMode { Threaded, Synchronous };

// Output frames over which a sound stopped mid-way fades out (5 ms).
inline constexpr uint32_t kStopRampFrames = 220;

// The gain (0 ... 1) of an attenuation (clamped to 0 ... 100).
float GainOfAttenuation(int attenuation);

struct ChannelStatus {
    std::string name;
    bool playing = false;
    bool looping = false;
    int attenuation = 0;
    uint64_t positionMs = 0;
};

class Mixer {
public:
    Mixer(IChannelEndSink& ends, RefillMode mode);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Adds the next `frameCount` frames of the mix to `frames` (interleaved
    // stereo), saturating. Any thread; never blocks.
    void Pull(int16_t* frames, size_t frameCount);

    // Plays `source` on `channel` under `name` from its start; a playing
    // sound is stopped first. `loop` rewinds at the end, to `loopStart`
    // when it is a frame above 0.
    void Play(int channel, std::string name, std::unique_ptr<ISoundSource> source, bool loop, int64_t loopStart,
              int attenuation);
    // Stops the channel and empties its name; safe on an idle channel.
    // Returns the decoding fault that cut the sound short (UTF-8), if any.
    std::string Stop(int channel);
    void SetAttenuation(int channel, int attenuation);
    // Whether the channel's sound rewinds at its end (SoundChannel::SetLooping).
    void SetLooping(int channel, bool loop) { m_channels[static_cast<size_t>(channel)]->SetLooping(loop); }
    int Attenuation(int channel) const { return m_voices[static_cast<size_t>(channel)].attenuation; }

    // The channel's name is not empty.
    bool IsPlaying(int channel) const { return !m_voices[static_cast<size_t>(channel)].name.empty(); }
    const std::string& Name(int channel) const { return m_voices[static_cast<size_t>(channel)].name; }
    // The channel played its last data and waits for the main thread to stop it.
    bool EndReached(int channel) const { return m_channels[static_cast<size_t>(channel)]->EndReached(); }
    ChannelStatus Status(int channel) const;
    // The movie's sound, mixed after the channels.
    MovieSound& Movie() { return m_movie; }

    // Called (main thread) whenever a sound starts: a channel's or the movie's.
    void SetWake(std::function<void()> wake);
    // Nothing sounds or is about to, and the last `frames` frames pulled
    // were silence. Main thread.
    bool QuietFor(uint64_t frames) const;

private:
    // What the mixer keeps of one channel besides its buffer.
    struct Voice {
        std::string name;           // main thread
        int attenuation = 0;        // main thread
        std::atomic<bool> active{false};
        std::atomic<float> targetGain{1.0f};
        float gain = 1.0f;          // mixer side
        uint32_t cursor = 0;        // output frames into the two-second cycle; mixer side
        std::atomic<uint64_t> playedFrames{0};
        // The half a refill was asked for and the sound it was asked for, as
        // generation x 2 + half; -1 when none is pending.
        std::atomic<int64_t> pendingRefill{-1};
        std::binary_semaphore wake{0};
        std::thread thread;
        // The fade-out of the sound last stopped mid-way (interleaved
        // stereo): written by the main thread while tailState is
        // kTailWriting, mixed while it is kTailReady.
        std::array<int16_t, kStopRampFrames * 2> tail{};
        std::atomic<int> tailState{0};
        uint32_t tailPos = 0; // mixer side
    };
    enum TailState : int { kTailNone = 0, kTailWriting = 1, kTailReady = 2 };

    void MixChannel(size_t index, int32_t* mix, size_t frameCount);
    void MixTail(Voice& voice, int32_t* mix, size_t frameCount);
    // Main thread, while the mixer leaves the channel alone: the next
    // kStopRampFrames of the channel's sound, fading from its gain to 0,
    // over what is left of the earlier fade-out when `addEarlierFade`.
    void WriteTail(size_t index, bool addEarlierFade);
    void HalfEntered(size_t index, int half);
    void RunRefills(size_t index);
    // Returns once no Pull that may have seen the channel active is still running.
    void LeaveAlone(size_t index);

    RefillMode m_mode;
    std::array<std::unique_ptr<SoundChannel>, kChannelCount> m_channels;
    std::array<Voice, kChannelCount> m_voices;
    MovieSound m_movie;
    std::atomic<bool> m_pulling{false};
    std::atomic<bool> m_exit{false};
    // Frames pulled since the mix last held a sound.
    std::atomic<uint64_t> m_quietFrames{0};
    std::function<void()> m_wake;
};

} // namespace zav::audio
