// The music room in the running engine with its real sound: `float 5`
// opens it over the story, its tracks end on the virtual clock and are
// followed by the room, and leaving it brings the story's music back. The
// configuration screen brings the story's sound back the same way.
#include "engine/AppBase.h"
#include "persistence/SystemDataFormat.h"
#include "screens/BGMMode.h"
#include "screens/ConfigControls.h"
#include "tests/screens/ConfigPictures.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/SoundFiles.h"

namespace zav::test {
namespace {

namespace fs = std::filesystem;
namespace music = screens::music;

// The control constants serve as indexes into the room's table, so a click follows a control
// wherever the table places it.
Point Centre(int control)
{
    return screens::MusicRoomControls()[static_cast<size_t>(control)].Centre();
}

// Each test queues clicks, waits and checks on the driver; they take effect while RunToTheEnd
// turns the engine. Lambdas therefore capture locals by reference, and those locals have to live
// until that call returns.
class MusicRoomInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        // Has to come first: the game and save folders below are placed inside the work folder it
        // prepares.
        SetUpEngine("music-room");
        m_game = fs::path(m_work) / "game";
        WriteGameFile(m_game / "grp" / "bgmm_bk.bmp", SolidBitmap(1280, 720, 0x203040));
        WriteGameFile(m_game / "grp" / "bgmm_cp.abm", screens::test::PartsPicture(712, 168));
        WriteGameFile(m_game / "grp" / "bgmm000.abm", screens::test::PartsPicture(960, 600));
        // Eight short tracks, and the story's long music and ambience.
        for (int track = 0; track < music::kTrackCount; ++track)
            WriteGameFile(m_game / "bgm" / (std::string(screens::MusicRoomTrack(track)) + ".wav"),
                          WavFile(Tone(220.0 + 40 * track, 44100, 2, 0.2), 44100, 2));
        WriteGameFile(m_game / "bgm" / "story.wav", WavFile(Tone(330, 44100, 2, 3.0), 44100, 2));
        WriteGameFile(m_game / "se" / "waves.wav", WavFile(Tone(110, 22050, 2, 3.0), 22050, 2));
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    // Must be called before the engine starts up, so that the settings are on disk when they are
    // read.
    void WriteSettings(const persistence::SystemSettings& settings)
    {
        WriteGameFile(fs::path(m_options.saveDir) / "system.dat", persistence::EncodeSystemData(settings));
    }
    // The story's music and the room, opened; then what the test queues.
    void OpenRoom(CAppBase& app, const std::string& music = "bgmon(\"story\", 0)\n")
    {
        // The script opens the room right after the music commands. Once the room is left, the
        // IDLE loop keeps the story waiting, so the engine stays alive for the checks that follow.
        WriteGameScript(m_game, "::START\n" + music + "float(5)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        ASSERT_TRUE(app.Startup());
        UntilScreen(app, "music_room");
        m_driver->ThenWait(400);
    }
    // Waits until no screen is open, so a check queued after this sees the sound as the closing
    // left it.
    void Leave(CAppBase& app)
    {
        Click(app, Centre(music::kBack));
        UntilScreen(app, "none");
    }
    static audio::SoundPlayer& Player(CAppBase& app) { return app.Engine()->Sound().Player(); }
    static const audio::SoundRequest& Music(CAppBase& app) { return Player(app).Request(audio::kMusicChannel); }
    // The name of the file on the channel, with its extension; empty when the channel has nothing.
    // The request, by contrast, holds the bare name, as in "bgm01" for "bgm01.wav".
    static std::string Playing(CAppBase& app, int channel = audio::kMusicChannel)
    {
        return Player(app).Channels().Name(channel);
    }

    fs::path m_game;
};

TEST_F(MusicRoomInEngine, ContinuousModeGoesFromTheEndOfTheLastTrackToTheFirst)
{
    CAppBase app(*m_platform, m_options);
    OpenRoom(app);
    Click(app, Centre(music::kContinuous));
    // Tracks count from zero here and from one in the file names, so offset 7 is bgm08, the last
    // of the eight.
    Click(app, Centre(music::kFirstTrack + 7));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(Playing(app), "bgm08.wav");
        // Continuous mode asks for a single play, because a looping track would never reach the
        // end that brings on the next one.
        EXPECT_EQ(Music(app).mode, audio::kRecordOnce);
    });
    Until([&] { return Playing(app) == "bgm01.wav"; });
    m_driver->ThenOnce([&] { EXPECT_EQ(Music(app).name, "bgm01"); });
    Leave(app);
    RunToTheEnd(app);
    // The streamed text is evaluated only when the check fails, so front() is not reached while
    // the list of boxes is empty.
    EXPECT_TRUE(m_backend->MessageBoxes().empty()) << BoxTexts().front();
}

