// The movie player on clips made at test time: the containers and codecs
// it reads, the pictures due at each time, the end, the loop, its sound in
// the mix, and the files it refuses.
#include "audio/Mixer.h"
#include "audio/MoviePlayer.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/MovieClips.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zav::test {
namespace {

using audio::DecodeMode;
using audio::MovieOpenError;

// Music, voice and effects are switched on and unattenuated here. bgmEnabled can be changed by a
// test, because the movie's sound follows the music switch.
class FakeSettings final : public audio::ISoundSettings {
public:
    int BgmEnabled() const override { return bgmEnabled; }
    int VoiceEnabled() const override { return 1; }
    int SoundEffectsEnabled() const override { return 1; }
    int BgmAttenuation() const override { return 0; }
    int VoiceAttenuation() const override { return 0; }
    int SoundEffectAttenuation() const override { return 0; }
    int SoundFade() const override { return 0; }
    int VoiceDucking() const override { return 0; }
    int VoiceGroups() const override { return 3; }
    int VoiceClassAttenuation(int) const override { return 0; }
    int VoiceClassEnabled(int) const override { return 1; }
    int bgmEnabled = 1;
};

struct NoEnds final : audio::IChannelEndSink {
    void ChannelEnded(int) override {}
};

// Holds a mixer, a clock moved by hand and one player at a time. The player reads the clock
// through a callback, so a test changes `now` and then calls Advance to bring the picture up to
// date; no real time has to pass in synchronous mode.
class MoviePlayerTest : public ::testing::Test {
protected:
    std::filesystem::path Clip(const std::string& name, const tools::MovieClip& clip)
    {
        // The folder is named after the running test, so clips of the same name in two tests do
        // not overwrite each other.
        const std::filesystem::path path =
            std::filesystem::path(TestWorkDir(::testing::UnitTest::GetInstance()->current_test_info()->name())) / name;
        WriteClip(path, clip);
        return path;
    }
    audio::MoviePlayer& Player(DecodeMode mode = DecodeMode::Synchronous)
    {
        // The former player is destroyed by this assignment, after the new one is built, so a
        // reference from an earlier call must not be used again. Loops call Player() in each round
        // to start with a fresh one.
        m_player = std::make_unique<audio::MoviePlayer>(m_mixer.Movie(), settings, [this] { return now; }, mode);
        return *m_player;
    }
    // Tells which picture of the clip is shown, or -1 when there is none. The clips carry the
    // index in byte 2 of the pixel, beside fixed blue and green in bytes 0 and 1; it is moved to
    // bits 16 to 23, where ClipIndexOf expects it. The centre pixel is read: row 120, byte 640 in
    // a 320 by 240 picture. Player() must have been called before.
    int ShownIndex() const
    {
        const CBuffer& picture = m_player->Picture();
        if (picture.IsEmpty())
            return -1;
        const uint8_t* pixel = picture.Row(picture.Height() / 2) + picture.Width() / 2 * 4;
        return ClipIndexOf(static_cast<uint32_t>(pixel[2]) << 16);
    }
    // The loudest sample of `ms` of the mix.
    int MixPeak(int ms)
    {
        // For 200 ms this is 8820 frames or 17640 samples; Pull is given the number of frames. The
        // pull uses up that stretch of the mix.
        std::vector<int16_t> frames(static_cast<size_t>(44100 * ms / 1000) * 2, 0);
        m_mixer.Pull(frames.data(), frames.size() / 2);
        int peak = 0;
        for (const int16_t sample : frames)
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    }

