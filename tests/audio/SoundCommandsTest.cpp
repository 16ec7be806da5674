// The sound commands played by zav-run with the mix captured: requests that
// do not restart, fades that hold the script, stops, ducking and auto mode
// waiting for the voice.
#include "tests/support/RunnerHarness.h"
#include "tests/audio/SoundRig.h"

#include "base/Cp932.h"
#include "persistence/SystemDataFile.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace zav::test {
namespace {

// A game folder with the script (UTF-8 here, CP932 on disk) and the sounds.
struct SoundGame {
    // Declared before saveDir, which is built from it: members are initialised in order of
    // declaration.
    std::string dir;
    std::string saveDir;

    explicit SoundGame(const std::string& name, const std::string& script)
        : dir(TestWorkDir(name)), saveDir(dir + "/save")
    {
        // Files are written through a void helper because gtest's ASSERT macros cannot be used in
        // a constructor.
        Put("txt/START.TXT", cp932::FromUtf8(script));
        const std::vector<uint8_t> tone = WavFile(Tone(441, 44100, 2, 1.0), 44100, 2);
        // One second of 441 Hz is 441 whole periods, so the tone loops without a step at its seam,
        // which the steepness check on the captured mix depends on.
        PutBytes("bgm/tone.wav", tone);
        PutBytes("bgm/short.wav", WavFile(Tone(441, 44100, 2, 0.5), 44100, 2));
        PutBytes("se/fx.wav", WavFile(Tone(660, 22050, 2, 0.3), 22050, 2));
        PutBytes("cv/v1.wav", WavFile(Tone(300, 44100, 1, 1.5), 44100, 1));
        // Run passes this folder to the runner even when Settings was not called.
        std::filesystem::create_directories(saveDir);
    }
    void Put(const std::string& relative, const std::string& text)
    {
        PutBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    void PutBytes(const std::string& relative, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(dir) / relative;
        std::filesystem::create_directories(path.parent_path());
        // A failed write is recorded as a fatal failure, but ASSERT returns only from this helper;
        // the caller goes on.
        ASSERT_TRUE(platform::AtomicWrite(path.string(), bytes.data(), bytes.size()).ok);
    }
    // Stores settings the run starts with.
    void Settings(const std::function<void(persistence::SystemSettings&)>& change)
    {
        platform::HeadlessBackend backend;
        platform::Platform platform(std::make_unique<platform::HeadlessBackend>());
        persistence::SystemDataFile file(saveDir, platform);
        // Starts from the defaults, so a test's callback names only the settings it cares about.
        // Call this before Run, which reads them from the same save folder.
        file.Settings() = persistence::SettingsDefaults();
        change(file.Settings());
        ASSERT_TRUE(file.Save());
    }
    RunResult Run(const std::string& scenario)
    {
        // The mix goes to out.wav in the game folder, where Left reads it, so Left has something
        // to return only after a run.
        return RunScenario(dir, scenario, dir, "--no-logo --save-dir " + saveDir + " --audio-out " + dir + "/out.wav");
    }
    // The left channel of the captured mix.
    std::vector<int16_t> Left() const
    {
        std::ifstream in(dir + "/out.wav", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> left;
        // Skips a 44-byte WAV header, then steps by 4 bytes, one frame of two 16-bit samples, and
        // joins the first two, low byte first. The bound drops a frame cut short at the end, and a
        // file that could not be opened gives an empty vector.
        for (size_t i = 44; i + 3 < bytes.size(); i += 4)
            left.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
        return left;
    }
};

std::vector<int16_t> Slice(const std::vector<int16_t>& left, uint64_t fromMs, uint64_t ms)
{
    const size_t first = static_cast<size_t>(fromMs * 44100 / 1000);
    // Only the end is clamped to the capture; a start at or past it fails the comparison below and
    // gives an empty slice. From 590 ms for 20 ms, the range is samples 26019 to 26901, 882 in
    // all.
    const size_t last = std::min(left.size(), static_cast<size_t>((fromMs + ms) * 44100 / 1000));
    return first < last ? std::vector<int16_t>(left.begin() + first, left.begin() + last) : std::vector<int16_t>{};
}

// The "clock" of every printed state, in order.
std::vector<uint64_t> Clocks(const std::string& output)
{
    std::vector<uint64_t> clocks;
    // The expression needs a name of its own: the iterator keeps a pointer to it, so a temporary
    // would be gone while matches are still being read.
    const std::regex clock("\"clock\": ?([0-9]+)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), clock); it != std::sregex_iterator(); ++it)
        clocks.push_back(std::stoull((*it)[1]));
    return clocks;
}

// Window setup put after ::START in each script here, so that the pages and choices have somewhere
// to appear.
constexpr const char* kWindow = "wnd(1)\nwnd(0, POS, 0, 500)\nwnd(0, SIZE, 1280, 220)\n"
                                "wnd(0, TXT, 120, 40, 24, 24, 3, 30)\nwnd(0, 5, 0, 0, 1280, 220, 0x102040)\n";

TEST(SoundCommands, RequestsFadesAndStops)
{
    // The short piece lasts 0.5 s, so it has ended well before its second request at 1500 ms. The
    // tone is asked for again 1000 ms into its loop and fades 500 ms later. The two effects land
    // on channels 3 and 7; number 99 brings up the message, and -1 then stops both. The last
    // bgmoff passes 1 and must stop the music without a fade.
    SoundGame game("sound-commands", std::string("::START\n") + kWindow +
                                         "bgmon(\"short\", 1)\n"
                                         "wait(1500)\n"
                                         "bgmon(\"short\", 1)\n"
                                         "wait(300)\n"
                                         "bgmon(\"tone\", 0)\n"
                                         "wait(1000)\n"
                                         "bgmon(\"tone\", 0)\n"
                                         "wait(500)\n"
                                         "bgmoff(0, 0)\n"
                                         "seon(\"fx\", 2, 0)\n"
                                         "seon(\"fx\", 2, 4)\n"
                                         "wait(300)\n"
                                         "seoff(99)\n"
                                         "seoff(-1)\n"
                                         "bgmon(\"tone\", 0)\n"
                                         "wait(300)\n"
                                         "bgmoff(1, 0)\n"
                                         ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // The two printed states mark the start and end of the fade and supply the clocks used below.
    // The click halfway through must not end it.
    const RunResult result = game.Run("until channel:0=short.wav\n"
                                      "until channel:0= within 1500\n"
                                      "run 600\n"
                                      "expect channel:0=\n"      // asked again: nothing restarts it
                                      "until channel:0=tone.wav within 500\n"
                                      "until wait=PND_SOUNDFADE within 2000\n"
                                      "print state\n"
                                      "run 600\n"
                                      "click 640 360\n"
                                      "expect wait=PND_SOUNDFADE\n"
                                      "until wait!=PND_SOUNDFADE within 1000\n"
                                      "print state\n"
                                      "expect channel:0=\n"
                                      "until channel:7=fx.wav within 500\n"
                                      "until msgbox=seoff within 1000\n"
                                      "until channel:3= within 100\n"
                                      "expect channel:7=\n"
                                      "until channel:0=tone.wav within 500\n"
                                      "until channel:0= within 500\n"
                                      "expect wait!=PND_SOUNDFADE\n");
    // Stops here on failure, since the clocks and the captured mix say nothing useful about an
    // incomplete run.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("seoff コマンドの効果音番号指定が間違っています。"), std::string::npos);
    const std::vector<uint64_t> clocks = Clocks(result.output);
    // Guards the indexing of the two fade clocks below.
    ASSERT_GE(clocks.size(), 2u);
    // Taken as soon as the wait appears. It also serves as an offset into the capture, so the
    // script clock and the captured mix have to share one time line.
    const uint64_t fadeStart = clocks[0];
    // The fade holds the script for about 1200 ms.
    EXPECT_NEAR(static_cast<double>(clocks[1] - fadeStart), 1200, 60);

    const std::vector<int16_t> left = game.Left();
    // The second bgmon of "tone" kept one continuous stream: no sample step
    // steeper than the tone's own in the second before the fade.
    const std::vector<int16_t> steady = Slice(left, fadeStart - 1200, 1150);
    // The slice runs from 1200 to 50 ms before the fade. The second request came about 500 ms
    // before the fade, so a restart would show up about 700 ms into the slice.
    int steepest = 0;
    for (size_t i = 1; i < steady.size(); ++i)
        steepest = std::max(steepest, std::abs(steady[i] - steady[i - 1]));
    const double level60 = Rms(steady);
    // A silent capture has no steps at all and would pass the next check for the wrong reason.
    EXPECT_GT(level60, 0);
    // 1005 is the steepest step of the tone at full level. It is scaled by the gain at attenuation
    // 60, with 20 percent to spare.
    EXPECT_LT(steepest, 1005 * audio::GainOfAttenuation(60) * 1.2);
    // At 600 ms the level is the fade's: 60 + 40 x 600 / 1200 = 80.
    const double at600 = Rms(Slice(left, fadeStart + 590, 20));
    // Dividing by the gain at 60 takes the measured level back to full, and the gain at 80 brings
    // it down to the middle of the fade. Working from the measured level keeps the source's own
    // amplitude out of the sum.
    const double expected = level60 * audio::GainOfAttenuation(80) / audio::GainOfAttenuation(60);
    EXPECT_NEAR(at600, expected, expected * 0.15);
    // Near its end the music is all but silent.
    EXPECT_LT(Rms(Slice(left, fadeStart + 1170, 20)), level60 * 0.05);
}

TEST(SoundCommands, EnvoffStopsOnlyTheAmbience)
{
    // The script sets reg just after envoff, which lets the scenario tell that the command has
    // been passed before it looks at the channels.
    SoundGame game("sound-envoff", std::string("::START\n") + kWindow +
                                       "bgmon(\"tone\", 0)\n"
                                       "envon(\"fx\", 0)\n"
                                       "wait(200)\n"
                                       "envoff(1, 0)\n"
                                       "%reg = 1\n"
                                       ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // Music is checked both before the stop and 200 ms after the ambience has gone, so a stop that
    // reached channel 0 late would still be caught.
    const RunResult result = game.Run("until channel:1=fx.wav within 1000\n"
                                      "expect channel:0=tone.wav\n"
                                      "until var:reg=1 within 1000\n"
                                      "until channel:1= within 500\n"
                                      "run 200\n"
                                      "expect channel:0=tone.wav\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
}

TEST(SoundCommands, DuckingAndAutoModeFollowTheVoice)
{
    SoundGame game("sound-ducking", std::string("::START\n") + kWindow +
                                        "bgmon(\"tone\", 0)\n"
                                        "wait(300)\n"
                                        "cvon(\"v1\")\n"
                                        "一行目です。\n"
                                        "\n"
                                        "二行目です。\n"
                                        "\n"
                                        ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // Must come before Run, as the settings are read from the save folder when the run starts.
    game.Settings([](persistence::SystemSettings& s) {
        s.voiceDucking = 1;
        s.advance.autoMode = true;
    });
    // Nothing here clicks, so only auto mode can turn the page. Music goes from 60 to 80 while the
    // voice plays and has to be back within 100 ms of its end. The first state is printed when the
    // voice channel empties, with page one still up, and the second when page two appears.
    const RunResult result = game.Run("until channel:2=v1.wav\n"
                                      "run 100\n"
                                      "expect attenuation:0=80\n"
                                      "expect page=一行目\n"
                                      "until channel:2= within 3000\n"
                                      "print state\n"
                                      "expect page=一行目\n"
                                      "until attenuation:0=60 within 100\n"
                                      "until page=二行目 within 3000\n"
                                      "print state\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<uint64_t> clocks = Clocks(result.output);
    // Exactly two, because the comparison below takes the first as the voice's end and the second
    // as the page turn.
    ASSERT_EQ(clocks.size(), 2u);
    // The voice (1.5 s) ends when its channel notices, at 2 s; the page
    // moves on only after that.
    EXPECT_GT(clocks[1], clocks[0]);
}

TEST(SoundCommands, SkippingStopsAtOnceAndRecordsVoicesWithoutPlaying)
{
    // The choice after page three halts the skip, which gives the scenario a fixed point at which
    // to look at the channels and the backlog.
    SoundGame game("sound-skipping", std::string("::START\n") + kWindow +
                                         "bgmon(\"tone\", 0)\n"
                                         "一ページ目です。\n"
                                         "\n"
                                         "cvon(\"v1\")\n"
                                         "二ページ目です。\n"
                                         "\n"
                                         "bgmoff(0, 0)\n"
                                         "三ページ目です。\n"
                                         "\n"
                                         "/はい/いいえ//\n"
                                         ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // The pages are new to this run, so the skip must not be limited to text already read.
    game.Settings([](persistence::SystemSettings& s) { s.text.skipReadOnly = false; });
    // The bgmoff passed on the way is the same call that holds the script for about 1200 ms in the
    // first test. The limit of 800 ms is shorter, so a fade would miss it.
    const RunResult result = game.Run("until page=一ページ目\n"
                                      "expect channel:0=tone.wav\n"
                                      "key V\n"
                                      // No fade holds the script: the choice comes at once.
                                      "until choices=2 within 800\n"
                                      "expect channel:0=\n"
                                      "expect channel:2=\n"
                                      "print backlog\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The voice channel was empty, yet the skipped line still has to carry its voice in the
    // backlog, where it can be found later.
    EXPECT_NE(result.output.find("\"voice\":\"v1\""), std::string::npos) << result.output;
}

TEST(SoundCommands, SkippingThatBeginsDuringAFadeEndsIt)
{
    // The longest fade a script can ask for: only skipping ends it early.
    SoundGame game("sound-skip-fade", std::string("::START\n") + kWindow +
                                          "bgmon(\"tone\", 0)\n"
                                          "wait(300)\n"
                                          "bgmoff(0, 2147483647)\n"
                                          "最後のページです。\n"
                                          "\n"
                                          ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // After 1000 ms the fade has barely begun and still holds the script. Ctrl is released before
    // the page is awaited, so that skipping does not run past it.
    const RunResult result = game.Run("until wait=PND_SOUNDFADE within 2000\n"
                                      "run 1000\n"
                                      "expect wait=PND_SOUNDFADE\n"
                                      "expect channel:0=tone.wav\n"
                                      "press ctrl\n"
                                      "until wait!=PND_SOUNDFADE within 200\n"
                                      "expect channel:0=\n"
                                      "release ctrl\n"
                                      "until page=最後のページです。 within 1000\n");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

} // namespace
} // namespace zav::test