TEST_F(MusicRoomInEngine, RepeatSwitchesTheRequestToLoopingAndBack)
{
    // Long enough that its end is still ahead when repeat is switched on.
    WriteGameFile(m_game / "bgm" / "bgm03.wav", WavFile(Tone(300, 44100, 2, 2.5), 44100, 2));
    CAppBase app(*m_platform, m_options);
    OpenRoom(app);
    Click(app, Centre(music::kFirstTrack + 2));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(Music(app).mode, audio::kRecordOnce);
        // The request and the channel are checked separately: the first is what was asked for, the
        // second what the player is really doing. Repeat has to change both while the track is
        // running.
        EXPECT_FALSE(Player(app).Channels().Status(audio::kMusicChannel).looping);
    });
    Click(app, Centre(music::kRepeat));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(Music(app).mode, audio::kRecordLoop);
        EXPECT_TRUE(Player(app).Channels().Status(audio::kMusicChannel).looping);
    });
    // Looping, the track outlives its end.
    uint64_t until = 0;
    // The deadline is set inside a queued step, since the clock at that point of the run is not
    // known while the steps are being queued. Four seconds are well past the 2.5 second track, so
    // only a looping one is still there afterwards.
    m_driver->ThenOnce([&] { until = m_platform->NowMs() + 4000; });
    Until([&] { return m_platform->NowMs() >= until; });
    m_driver->ThenOnce([&] { EXPECT_EQ(Playing(app), "bgm03.wav"); });
    Click(app, Centre(music::kRepeat));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] { EXPECT_EQ(Music(app).mode, audio::kRecordOnce); });
    // Single play again: the track ends and is let go.
    Until([&] { return Playing(app).empty(); });
    Leave(app);
    RunToTheEnd(app);
}