    FakeSettings settings;
    // Starting away from 0 keeps the clock's value apart from the movie's own time, which counts
    // from PlayFromStart.
    uint64_t now = 1000;

private:
    // The order of these three matters: members are destroyed from the last to the first, so the
    // player goes before the mixer it plays into, and the mixer before its end sink.
    NoEnds m_ends;
    audio::Mixer m_mixer{m_ends, audio::RefillMode::Synchronous};
    std::unique_ptr<audio::MoviePlayer> m_player;
};

TEST_F(MoviePlayerTest, EachContainerOpensWithItsFrameSizeRateAndSound)
{
    const struct {
        const char* name;
        tools::MovieClip clip;
    } rows[] = {
        {"a.avi", AviClip()},
        {"a.wmv", WmvClip()},
        {"a.mp4", Mp4Clip()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        audio::MoviePlayer& player = Player();
        ASSERT_EQ(player.Open(Clip(row.name, row.clip).string()), MovieOpenError::None);
        EXPECT_TRUE(player.IsReady());
        EXPECT_TRUE(player.HasVideo());
        EXPECT_EQ(player.GetRect(), (Rect{0, 0, 320, 240}));
        EXPECT_FALSE(player.IsFullSize());
        EXPECT_NEAR(player.GetDurationMs(), 1000, 80);
        player.PlayFromStart();
        EXPECT_TRUE(player.Advance());
        EXPECT_EQ(ShownIndex(), 0);
        const uint8_t* pixel = player.Picture().Row(10) + 10 * 4;
        // The colours are compared with some tolerance, since encoding and decoding may shift them
        // slightly.
        EXPECT_NEAR(pixel[0], kClipBlue, 12);
        EXPECT_NEAR(pixel[1], kClipGreen, 12);
        // The tone's peak is 0.3 * 32767, about 9830, so anything from about 7330 to 12330 passes.
        EXPECT_NEAR(MixPeak(200), 0.3 * 32767, 2500) << "the tone plays";
    }
}

TEST_F(MoviePlayerTest, ThePictureOfEachTimeIsShownOnTheClock)
{
    audio::MoviePlayer& player = Player();
    ASSERT_EQ(player.Open(Clip("op.wmv", WmvClip()).string()), MovieOpenError::None);
    player.PlayFromStart();
    // The clip has 30 pictures a second, so the index is atMs * 30 / 1000 rounded down: 20 ms is
    // still picture 0, 34 ms gives 1.02 and so picture 1, and 990 ms gives 29.7 and so picture 29,
    // the last.
    const struct {
        uint64_t atMs;
        int index;
    } rows[] = {{0, 0}, {20, 0}, {34, 1}, {100, 3}, {500, 15}, {990, 29}};
    const uint64_t start = now;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.atMs);
        // Times are set from the start and not added up, so each row can be read by itself.
        now = start + row.atMs;
        player.Advance();
        EXPECT_EQ(ShownIndex(), row.index);
        EXPECT_EQ(player.GetTimeMs(), static_cast<int64_t>(row.atMs));
        EXPECT_EQ(player.GetFrame(), static_cast<int64_t>(row.atMs * 30 / 1000));
    }
}

TEST_F(MoviePlayerTest, AtTheEndItPausesOnTheLastPictureOrLoops)
{
    audio::MoviePlayer& player = Player();
    // Ten pictures last about 333 ms, so the step of 400 ms below goes past the end and leaves
    // picture 9 showing.
    ASSERT_EQ(player.Open(Clip("a.avi", AviClip(10)).string()), MovieOpenError::None);
    player.PlayFromStart();
    player.Advance();
    now += 400;
    player.Advance();
    EXPECT_TRUE(player.Ended());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.IsRunning());
    EXPECT_EQ(ShownIndex(), 9);
    now += 1000;
    EXPECT_FALSE(player.Advance());
    EXPECT_EQ(ShownIndex(), 9) << "the last picture stays";

    // SetLoop returns the setting it replaces: false the first time, true the second.
    EXPECT_FALSE(player.SetLoop(true));
    EXPECT_TRUE(player.SetLoop(true));
    player.PlayFromStart();
    player.Advance();
    now += 400;
    player.Advance();
    EXPECT_FALSE(player.Ended());
    EXPECT_TRUE(player.IsRunning());
    // Counted from the Advance that met the end, 40 ms is picture 1; the check allows one more.
    now += 40;
    player.Advance();
    EXPECT_LE(ShownIndex(), 2) << "the movie began again";
}

TEST_F(MoviePlayerTest, PauseHoldsTheTimeAndResumeGoesOn)
{
    audio::MoviePlayer& player = Player();
    ASSERT_EQ(player.Open(Clip("a.avi", AviClip()).string()), MovieOpenError::None);
    player.PlayFromStart();
    now += 200;
    player.Advance();
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    // The 5000 ms spent paused must not count: 200 ms before and 100 ms after make 300 ms, which
    // is picture 9.
    now += 5000;
    EXPECT_EQ(player.GetTimeMs(), 200);
    EXPECT_FALSE(player.Advance());
    player.Resume();
    now += 100;
    player.Advance();
    EXPECT_EQ(player.GetTimeMs(), 300);
    EXPECT_EQ(ShownIndex(), 9);
}

