// The configuration screen in the running engine: opened by `float 9`, its
// changes reach the live settings and the sound at once, and the settings
// file is written only at shutdown.
#include "engine/AppBase.h"
#include "graphics/DisplayLayout.h"
#include "persistence/SystemDataFormat.h"
#include "platform/Files.h"
#include "screens/ConfigControls.h"
#include "tests/support/RunnerHarness.h"
#include "tests/screens/ConfigPictures.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/SoundFiles.h"

#include <cmath>

namespace zav::test {
namespace {

namespace fs = std::filesystem;
using screens::ConfigControls;
using screens::ScreenButton;
namespace config = screens::config;

// Runs the whole engine on the headless back-end with a small script and checks what the
// configuration screen does to the settings, the sound and the window. A test writes its files
// first, then creates and starts the app, queues steps on the driver, and plays them by running
// the app to its end. Checks placed inside steps see the live settings while the screen is open or
// just closed; checks after the run see the settings file as shutdown left it. The steps hold
// references to the app and to locals, which must therefore outlive the run.
Point Centre(int index)
{
    return ConfigControls()[static_cast<size_t>(index)].button.Centre();
}

// The app is built from m_options, so the game and save folders are set here, before a test
// creates it. Both lie in the test's own work folder.
class ConfigInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("config");
        m_game = fs::path(m_work) / "game";
        screens::test::WriteConfigPictures(m_game / "grp");
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }

    // Gives an empty vector when the file cannot be read. A test that compares two readings must
    // first check that one is not empty, or two failed readings would count as equal.
    std::vector<uint8_t> SystemFile() const
    {
        return platform::ReadFile((fs::path(m_options.saveDir) / "system.dat").string()).value_or(
            std::vector<uint8_t>{});
    }
    // Until the configuration screen shows (past its first passes).
    void UntilConfig(CAppBase& app)
    {
        UntilScreen(app, "config");
        m_driver->ThenWait(20);
    }
    // Decide pressed on `from`, the pointer moved to `to` while it is held,
    // then let go.
    void Drag(CAppBase& app, Point from, Point to)
    {
        // The position is converted when the step is played, not when it is queued, so it follows
        // the layout in force at that time. The points are captured by value because this call has
        // long returned by then.
        m_driver->ThenOnce([this, &app, from] {
            m_platform->Input().SetPointer(app.InputManager()->LogicalToClient(from));
            m_platform->Input().SetButton(platform::MouseButton::Left, true);
        });
        // Press, move and release are kept some passes apart so that the screen meets each of them
        // as a state of its own.
        m_driver->ThenWait(3);
        m_driver->ThenOnce(
            [this, &app, to] { m_platform->Input().SetPointer(app.InputManager()->LogicalToClient(to)); });
        m_driver->ThenWait(3);
        m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Left, false); });
    }

    // Reset and yes, asked on the confirmation screen when its picture is
    // there, else in the message box: the listed fields take their
    // defaults, the others (the minimum auto time, the line spacing, the
    // glyph renderer) stay, and the file is written at shutdown.
    void ResetAndYes(bool picture)
    {
        // The presence of this picture alone decides which way the question is asked.
        if (picture)
            screens::test::WriteConfigPicture(m_game / "grp", "cfini_yn.abm", screens::test::PartsPicture());
        WriteGameScript(m_game, "::START\nfloat(9)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        // Three kinds of field are stored. Text speed, music level and voice groups are reset at
        // once; minimum auto time, line spacing and the glyph renderer are kept; the window
        // opacity is reset, but reaches the live settings only when the screen closes.
        persistence::SystemSettings stored = persistence::SettingsDefaults();
        stored.text.textSpeed = 0;
        stored.bgmAttenuation = 5;
        stored.voiceGroups = 1;
        stored.text.autoMinSeconds = 7;
        stored.text.lineSpacing = 33;
        stored.antiAliasedText = 0;
        stored.text.windowOpacity = 40;
        // Has to be written before the app starts, since the stored settings are loaded during
        // startup.
        WriteGameFile(fs::path(m_options.saveDir) / "system.dat", persistence::EncodeSystemData(stored));
        CAppBase app(*m_platform, m_options);
        ASSERT_TRUE(app.Startup());
        // References, not copies: the steps below read the values as they are when the step is
        // played.
        const persistence::SystemSettings& live = app.Engine()->Persistent()->System().Settings();
        const persistence::SystemSettings& defaults = app.Engine()->Defaults();
        UntilConfig(app);
        Click(app, Centre(config::kReset0));
        if (picture) {
            UntilScreen(app, "confirm");
            // Gives the confirmation screen time to open fully before yes is clicked.
            m_driver->ThenWait(80);
            Click(app, {576, 410}); // yes
        }
        UntilScreen(app, "config");
        m_driver->ThenWait(10);
        m_driver->ThenOnce([&] {
            EXPECT_EQ(live.text.textSpeed, defaults.text.textSpeed);
            EXPECT_EQ(live.bgmAttenuation, defaults.bgmAttenuation);
            EXPECT_EQ(live.voiceGroups, defaults.voiceGroups);
            EXPECT_EQ(live.text.windowOpacity, 40); // until the screen closes
        });
        Click(app, Centre(config::kBack0));
        UntilScreen(app, "none");
        RunToTheEnd(app);
        // Begins as the defaults, so a failed decoding would make the reset fields look right.
        // That is why the next line stops the test if decoding fails.
        persistence::SystemSettings saved = persistence::SettingsDefaults();
        ASSERT_TRUE(persistence::DecodeSystemData(SystemFile(), saved));
        EXPECT_EQ(saved.text.textSpeed, defaults.text.textSpeed);
        EXPECT_EQ(saved.text.windowOpacity, defaults.text.windowOpacity);
        EXPECT_EQ(saved.text.autoMinSeconds, 7);
        EXPECT_EQ(saved.text.lineSpacing, 33);
        EXPECT_EQ(saved.antiAliasedText, 0);
        // With the picture no box may appear at all; without it exactly one, asking whether to
        // initialise.
        const std::vector<std::string> expectedBoxes =
            picture ? std::vector<std::string>{} : std::vector<std::string>{"初期化してもよろしいですか？"};
        EXPECT_EQ(BoxTexts(), expectedBoxes);
    }

    fs::path m_game;
};

