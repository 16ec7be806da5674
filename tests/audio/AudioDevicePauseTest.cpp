// The audio device pauses while nothing sounds and resumes at the next
// sound: the mix is not asked for frames while paused, a sound started then
// is heard from its first sample, and a stopped sound's fade-out is heard
// whole before the pause.
#include "tests/audio/SoundRig.h"

namespace zav::test {
namespace {

TEST(AudioDevicePause, SilenceAfterStartPausesTheDeviceAndTheMixIsNotAsked)
{
    SoundRig rig("pause-idle");
    rig.Start();
    rig.Run(200);
    ASSERT_TRUE(rig.sound->DevicePaused());
    EXPECT_TRUE(rig.Backend().AudioPaused());
    const uint64_t mixed = rig.Backend().AudioFramesMixed();
    EXPECT_GE(mixed, audio::kPauseAfterFrames);
    rig.Run(1000);
    EXPECT_EQ(rig.Backend().AudioFramesMixed(), mixed);
    // The paused device still plays its silence.
    EXPECT_EQ(rig.capture.size(), size_t{1200} * 44100 / 1000 * 2);
}

TEST(AudioDevicePause, ASoundStartedWhilePausedIsHeardFromItsFirstSample)
{
    const std::vector<uint8_t> beep = WavFile(Tone(441, 44100, 2, 0.3), 44100, 2);
    // The same sound started on a device that has not paused.
    SoundRig running("pause-reference");
    running.Put("se/beep.wav", beep);
    running.Start();
    running.Player().PlaySound(0, "beep", "se", 0);
    running.Run(100);

    SoundRig rig("pause-start");
    rig.Put("se/beep.wav", beep);
    rig.Start();
    rig.Run(200);
    ASSERT_TRUE(rig.sound->DevicePaused());
    rig.Player().PlaySound(0, "beep", "se", 0);
    EXPECT_FALSE(rig.Backend().AudioPaused());
    rig.Run(100);
    const std::vector<int16_t> heard = rig.Left(200, 100);
    const std::vector<int16_t> expected = running.Left(0, 100);
    ASSERT_EQ(heard.size(), size_t{4410});
    EXPECT_GT(Rms(heard), 1000);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Rms(rig.Left(0, 200)), 0);
}

TEST(AudioDevicePause, AStoppedSoundFadesOutWholeBeforeThePause)
{
    SoundRig rig("pause-stop");
    rig.Put("bgm/loop.ogg", OggFile(Tone(441, 44100, 2, 1.0), 44100, 2));
    rig.Start();
    rig.Player().PlaySound(0, "loop", "bgm");
    rig.Run(500);
    EXPECT_FALSE(rig.sound->DevicePaused());
    const uint64_t stopMs = rig.Now();
    rig.Player().StopChannel(audio::kMusicChannel);
    rig.Run(1);
    EXPECT_FALSE(rig.sound->DevicePaused());
    rig.Run(299);
    EXPECT_TRUE(rig.sound->DevicePaused());
    // The 5 ms ramp was mixed, then silence.
    EXPECT_GT(Rms(rig.Left(stopMs, 4)), 0);
    EXPECT_EQ(Rms(rig.Left(stopMs + 6, 294)), 0);
}

} // namespace
} // namespace zav::test
