/*
 * Sums the channels, the fade-outs of stopped sounds and the movie in 32-bit blocks, then adds
 * each block to the caller's 16-bit frames. A voice's cursor runs round a two-second cycle, and
 * each time it enters a half, the other half is released and a refill is requested. The main
 * thread and Pull share voices without locks: a voice's `active` flag and `m_pulling` keep Pull
 * off a channel being changed, and `tailState` says who may use its fade-out.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace zav::audio {

namespace {

constexpr uint32_t kOutputRate = 44100;
// Output frames of one buffer cycle (two seconds) and of one half.
constexpr uint32_t kCycleFrames = 2 * kOutputRate;
constexpr uint32_t kHalfCycle = kOutputRate;
// Frames a gain change takes from silence to full (10 ms).
constexpr float kRampStep = 1.0f / 441.0f;
constexpr size_t kMixBlock = 1024;

struct StereoFrame {
    int32_t left = 0;
    int32_t right = 0;
};

// The channel's frame at `pos` output frames into the two-second cycle,
// whose half the caller has found ready: a channel at half the output rate
// plays each of its frames twice, the second time half-way to the next one
// when that one is ready to be read.
StereoFrame FrameAt(const SoundChannel& channel, uint32_t pos)
{
    // At half rate, position 5 gives frame 2, and being odd it becomes the mean of frames 2 and 3.
    // FormatOfChannel pairs 22050 Hz with two channels only, so the averaging reads stereo
    // samples.
    const ChannelFormat format = channel.Format();
    const int16_t* samples = channel.Samples();
    const uint32_t bufferFrames = static_cast<uint32_t>(channel.HalfFrames() * 2);
    const bool halfRate = format.rate * 2 == static_cast<int>(kOutputRate);
    const uint32_t frame = halfRate ? pos / 2 : pos;
    StereoFrame out;
    if (format.channels == 2) {
        out.left = samples[frame * 2];
        out.right = samples[frame * 2 + 1];
    } else {
        out.left = out.right = samples[frame];
    }
    if (halfRate && (pos & 1u)) {
        // The frame after the last one is frame 0, which lies in the other half, so its readiness
        // is asked for separately. If that half is not ready, the current frame is simply
        // repeated.
        const uint32_t next = (frame + 1) % bufferFrames;
        if (channel.HalfReady(next >= bufferFrames / 2 ? 1 : 0)) {
            out.left = (out.left + samples[next * 2]) / 2;
            out.right = (out.right + samples[next * 2 + 1]) / 2;
        }
    }
    return out;
}

} // namespace

float GainOfAttenuation(int attenuation)
{
    const int a = std::clamp(attenuation, 0, 100);
    // The formula alone would leave a gain of about 0.003 at 100; this makes it exactly silent.
    if (a == 100)
        return 0.0f;
    // For 25 this is -312.5, cut to -312, a gain of about 0.70.
    const double centiBel = -(a * a) * 0.5; // hundredths of a decibel, truncated as the device takes it
    return static_cast<float>(std::pow(10.0, std::trunc(centiBel) / 2000.0));
}

Mixer::Mixer(IChannelEndSink& ends, RefillMode mode) : m_mode(mode)
{
    for (size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i] = std::make_unique<SoundChannel>(static_cast<int>(i), ends);
    // Threads start only after the loop above has made all the channels, since RunRefills uses
    // them.
    if (m_mode == RefillMode::Threaded) {
        for (size_t i = 0; i < m_voices.size(); ++i)
            m_voices[i].thread = std::thread([this, i] { RunRefills(i); });
    }
}

Mixer::~Mixer()
{
    // Set before the wake-ups, so that a woken thread sees it and returns instead of waiting
    // again.
    m_exit.store(true);
    for (Voice& voice : m_voices) {
        if (voice.thread.joinable()) {
            voice.wake.release();
            voice.thread.join();
        }
    }
}

void Mixer::RunRefills(size_t index)
{
    Voice& voice = m_voices[index];
    for (;;) {
        voice.wake.acquire();
        if (m_exit.load())
            return;
        // Taking the request leaves -1 behind, so a wake-up whose request Stop has withdrawn does
        // nothing. Generation 7 with half 1 is stored as 15 and comes apart again as 15 & 1 = 1
        // and 15 >> 1 = 7.
        const int64_t request = voice.pendingRefill.exchange(-1);
        if (request >= 0)
            m_channels[index]->Refill(static_cast<int>(request & 1), static_cast<uint32_t>(request >> 1));
    }
}

void Mixer::HalfEntered(size_t index, int half)
{
    SoundChannel& channel = *m_channels[index];
    channel.ReleaseHalf(1 - half);
    const uint32_t generation = channel.Generation();
    if (m_mode == RefillMode::Synchronous) {
        channel.Refill(half, generation);
        return;
    }
    // Stored before the release so that the woken thread finds it; a request not yet taken is
    // replaced by this newer one.
    m_voices[index].pendingRefill.store(static_cast<int64_t>(generation) * 2 + half);
    m_voices[index].wake.release();
}

void Mixer::Pull(int16_t* frames, size_t frameCount)
{
    // Raised before any `active` flag is read. LeaveAlone does the reverse, clearing the flag and
    // then waiting for this one, so either Pull sees the channel inactive or LeaveAlone waits for
    // Pull to finish.
    m_pulling.store(true);
    std::array<int32_t, kMixBlock * 2> mix;
    bool sounding = m_movie.Playing();
    size_t done = 0;
    while (done < frameCount) {
        const size_t block = std::min(kMixBlock, frameCount - done);
        std::fill(mix.begin(), mix.begin() + static_cast<ptrdiff_t>(block * 2), 0);
        for (size_t i = 0; i < m_voices.size(); ++i) {
            // Apart from the `active` test below, because a channel can play a new sound while the
            // old one still fades.
            if (m_voices[i].tailState.load(std::memory_order_acquire) == kTailReady) {
                MixTail(m_voices[i], mix.data(), block);
                sounding = true;
            }
            if (m_voices[i].active.load()) {
                MixChannel(i, mix.data(), block);
                sounding = true;
            }
        }
        m_movie.MixInto(mix.data(), block);
        int16_t* out = frames + done * 2;
        // The frames may already hold sound: 20000 plus a mix of 15000 is held at 32767 instead of
        // wrapping round.
        for (size_t s = 0; s < block * 2; ++s)
            out[s] = static_cast<int16_t>(std::clamp<int32_t>(out[s] + mix[s], -32768, 32767));
        done += block;
    }
    if (sounding)
        m_quietFrames.store(0);
    else
        m_quietFrames.fetch_add(frameCount);
    m_pulling.store(false);
}

void Mixer::SetWake(std::function<void()> wake)
{
    m_wake = wake;
    m_movie.SetWake(std::move(wake));
}

bool Mixer::QuietFor(uint64_t frames) const
{
    if (m_movie.Playing())
        return false;
    for (const Voice& voice : m_voices)
        if (voice.active.load() || voice.tailState.load() != kTailNone)
            return false;
    return m_quietFrames.load() >= frames;
}

void Mixer::MixChannel(size_t index, int32_t* mix, size_t frameCount)
{
    Voice& voice = m_voices[index];
    SoundChannel& channel = *m_channels[index];
    // A sound that has reached its end is led down to silence by the same ramp as a volume change.
    const float target = channel.EndReached() ? 0.0f : voice.targetGain.load(std::memory_order_relaxed);

    size_t done = 0;
    while (done < frameCount) {
        const int half = voice.cursor >= kHalfCycle ? 1 : 0;
        const uint32_t halfEnd = half == 0 ? kHalfCycle : kCycleFrames;
        // A run stops at the edge of a half, so one readiness test covers it. From cursor 44000, a
        // block of 1024 is mixed as 100 frames and then 924.
        const size_t run = std::min<size_t>(frameCount - done, halfEnd - voice.cursor);
        if (channel.HalfReady(half)) {
            for (size_t k = 0; k < run; ++k) {
                const StereoFrame frame = FrameAt(channel, voice.cursor + static_cast<uint32_t>(k));
                // min and max land exactly on the target, so the ramp ends instead of swinging
                // around it.
                if (voice.gain != target) {
                    voice.gain = voice.gain < target ? std::min(target, voice.gain + kRampStep)
                                                     : std::max(target, voice.gain - kRampStep);
                }
                mix[(done + k) * 2] += static_cast<int32_t>(static_cast<float>(frame.left) * voice.gain);
                mix[(done + k) * 2 + 1] += static_cast<int32_t>(static_cast<float>(frame.right) * voice.gain);
            }
        }
        // The cursor moves on even when the half was not ready, so a late refill costs silence but
        // no delay.
        done += run;
        voice.cursor += static_cast<uint32_t>(run);
        if (voice.cursor == kHalfCycle)
            HalfEntered(index, 1);
        else if (voice.cursor == kCycleFrames) {
            voice.cursor = 0;
            HalfEntered(index, 0);
        }
    }
    voice.playedFrames.fetch_add(frameCount, std::memory_order_relaxed);
}

void Mixer::MixTail(Voice& voice, int32_t* mix, size_t frameCount)
{
    const size_t run = std::min<size_t>(frameCount, kStopRampFrames - voice.tailPos);
    for (size_t k = 0; k < run * 2; ++k)
        mix[k] += voice.tail[voice.tailPos * 2 + k];
    voice.tailPos += static_cast<uint32_t>(run);
    int ready = kTailReady;
    // Changes the state only if it is still kTailReady; a Stop that has meanwhile set kTailWriting
    // keeps its claim.
    if (voice.tailPos == kStopRampFrames)
        voice.tailState.compare_exchange_strong(ready, kTailNone);
}

void Mixer::WriteTail(size_t index, bool addEarlierFade)
{
    Voice& voice = m_voices[index];
    const SoundChannel& channel = *m_channels[index];
    // What is left of an earlier fade-out goes on under the new one.
    std::array<int16_t, kStopRampFrames * 2> earlier{};
    if (addEarlierFade)
        std::copy(voice.tail.begin() + voice.tailPos * 2, voice.tail.end(), earlier.begin());
    // Frames in a half that is not ready count as silence, leaving just the earlier fade. The
    // factor falls from 219/220 of the voice's gain to exactly 0 on the last frame.
    for (uint32_t k = 0; k < kStopRampFrames; ++k) {
        const uint32_t pos = (voice.cursor + k) % kCycleFrames;
        StereoFrame frame;
        if (channel.HalfReady(pos >= kHalfCycle ? 1 : 0))
            frame = FrameAt(channel, pos);
        const float gain = voice.gain * static_cast<float>(kStopRampFrames - 1 - k) / kStopRampFrames;
        const auto faded = [&](int32_t sample, int16_t under) {
            return static_cast<int16_t>(
                std::clamp<int32_t>(static_cast<int32_t>(static_cast<float>(sample) * gain) + under, -32768, 32767));
        };
        voice.tail[k * 2] = faded(frame.left, earlier[k * 2]);
        voice.tail[k * 2 + 1] = faded(frame.right, earlier[k * 2 + 1]);
    }
    voice.tailPos = 0;
}

void Mixer::LeaveAlone(size_t index)
{
    m_voices[index].active.store(false);
    while (m_pulling.load())
        std::this_thread::yield();
}

void Mixer::Play(int channel, std::string name, std::unique_ptr<ISoundSource> source, bool loop, int64_t loopStart,
                 int attenuation)
{
    const size_t index = static_cast<size_t>(channel);
    // Comes first, since the fields set below are also used by Pull and may be written only once
    // the channel is inactive.
    Stop(channel);
    Voice& voice = m_voices[index];
    SoundChannel& ch = *m_channels[index];
    ch.Start(std::move(source), loop, loopStart);
    voice.name = std::move(name);
    voice.attenuation = std::clamp(attenuation, 0, 100);
    voice.gain = GainOfAttenuation(voice.attenuation);
    voice.targetGain.store(voice.gain);
    voice.cursor = 0;
    voice.playedFrames.store(0);
    // The other half fills while the first one plays, as the first
    // crossing of offset 0 asks.
    HalfEntered(index, 0);
    m_quietFrames.store(0);
    // Set last, so that a Pull which sees the voice active also sees its source, gain and cursor.
    voice.active.store(true);
    if (m_wake)
        m_wake();
}

std::string Mixer::Stop(int channel)
{
    const size_t index = static_cast<size_t>(channel);
    Voice& voice = m_voices[index];
    // Read before LeaveAlone clears `active`. The fade must then be written before Reset, because
    // WriteTail still reads the channel's samples.
    const bool sounding = voice.active.load() && !m_channels[index]->EndReached();
    // No Pull mixes the fade-out of an earlier stop once LeaveAlone returns.
    const bool fading = voice.tailState.exchange(kTailWriting) == kTailReady;
    LeaveAlone(index);
    if (sounding)
        WriteTail(index, fading);
    voice.tailState.store(sounding || fading ? kTailReady : kTailNone, std::memory_order_release);
    voice.pendingRefill.store(-1);
    std::string fault = m_channels[index]->Reset();
    voice.name.clear();
    voice.cursor = 0;
    return fault;
}

void Mixer::SetAttenuation(int channel, int attenuation)
{
    Voice& voice = m_voices[static_cast<size_t>(channel)];
    voice.attenuation = std::clamp(attenuation, 0, 100);
    voice.targetGain.store(GainOfAttenuation(voice.attenuation));
}

ChannelStatus Mixer::Status(int channel) const
{
    const size_t index = static_cast<size_t>(channel);
    const Voice& voice = m_voices[index];
    ChannelStatus status;
    status.name = voice.name;
    status.playing = voice.active.load() && !m_channels[index]->EndReached();
    status.looping = status.playing && m_channels[index]->Looping();
    status.attenuation = voice.attenuation;
    // Counts output frames since Play, silent ones included, and runs on through loops: 88200
    // frames give 2000 ms.
    status.positionMs = voice.playedFrames.load() * 1000 / kOutputRate;
    return status;
}

} // namespace zav::audio