TEST_F(ConfigInEngine, RadiosChangeTheLiveSettingsAtOnceAndTheFileOnlyAtShutdown)
{
    WriteGameScript(m_game, "::START\nfloat(9)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The file already exists after startup. These bytes are the measure for the two later
    // readings.
    const std::vector<uint8_t> atStart = SystemFile();
    ASSERT_FALSE(atStart.empty());
    UntilConfig(app);
    Click(app, Centre(config::kTextSpeed0 + 1));
    Click(app, Centre(config::kEffectsSkipped));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        const persistence::SystemSettings& live = app.Engine()->Persistent()->System().Settings();
        EXPECT_EQ(live.text.textSpeed, 1);
        EXPECT_TRUE(live.text.instantEffects);
        EXPECT_EQ(SystemFile(), atStart);
    });
    Click(app, Centre(config::kBack0));
    UntilScreen(app, "none");
    m_driver->ThenWait(5);
    // Closing the screen does not write the file either; only the end of the run does.
    m_driver->ThenOnce([&] { EXPECT_EQ(SystemFile(), atStart); });
    RunToTheEnd(app);
    persistence::SystemSettings saved = persistence::SettingsDefaults();
    ASSERT_TRUE(persistence::DecodeSystemData(SystemFile(), saved));
    EXPECT_EQ(saved.text.textSpeed, 1);
    EXPECT_TRUE(saved.text.instantEffects);
    // The text after << is evaluated only when the check fails, which means there is a box, so
    // front is not called on an empty list.
    EXPECT_TRUE(m_backend->MessageBoxes().empty()) << BoxTexts().front();
}