TEST_F(MusicRoomInEngine, LeavingRestartsTheStorysMusicAsItWasEvenWithEffectsSkipped)
{
    // One story situation: the script line that starts the music, and the request and playing file
    // expected once the room has been left.
    struct Row {
        const char* name;
        bool effectsSkipped;
        std::string story;
        audio::SoundRequest expected;
        std::string playing;
    };
    const std::vector<Row> rows{
        {"looping, with fades", false, "bgmon(\"story\", 0)\n", {audio::kRecordLoop, "story"}, "story.wav"},
        {"looping, effects skipped", true, "bgmon(\"story\", 0)\n", {audio::kRecordLoop, "story"}, "story.wav"},
        {"once", true, "bgmon(\"story\", 1)\n", {audio::kRecordOnce, "story"}, "story.wav"},
        {"no story music", true, "", {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework calls SetUp once per test, so the later rows need their own call to
        // begin from a prepared game and options.
        SetUp();
        persistence::SystemSettings settings = persistence::SettingsDefaults();
        settings.text.instantEffects = row.effectsSkipped;
        WriteSettings(settings);
        CAppBase app(*m_platform, m_options);
        OpenRoom(app, row.story + "envon(\"waves\", 0)\n");
        m_driver->ThenOnce([&] {
            EXPECT_EQ(Playing(app), "") << "the story's music stopped as the room opened";
            // Opening the room silences the music channel alone; the ambience plays on throughout.
            EXPECT_EQ(Playing(app, audio::kAmbienceChannel), "waves.wav");
        });
        // Repeat is switched on before the track is chosen, so the room leaves with looping in
        // force. The row whose story music plays once then shows that the story's own mode comes
        // back and not the room's.
        Click(app, Centre(music::kRepeat));
        Click(app, Centre(music::kFirstTrack + 4));
        m_driver->ThenWait(5);
        m_driver->ThenOnce([&] { EXPECT_EQ(Playing(app), "bgm05.wav"); });
        Leave(app);
        m_driver->ThenOnce([&] {
            EXPECT_EQ(Music(app).mode, row.expected.mode);
            EXPECT_EQ(Music(app).name, row.expected.name);
            EXPECT_EQ(Playing(app), row.playing);
            EXPECT_EQ(Playing(app, audio::kAmbienceChannel), "waves.wav");
            // The room fades the music as it opens and closes; equal values show that no part of a
            // fade is left on the story's music.
            EXPECT_EQ(Player(app).Channels().Attenuation(audio::kMusicChannel),
                      Player(app).BaseAttenuation(audio::kMusicChannel));
        });
        RunToTheEnd(app);
        EXPECT_TRUE(m_backend->MessageBoxes().empty()) << BoxTexts().front();
    }
}

TEST_F(MusicRoomInEngine, WithMusicOffTheChosenTrackIsLetGoAndTheStoryRequestKept)
{
    persistence::SystemSettings settings = persistence::SettingsDefaults();
    settings.bgmEnabled = 0;
    WriteSettings(settings);
    CAppBase app(*m_platform, m_options);
    OpenRoom(app);
    Click(app, Centre(music::kFirstTrack + 1));
    m_driver->ThenWait(5);
    // With music off the channel stays empty although a track was chosen.
    m_driver->ThenOnce([&] { EXPECT_EQ(Playing(app), ""); });
    Leave(app);
    m_driver->ThenOnce([&] {
        // The request outlives the silence: name and mode are those of the story, not of bgm02,
        // even though nothing sounds.
        EXPECT_EQ(Music(app).name, "story");
        EXPECT_EQ(Music(app).mode, audio::kRecordLoop);
        EXPECT_EQ(Playing(app), "");
    });
    RunToTheEnd(app);
    EXPECT_TRUE(m_backend->MessageBoxes().empty()) << BoxTexts().front();
}

TEST_F(MusicRoomInEngine, TheConfigurationsSwitchesLeaveTheStorySoundAsItWasOnClosing)
{
    screens::test::WriteConfigPictures(m_game / "grp");
    // The music is asked to play once and the ambience to loop, so the two switches meet both
    // kinds of request.
    WriteGameScript(m_game, "::START\nbgmon(\"story\", 1)\nenvon(\"waves\", 0)\nfloat(9)\n:IDLE\nwait(1000)\n"
                            "^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    const auto centre = [](int index) {
        return screens::ConfigControls()[static_cast<size_t>(index)].button.Centre();
    };
    UntilScreen(app, "config");
    m_driver->ThenWait(20);
    Click(app, centre(screens::config::kTab1));
    m_driver->ThenWait(10);
    // Music and effects off and on again: the music that plays once is not
    // brought back by its switch, only by the closing.
    for (const int control : {screens::config::kBgmSwitch, screens::config::kBgmSwitch,
                              screens::config::kEffectSwitch, screens::config::kEffectSwitch}) {
        Click(app, centre(control));
        m_driver->ThenWait(5);
    }
    m_driver->ThenOnce([&] { EXPECT_EQ(Playing(app), ""); });
    Click(app, centre(screens::config::kBack1));
    UntilScreen(app, "none");
    m_driver->ThenOnce([&] {
        EXPECT_EQ(Playing(app), "story.wav");
        EXPECT_EQ(Music(app).mode, audio::kRecordOnce);
        EXPECT_EQ(Playing(app, audio::kAmbienceChannel), "waves.wav");
        // The ambience has to keep its looping request through the switching, just as the music
        // keeps its single play.
        EXPECT_EQ(Player(app).Request(audio::kAmbienceChannel).mode, audio::kRecordLoop);
    });
    RunToTheEnd(app);
}

} // namespace
} // namespace zav::test