TEST_F(MoviePlayerTest, WithMusicDisabledOrAtFullAttenuationItIsSilent)
{
    const struct {
        const char* name;
        int bgmEnabled;
        int attenuation;
        bool heard;
    } rows[] = {
        {"music on", 1, 0, true},
        {"music off", 0, 0, false},
        {"attenuation 100", 1, 100, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The switch is set before the player is made and opened, so these rows do not cover a
        // change during play.
        settings.bgmEnabled = row.bgmEnabled;
        audio::MoviePlayer& player = Player();
        ASSERT_EQ(player.Open(Clip("a.wmv", WmvClip()).string()), MovieOpenError::None);
        player.PlayFromStart();
        // The volume is an attenuation: 0 is full level and 100 is silence.
        player.SetVolume(row.attenuation);
        EXPECT_EQ(player.GetVolume(), row.attenuation);
        player.Advance();
        EXPECT_EQ(MixPeak(200) > 1000, row.heard);
    }
}

TEST_F(MoviePlayerTest, FilesWithoutAPlayablePictureFailTheOpen)
{
    const std::filesystem::path folder = TestWorkDir("MoviePlayerTest-refused");
    const std::filesystem::path good = Clip("good.wmv", WmvClip());
    const std::vector<uint8_t> bytes = ReadBytes(good);
    // The first 300 bytes end inside the header, so there is nothing to open. The flipped copy
    // below keeps its length but has its first 4096 bytes inverted.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 300);
    std::vector<uint8_t> flipped = bytes;
    for (size_t i = 0; i < 4096 && i < flipped.size(); ++i)
        flipped[i] = static_cast<uint8_t>(~flipped[i]);
    const std::vector<uint8_t> wav = WavFile(Tone(440, 44100, 2, 0.5), 44100, 2);
    const std::vector<uint8_t> empty;
    const struct {
        const char* name;
        // A reference, so the table holds no copies; the vectors above have to outlive it.
        const std::vector<uint8_t>& bytes;
        MovieOpenError expected;
    } rows[] = {
        {"truncated in its header", truncated, MovieOpenError::Unreadable},
        {"flipped bytes", flipped, MovieOpenError::Unreadable},
        {"sound only", wav, MovieOpenError::NoVideo},
        {"empty", empty, MovieOpenError::Unreadable},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        audio::MoviePlayer& player = Player();
        EXPECT_EQ(player.OpenBytes(row.bytes), row.expected);
        EXPECT_FALSE(player.IsReady());
        // Starting a player whose open failed must do nothing, so that a caller who goes on
        // regardless gets neither a running movie nor a new picture.
        player.PlayFromStart();
        EXPECT_FALSE(player.IsRunning()) << "nothing plays on an unopened player";
        EXPECT_FALSE(player.Advance());
    }
    audio::MoviePlayer& player = Player();
    EXPECT_EQ(player.Open((folder / "missing.wmv").string()), MovieOpenError::Unreadable);
    EXPECT_EQ(audio::MovieOpenMessage(MovieOpenError::Unreadable, "movie\\missing.wmv"),
              "ムービーの読み込みエラーです。\nmovie\\missing.wmv");
}

TEST_F(MoviePlayerTest, AFileCutShortPlaysWhatItHasAndEnds)
{
    const std::vector<uint8_t> bytes = ReadBytes(Clip("a.avi", AviClip()));
    // Half of the file still holds the header and the first pictures, so the open succeeds and the
    // loss shows only during play.
    const std::vector<uint8_t> half(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(bytes.size() / 2));
    audio::MoviePlayer& player = Player();
    ASSERT_EQ(player.OpenBytes(half), MovieOpenError::None);
    player.PlayFromStart();
    // At most 100 steps of 33 ms, 3300 ms for a clip of one second: a player that never reports
    // its end fails the check below and does not hang the test.
    for (int step = 0; step < 100 && !player.Ended(); ++step) {
        now += 33;
        player.Advance();
    }
    EXPECT_TRUE(player.Ended());
    // The whole clip would end on picture 29.
    EXPECT_LT(ShownIndex(), 29);
}

TEST_F(MoviePlayerTest, TheThreadDecodesIntoTheSlotForTheMainThread)
{
    audio::MoviePlayer& player = Player(DecodeMode::Threaded);
    ASSERT_EQ(player.Open(Clip("a.mp4", Mp4Clip()).string()), MovieOpenError::None);
    player.PlayFromStart();
    player.SetActive(true);
    // At 500 ms picture 15 is due; 14 is accepted as well. The clock then stands still, so the
    // wait below is for the decoding thread and not for the movie's time.
    now += 500;
    // The thread is given time to decode; the picture due then is shown.
    bool shown = false;
    for (int tries = 0; tries < 5000 && !shown; ++tries) {
        // A try counts only if Advance itself reports a new picture and that picture is far enough
        // on. With 1 ms of sleep between tries, the thread has at least five seconds before the
        // test gives up.
        shown = player.Advance() && ShownIndex() >= 14;
        if (!shown)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(shown);
    player.SetActive(false);
    player.Close();
    EXPECT_FALSE(player.IsReady());
}

} // namespace
} // namespace zav::test
