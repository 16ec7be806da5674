/*
 * Checks that a channel stopped in mid-sound falls to silence over kStopRampFrames output frames.
 * SteadySource delivers a constant level without end, PullLeft takes frames from the mixer and
 * keeps the left samples, and LargestStep measures the biggest jump among them. The tests pull
 * some frames first, so that the channel has reached a level to fade from, then stop it, replace
 * its sound or stop it twice.
 */
#include "audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zav::audio {
namespace {

class NoEnds final : public IChannelEndSink {
public:
    void ChannelEnded(int) override {}
};

// A steady level for ever, so that any step in the output is the mixer's.
class SteadySource final : public ISoundSource {
public:
    SteadySource(int rate, int channels, int16_t level) : m_format{rate, channels}, m_level(level) {}
    SourceFormat Format() const override { return m_format; }
    size_t Read(int16_t* dst, size_t frameCount) override
    {
        // frameCount counts frames, so a stereo source fills two samples for each one.
        std::fill(dst, dst + frameCount * static_cast<size_t>(m_format.channels), m_level);
        return frameCount;
    }
    bool Seek(uint64_t) override { return true; }

private:
    SourceFormat m_format;
    int16_t m_level;
};

// Pull writes left and right samples in turn, hence twice as many samples as frames. Each call
// moves the mix on, so successive calls give neighbouring stretches of the output.
std::vector<int16_t> PullLeft(Mixer& mixer, size_t frames)
{
    std::vector<int16_t> stereo(frames * 2, 0);
    mixer.Pull(stereo.data(), frames);
    std::vector<int16_t> left(frames);
    for (size_t i = 0; i < frames; ++i)
        left[i] = stereo[i * 2];
    return left;
}

// The largest change between two neighbouring samples, from the sample
// before `samples` on.
int LargestStep(int16_t before, const std::vector<int16_t>& samples)
{
    int largest = 0;
    int previous = before;
    for (const int16_t s : samples) {
        // The subtraction is done in int, so even the step from -32768 to 32767 does not overflow.
        largest = std::max(largest, std::abs(s - previous));
        previous = s;
    }
    return largest;
}

struct StopCase {
    const char* name;
    int channel;
    SourceFormat format;
    int attenuation;
};

TEST(MixerStopRamp, AStopMidSoundFadesOutOverAFewMilliseconds)
{
    const StopCase cases[] = {
        {"music, full level", 0, {44100, 2}, 0},
        {"music, attenuated", 0, {44100, 2}, 30},
        {"voice, mono", 2, {44100, 1}, 0},
        {"effect at half the output rate", 3, {22050, 2}, 0},
    };
    constexpr int16_t kLevel = 20000;
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoEnds ends;
        Mixer mixer(ends, RefillMode::Synchronous);
        mixer.Play(c.channel, "steady.ogg", std::make_unique<SteadySource>(c.format.rate, c.format.channels, kLevel),
                   true, 0, c.attenuation);
        const std::vector<int16_t> playing = PullLeft(mixer, 3000);
        // The level is read from the output and not taken from kLevel, so that the limits below
        // also fit the attenuated row.
        const int16_t level = playing.back();
        ASSERT_GT(level, 1000);
        mixer.Stop(c.channel);
        EXPECT_FALSE(mixer.IsPlaying(c.channel));

        const std::vector<int16_t> after = PullLeft(mixer, 1000);
        // From the level it reached down to silence in even steps, never
        // one jump: the ramp's step is the level over its length.
        EXPECT_LE(LargestStep(level, after), level / static_cast<int>(kStopRampFrames) + 2);
        // The fade has to start near the level reached: at 20000 the first sample after the stop
        // must still be above 18000.
        EXPECT_GT(after.front(), level * 9 / 10);
        EXPECT_TRUE(std::is_sorted(after.begin(), after.begin() + kStopRampFrames, std::greater<>()));
        EXPECT_TRUE(std::all_of(after.begin() + kStopRampFrames, after.end(), [](int16_t s) { return s == 0; }));
    }
}

TEST(MixerStopRamp, ANewSoundStartsOverTheFadeOfTheOldOne)
{
    // The old sound plays at 10000 and the new one at 4000. At the change they add up to about
    // 14000, and once the fade is over the 4000 remain. The largest step is therefore bounded by
    // the old sound's ramp alone, 10000 over its length; the 2 added leaves room for rounding.
    NoEnds ends;
    Mixer mixer(ends, RefillMode::Synchronous);
    mixer.Play(0, "a.ogg", std::make_unique<SteadySource>(44100, 2, 10000), true, 0, 0);
    (void)PullLeft(mixer, 1000);
    mixer.Play(0, "b.ogg", std::make_unique<SteadySource>(44100, 2, 4000), true, 0, 0);
    const std::vector<int16_t> after = PullLeft(mixer, 1000);
    EXPECT_GT(after.front(), 13000); // the new sound over the old one's fade
    EXPECT_EQ(after.back(), 4000);
    EXPECT_LE(LargestStep(14000, after), 10000 / static_cast<int>(kStopRampFrames) + 2);
}

TEST(MixerStopRamp, StoppingAnIdleChannelLeavesAFadeGoing)
{
    NoEnds ends;
    Mixer mixer(ends, RefillMode::Synchronous);
    mixer.Play(0, "a.ogg", std::make_unique<SteadySource>(44100, 2, 10000), true, 0, 0);
    (void)PullLeft(mixer, 1000);
    mixer.Stop(0);
    // The second stop comes 100 frames into the fade. The first sample of the next pull is
    // compared with the last one of this pull, so a fade cut off or begun anew there would show as
    // a jump.
    const std::vector<int16_t> first = PullLeft(mixer, 100);
    mixer.Stop(0); // idle now: nothing more to fade, nothing cut short
    const std::vector<int16_t> rest = PullLeft(mixer, 400);
    EXPECT_LE(LargestStep(first.back(), rest), 10000 / static_cast<int>(kStopRampFrames) + 2);
    EXPECT_EQ(rest.back(), 0);
}

} // namespace
} // namespace zav::audio