TEST_F(ConfigInEngine, AMusicLevelChangeIsHeardAtOnce)
{
    WriteGameFile(m_game / "bgm" / "a.wav", WavFile(Tone(440, 44100, 2, 4.0, 8000), 44100, 2));
    WriteGameScript(m_game, "::START\nbgmon(\"a\", 0)\nfloat(9)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    std::vector<int16_t> capture;
    // Set before the app exists, so the mix is recorded from its start. The vector is declared
    // before the app and so outlives it.
    m_backend->SetAudioCapture(&capture);
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The level of the last 50 ms of the mix.
    const auto recentRms = [&capture] {
        // 2 * 44100 / 20 is 4410 samples, or 2205 for each of the two channels. A shorter capture
        // is used whole.
        const size_t count = std::min<size_t>(capture.size(), 2 * 44100 / 20);
        double sum = 0;
        for (size_t i = capture.size() - count; i < capture.size(); ++i)
            sum += static_cast<double>(capture[i]) * capture[i];
        // With nothing captured yet the level counts as 0 instead of dividing by zero.
        return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
    };
    UntilConfig(app);
    Click(app, Centre(config::kTab1));
    // Long enough for the last 50 ms of the mix to hold the steady tone at the starting level.
    m_driver->ThenWait(100);
    double atSixty = 0;
    m_driver->ThenOnce([&] { atSixty = recentRms(); });
    // The default level 60: the knob at 40 % of its track.
    const Point knob{196 + screens::SliderOffset(60, true) + screens::kKnobWidth / 2, 174};
    // The pointer is let go far beyond the track, so the knob stops at its right end, which is
    // attenuation 0.
    Drag(app, knob, {1279, 174});
    m_driver->ThenWait(60);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(app.Engine()->Persistent()->System().Settings().bgmAttenuation, 0);
        // Makes sure the music was heard at the first level; next to silence the ratio below would
        // mean nothing.
        EXPECT_GT(atSixty, 100.0);
        EXPECT_GT(recentRms(), 2.5 * atSixty);
    });
    // Picks the knob up where the first drag left it: 196 for the track, 306 for its full length
    // and 8 for half the knob. The left end is attenuation 100, which must be silence.
    Drag(app, {196 + 306 + 8, 174}, {0, 174});
    m_driver->ThenWait(60);
    m_driver->ThenOnce([&] { EXPECT_LT(recentRms(), 1.0); });
    RunToTheEnd(app);
}

TEST_F(ConfigInEngine, TheOpacityReachesTheOpenWindowWhenTheScreenCloses)
{
    // A window with a white text box over the black scene.
    WriteGameScript(m_game, "::START\nmode(1)\nwnd(1)\nwnd(0, SIZE, 1280, 220)\nwnd(0, POS, 0, 500)\n"
                            "wnd(0, 5, 0, 0, 1280, 220, 16777215)\nwnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                            "一ページ目です。\nfloat(9)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Near the lower right corner of the box, which reaches from y = 500 to 720, and well away
    // from the short line of text.
    const Point inTheBox{1270, 710};
    const auto presented = [this, inTheBox] {
        return m_backend->PresentedFrame()[static_cast<size_t>(inTheBox.y) * kScreenWidth + inTheBox.x] & 0xFFFFFF;
    };
    uint32_t before = 0;
    // Waits for the prompt after the line, so the window is certain to be shown when its pixel is
    // read.
    Until([&] { return app.Engine()->State().waitState == PND_PPROMPT; });
    m_driver->ThenOnce([&] { before = presented(); });
    // Answers the prompt, which lets the script go on to float(9).
    Click(app, {640, 300});
    UntilConfig(app);
    // The opacity knob (70 %) to the left end.
    const ScreenButton& track = ConfigControls()[config::kOpacitySlider].button;
    // The knob is taken at its middle: 70 % of the 306 pixels is 214, plus 8 for half its width.
    Drag(app, {track.x + screens::SliderOffset(70, false) + 8, track.y + 20}, {0, track.y + 20});
    m_driver->ThenWait(5);
    // The drag has moved the knob, yet the live opacity is still the old one, because the screen
    // keeps the new value to itself until it closes.
    m_driver->ThenOnce([&] { EXPECT_EQ(app.Engine()->Persistent()->System().Settings().text.windowOpacity, 70); });
    Click(app, Centre(config::kBack0));
    UntilScreen(app, "none");
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(app.Engine()->Persistent()->System().Settings().text.windowOpacity, 0);
        EXPECT_EQ(before, 0xB1B1B1u); // white at 70 % over black
        EXPECT_EQ(presented(), 0u) << "the box is no longer drawn";
    });
    RunToTheEnd(app);
}

TEST_F(ConfigInEngine, TheDisplayRadiosSwitchTheLayoutAndEscapeReturnsToTheWindow)
{
    WriteGameScript(m_game, "::START\nfloat(9)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Asks the engine anew at each call, so the same lambda serves before and after a switch.
    const auto mode = [&app] { return app.Engine()->Persistent()->System().Settings().displayMode; };
    UntilConfig(app);
    Click(app, Centre(config::kFullScreen));
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        // The setting, the back-end and the layout have to change together. At 1920 by 1080 the
        // picture is scaled by 1.5, which takes (640, 360) to (960, 540).
        EXPECT_EQ(mode(), 1);
        EXPECT_TRUE(m_backend->IsFullScreen());
        EXPECT_EQ(app.Engine()->Layers().Presentation().Layout(), DisplayLayout::Scaled({1920, 1080}));
        // The pointer maps through the scaled picture.
        EXPECT_EQ(app.InputManager()->LogicalToClient({640, 360}), (Point{960, 540}));
    });
    // Escape let go, as the window reports it.
    m_driver->ThenOnce([this] {
        // Only the release is posted, with no press before it, so leaving full screen must hang on
        // the release alone.
        m_platform->Queue().Post({platform::MsgKind::KeyUp, static_cast<int64_t>(platform::Key::Escape), 0});
    });
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(mode(), 0);
        EXPECT_FALSE(m_backend->IsFullScreen());
        EXPECT_EQ(app.Engine()->Layers().Presentation().Layout(), DisplayLayout::Windowed());
    });
    Click(app, Centre(config::kBack0));
    UntilScreen(app, "none");
    RunToTheEnd(app);
}

TEST_F(ConfigInEngine, AFirstRunGivesEachVoiceClassTheDefaultOfItsGroup)
{
    WriteGameScript(m_game, "::START\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    // No settings file has been written for this test, which makes this the first run.
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    const persistence::SystemSettings& live = app.Engine()->Persistent()->System().Settings();
    // "ga" (group 36), "aa" (group 38), "da" (group 40), an entry of no table.
    EXPECT_EQ(live.voiceClassAttenuation[7], 20);
    EXPECT_EQ(live.voiceClassAttenuation[0], 22);
    EXPECT_EQ(live.voiceClassAttenuation[2], 24);
    EXPECT_EQ(live.voiceClassAttenuation[40], 22);
    // The defaults that a reset would restore have to be the same per-class levels, not one level
    // for all.
    EXPECT_EQ(app.Engine()->Defaults().voiceClassAttenuation, live.voiceClassAttenuation);
    // The script loops in IDLE for good, so the end has to be arranged before Run is called.
    End();
    app.Run();
}

TEST_F(ConfigInEngine, TheStoredGlideSettingHoldsFromTheStart)
{
    WriteGameScript(m_game, "::START\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    persistence::SystemSettings stored = persistence::SettingsDefaults();
    stored.cursorGlide = 1;
    WriteGameFile(fs::path(m_options.saveDir) / "system.dat", persistence::EncodeSystemData(stored));
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Checked before the app runs and without opening the screen: startup itself must pass the
    // stored setting on to the input.
    EXPECT_TRUE(app.InputManager()->GlideEnabled());
    End();
    app.Run();
}

TEST_F(ConfigInEngine, ResetAsksWithTheConfirmationScreenAndYesRestoresTheDefaults)
{
    ResetAndYes(true);
}

// No click is queued for the answer here, so the yes has to come from the back-end's reply to the
// box.
TEST_F(ConfigInEngine, WithoutItsPictureTheResetQuestionIsAMessageBox)
{
    ResetAndYes(false);
}

} // namespace
} // namespace zav::test
