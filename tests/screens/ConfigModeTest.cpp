// The configuration screen on the headless back-end with a recording host:
// its sliders, radios, switches, font buttons, reset and closing.
#include "screens/ConfigMode.h"

#include "audio/VoiceClasses.h"
#include "platform/QuietSink.h"
#include "tests/screens/ConfigPictures.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/SystemFonts.h"

namespace zav::screens::test {
namespace {

using persistence::SystemSettings;
using platform::InputAction;
using platform::Key;

// Tests the configuration screen without the engine. The host below stands in for it: it holds
// live and default settings and notes each call the screen makes, so a test can check both the
// value and the call. A test sets up the host, queues steps, and calls Run, which builds the
// screen and plays them until it closes. Radios, switches and volume sliders write to the host's
// live settings at once, while the window opacity stays in the screen's working copy until
// closing, when font and opacity are handed over in one call.
class RecordingConfigHost final : public IConfigHost {
public:
    // Keeps a pointer to the list, so the list must outlive the host.
    explicit RecordingConfigHost(const FontList& fonts) : fonts(&fonts), glyphs(fonts, sink) { glyphs.Init(); }

    // The screen gets the live settings themselves, not a copy, and changes them in place.
    SystemSettings& Settings() override { return live; }
    const SystemSettings& Defaults() const override { return defaults; }
    const FontList& Fonts() const override { return *fonts; }
    CAntiFont& Glyphs() override { return glyphs; }
    // Notes the setting's value at the moment of the call. The order of calls can be read from the
    // list: 0 then 1 means off, then on again.
    void ApplyDisplayMode() override { displayModes.push_back(live.displayMode); }
    // Only counted, because a drag may report any number of changes on its way.
    void ApplySoundLevels() override { ++levelChanges; }
    void ApplyMusicSwitch() override { musicSwitches.push_back(live.bgmEnabled); }
    void ApplyVoiceSwitch() override { voiceSwitches.push_back(live.voiceEnabled); }
    void ApplyEffectsSwitch() override { effectSwitches.push_back(live.soundEffectsEnabled); }
    void StopVoice() override { ++voiceStops; }
    void KeepStorySound() override { ++storyKept; }
    void RestoreStorySound() override { ++storyRestored; }
    // Answers before returning, so the screen has to be ready for the answer while it is still
    // inside its own call.
    void AskReset(std::function<void(int answer)> answered) override
    {
        ++resetQuestions;
        answered(resetAnswer);
    }
    void ApplyFontAndOpacity() override
    {
        fontsApplied.push_back(live.text.fontFace);
        opacitiesApplied.push_back(live.text.windowOpacity);
    }

    // A pointer rather than a reference, so a test can give the host another list between two
    // runs.
    const FontList* fonts;
    // Must stay declared before glyphs: members are built in this order, and glyphs is built with
    // the sink.
    platform::QuietSink sink;
    CAntiFont glyphs;
    SystemSettings live = persistence::SettingsDefaults();
    // A separate copy, so whatever the screen does to the live settings leaves the values of a
    // reset alone.
    SystemSettings defaults = persistence::SettingsDefaults();
    std::vector<int> displayModes;
    int levelChanges = 0;
    std::vector<int> musicSwitches;
    std::vector<int> voiceSwitches;
    std::vector<int> effectSwitches;
    int voiceStops = 0;
    int storyKept = 0;
    int storyRestored = 0;
    int resetQuestions = 0;
    int resetAnswer = kConfirmYes;
    std::vector<std::string> fontsApplied;
    std::vector<int> opacitiesApplied;
};

// Where the controls are: the centre of a control's rectangle, the centre
// of a slider's knob for a value.
Point Centre(int index)
{
    return ConfigControls()[static_cast<size_t>(index)].button.Centre();
}
Point KnobCentre(int slider, int value)
{
    // A reversed slider counts from the right: value 0 lies at offset 306, the full track, and
    // value 100 at offset 0.
    const ConfigControl& control = ConfigControls()[static_cast<size_t>(slider)];
    return {control.button.x + SliderOffset(value, control.reversed) + kKnobWidth / 2,
            control.button.y + kKnobHeight / 2};
}
// The pointer x that puts a slider at `percentage` of its track: the first
// pixel whose percentage, rounded down, is that.
int TrackX(int slider, int percentage)
{
    // Adding 99 rounds the division up. For 20 % of 306 pixels the exact place is 61.2; pixel 62
    // reads as 20, while pixel 61 would read as 19.
    return ConfigControls()[static_cast<size_t>(slider)].button.x + kKnobWidth / 2 +
           (percentage * kTrackLength + 99) / 100;
}

// The host lives as long as the test, the screen only from one Run to the next. A test that runs
// several times therefore finds the settings and counts of earlier runs still in the host and must
// set back what matters to it.
class ConfigScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        WriteConfigPictures(folder / "grp");
    }

    // Runs the screen with the steps queued so far until it has closed.
    int Run()
    {
        // Replaces the screen of an earlier Run; the last one stays for checks after it has
        // closed.
        config.emplace(host);
        return RunScreen(*config, "config");
    }

    void ThenUntilShown()
    {
        // config is tested first because it is empty before the first Run.
        Then([this] { return config && config->Running(); });
        ThenWait(2);
    }
    void ThenPage1()
    {
        ThenClick(Centre(config::kTab1));
        // Controls of a page that is not shown do not react, so the steps for page 1 may only
        // follow once the page has turned.
        Then([this] { return config->Page() == 1; });
        ThenWait(2);
    }
    // Presses decide on `from`, moves the held pointer to `to`, lets go.
    void ThenDrag(Point from, Point to)
    {
        // The points are captured by value, as the steps are played long after this call. The
        // waits between them let the screen see the press, the held move and the release one after
        // the other.
        ThenOnce([this, from] {
            PointAt(from);
            SetButton(true);
        });
        ThenWait(3);
        ThenOnce([this, to] { PointAt(to); });
        ThenWait(3);
        ThenOnce([this] { SetButton(false); });
        ThenWait(3);
    }
    // Aims at the back button of page 0. The volume test also uses it with page 1 showing, so this
    // spot must close the screen on both pages.
    void ThenBack() { ThenClick(Centre(config::kBack0)); }
    // The image a control shows at its top-left corner, as a cell of the
    // parts picture.
    Point ShownCell(Point at) { return PartsCellOf(PresentedAt({at.x + 1, at.y + 1})); }

    RecordingConfigHost host{zav::test::SystemFonts()};
    std::optional<CConfigMode> config;
};

TEST_F(ConfigScreen, VolumeKnobsGiveTheLoudestLevelAtTheRightEndAndSilenceAtTheLeft)
{
    struct Row {
        const char* name;
        int slider;
        // A pointer to the member lets the three volume settings share one run of steps.
        int32_t SystemSettings::*level;
    };
    const Row rows[] = {
        {"music", config::kBgmSlider, &SystemSettings::bgmAttenuation},
        {"voice", config::kVoiceSlider, &SystemSettings::voiceAttenuation},
        {"effects", config::kEffectSlider, &SystemSettings::soundEffectAttenuation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must agree with the value the first drag starts from, or the press would not land on the
        // knob.
        host.live.*row.level = 40;
        host.levelChanges = 0;
        ThenUntilShown();
        ThenPage1();
        // The settings are attenuations, so the loudest end is 0. The pointer goes far past the
        // track, and the value has to stop at the end.
        ThenDrag(KnobCentre(row.slider, 40), {1279, KnobCentre(row.slider, 40).y});
        ThenOnce([this, &row] {
            EXPECT_EQ(host.live.*row.level, 0);
            EXPECT_GT(host.levelChanges, 0);
        });
        // The first drag left the knob at value 0, so this one has to pick it up there.
        ThenDrag(KnobCentre(row.slider, 0), {0, KnobCentre(row.slider, 0).y});
        ThenOnce([this, &row] { EXPECT_EQ(host.live.*row.level, 100); });
        ThenBack();
        EXPECT_EQ(Run(), 0);
    }
}

// One slider sets two times. It starts from 50 ms and 1 s, which is value 25, and its ends are 0
// ms with 0 s and 200 ms with 4 s.
TEST_F(ConfigScreen, AutoKnobEndsGiveNoWaitAtTheRightAndTheLongestAtTheLeft)
{
    host.live.text.autoCharMs = 50;
    host.live.text.autoBaseSeconds = 1;
    ThenUntilShown();
    ThenDrag(KnobCentre(config::kAutoSlider, 25), {1279, 462});
    ThenOnce([this] {
        EXPECT_EQ(host.live.text.autoCharMs, 0);
        EXPECT_EQ(host.live.text.autoBaseSeconds, 0);
    });
    ThenDrag(KnobCentre(config::kAutoSlider, 0), {0, 462});
    ThenOnce([this] {
        EXPECT_EQ(host.live.text.autoCharMs, 200);
        EXPECT_EQ(host.live.text.autoBaseSeconds, 4);
    });
    ThenBack();
    EXPECT_EQ(Run(), 0);
}

// Checks the pure rules behind the sliders, with no screen. The percentage is rounded down before
// it is reversed: 102 of 306 pixels is 33, and reversed 67.
TEST(ConfigSlider, ValuesAndKnobPlacesFollowTheTrackRule)
{
    struct Row {
        const char* name;
        int pointerOffset; // pointer x minus (track x + half the knob)
        bool reversed;
        int value;
    };
    const Row rows[] = {
        {"left end", 0, false, 0},        {"right end", 306, false, 100}, {"beyond the right", 900, false, 100},
        {"before the left", -50, false, 0}, {"middle", 153, false, 50},   {"reversed left", 0, true, 100},
        {"reversed right", 306, true, 0}, {"reversed a third", 102, true, 67},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The track is placed at x = 100. The pointer stands for the middle of the knob, hence the
        // added half width.
        EXPECT_EQ(SliderValueAt(100 + kKnobWidth / 2 + row.pointerOffset, 100, row.reversed), row.value);
    }
    EXPECT_EQ(SliderOffset(0, true), 306);
    EXPECT_EQ(SliderOffset(100, true), 0);
    EXPECT_EQ(SliderOffset(150, false), 306); // out of range: at the end
    EXPECT_EQ(SliderOffset(-20, false), 0);
    // Each step of the slider adds 2 ms per character, and each full 25 steps add one second: 24
    // gives 48 ms and 0 s, 99 gives 198 ms and 3 s.
    const struct {
        int value;
        int charMs;
        int baseSeconds;
    } timings[] = {{0, 0, 0}, {24, 48, 0}, {25, 50, 1}, {99, 198, 3}, {100, 200, 4}};
    for (const auto& t : timings) {
        SCOPED_TRACE(t.value);
        EXPECT_EQ(AutoTimingsOf(t.value).charMs, t.charMs);
        EXPECT_EQ(AutoTimingsOf(t.value).baseSeconds, t.baseSeconds);
    }
    EXPECT_EQ(AutoSliderValue(50), 25);
    // 900 ms would be value 450, which is held at the end of the track.
    EXPECT_EQ(AutoSliderValue(900), 100);
}

TEST_F(ConfigScreen, ATrackClickMovesTheKnobThereAndADragFollowsThePointer)
{
    host.live.text.windowOpacity = 70;
    const int y = KnobCentre(config::kOpacitySlider, 0).y;
    ThenUntilShown();
    ThenOnce([this, y] {
        // Pressed well away from the knob, which stands at 70: the knob has to jump to the pointer
        // on the press itself.
        PointAt({TrackX(config::kOpacitySlider, 20), y});
        SetButton(true);
    });
    ThenWait(3);
    ThenOnce([this, y] {
        // The opacity is the screen's own until it closes.
        EXPECT_EQ(config->WorkingCopy().text.windowOpacity, 20);
        EXPECT_EQ(host.live.text.windowOpacity, 70);
        // The knob is drawn held where the pointer is.
        EXPECT_EQ(ShownCell({TrackX(config::kOpacitySlider, 20) - kKnobWidth / 2, y - kKnobHeight / 2}),
                  (Point{224, 192}));
        // The button is still down, so the same press goes on as a drag.
        PointAt({TrackX(config::kOpacitySlider, 60), y});
    });
    ThenWait(3);
    ThenOnce([this] {
        EXPECT_EQ(config->WorkingCopy().text.windowOpacity, 60);
        SetButton(false);
    });
    ThenWait(3);
    ThenBack();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.live.text.windowOpacity, 60);
    // Handed over once, with the final value; the 20 passed on the way is not reported.
    EXPECT_EQ(host.opacitiesApplied, std::vector<int>{60});
}

TEST_F(ConfigScreen, RadiosChangeTheLiveSettingsAtOnce)
{
    struct Row {
        const char* name;
        int control;
        // A function, since the fields lie in different nested structs and have different types;
        // each is read as an int.
        std::function<int(const SystemSettings&)> field;
        int expected;
    };
    const Row rows[] = {
        {"text speed 0", config::kTextSpeed0, [](const SystemSettings& s) { return s.text.textSpeed; }, 0},
        {"text speed 2", config::kTextSpeed0 + 2, [](const SystemSettings& s) { return s.text.textSpeed; }, 2},
        {"effects skipped", config::kEffectsSkipped,
         [](const SystemSettings& s) { return int(s.text.instantEffects); }, 1},
        {"glide on", config::kGlideOn, [](const SystemSettings& s) { return s.cursorGlide; }, 1},
        {"skip all text", config::kSkipReadOff, [](const SystemSettings& s) { return int(s.text.skipReadOnly); }, 0},
        {"voice cut", config::kVoiceCutOn,
         [](const SystemSettings& s) { return int(s.advance.stopVoiceOnAdvance); }, 1},
        {"full screen", config::kFullScreen, [](const SystemSettings& s) { return s.displayMode; }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Back to the defaults for each row, so a choice made by an earlier row cannot make a
        // later one pass.
        host.live = persistence::SettingsDefaults();
        ThenUntilShown();
        ThenClick(Centre(row.control));
        ThenWait(3);
        ThenOnce([this, &row] {
            EXPECT_EQ(row.field(host.live), row.expected);
            EXPECT_EQ(row.field(config->WorkingCopy()), row.expected);
            // The choice is drawn selected.
            EXPECT_EQ(ShownCell({ConfigControls()[static_cast<size_t>(row.control)].button.x,
                                 ConfigControls()[static_cast<size_t>(row.control)].button.y}),
                      (Point{96, 192}));
        });
        ThenBack();
        EXPECT_EQ(Run(), 0);
    }
    // The host's lists run on over all rows, so this also shows that no row but the full-screen
    // one applied a display mode.
    EXPECT_EQ(host.displayModes, std::vector<int>{1});
    // Switched on by the glide row. The rows after it open the screen with glide off in the
    // settings, and that alone does not turn it off again in the input.
    EXPECT_TRUE(input.GlideEnabled());
}

TEST_F(ConfigScreen, SwitchesAndVoiceGroupsActOnTheLiveSettings)
{
    ThenUntilShown();
    ThenPage1();
    ThenClick(Centre(config::kBgmSwitch));
    ThenWait(3);
    ThenClick(Centre(config::kEffectSwitch));
    ThenWait(3);
    // Clears bit 1 of the voice groups, which takes the value from 3, both bits set, to 1.
    ThenClick(Centre(config::kGroupBit1Clear));
    ThenWait(3);
    ThenClick(Centre(config::kGroupSlider0 + 1)); // group 36's switch
    ThenWait(3);
    ThenOnce([this] {
        EXPECT_EQ(host.live.bgmEnabled, 0);
        EXPECT_EQ(host.live.soundEffectsEnabled, 0);
        EXPECT_EQ(host.live.voiceGroups, 1);
        // A switch turned off shows its third image.
        const ScreenButton& bgm = ConfigControls()[config::kBgmSwitch].button;
        EXPECT_EQ(ShownCell({bgm.x, bgm.y}), (Point{96, 240}));
    });
    // A second click on the same switch turns the music on again, hence 0 and then 1 in the host's
    // list.
    ThenClick(Centre(config::kBgmSwitch));
    ThenWait(3);
    ThenClick(Centre(config::kBack1));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.musicSwitches, (std::vector<int>{0, 1}));
    EXPECT_EQ(host.effectSwitches, std::vector<int>{0});
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows()) {
        SCOPED_TRACE(row.prefix);
        // The switch of a group has to reach each class of the group and no class outside it.
        EXPECT_EQ(host.live.voiceClassEnabled[static_cast<size_t>(row.index)], row.group == 36 ? 0 : 1);
    }
    // Over the whole run, closing included, the voice is stopped exactly once.
    EXPECT_EQ(host.voiceStops, 1);
}

TEST_F(ConfigScreen, AGroupSliderMovesEveryClassOfItsGroup)
{
    ThenUntilShown();
    ThenPage1();
    const int slider = config::kGroupSlider0 + 4; // group 40
    // Class 2 belongs to group 40. The last check expects the classes of the other groups at this
    // same level, so it counts on all of them starting equal.
    const int start = host.live.voiceClassAttenuation[2];
    ThenDrag(KnobCentre(slider, start), {1279, KnobCentre(slider, start).y});
    ThenClick(Centre(config::kBack1));
    EXPECT_EQ(Run(), 0);
    for (const audio::VoiceClassRow& row : audio::VoiceClassRows()) {
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(host.live.voiceClassAttenuation[static_cast<size_t>(row.index)], row.group == 40 ? 0 : start);
    }
}

TEST_F(ConfigScreen, ResetWithYesRestoresTheScreensFieldsAndKeepsTheOthers)
{
    // Refers to the host's settings, so the checks after Run read what the screen left there.
    SystemSettings& live = host.live;
    live.text.textSpeed = 0;
    live.bgmAttenuation = 10;
    live.bgmEnabled = 0;
    live.voiceGroups = 0;
    live.cursorGlide = 1;
    live.text.autoCharMs = 150;
    live.voiceClassAttenuation[3] = 99;
    live.voiceClassEnabled[9] = 0;
    live.text.windowOpacity = 40;
    // This field and the three after it are not among those the screen resets, and must come
    // through unchanged.
    live.text.autoMinSeconds = 7;
    live.text.lineSpacing = 33;
    live.antiAliasedText = 0;
    live.soundFade = 0;
    ThenUntilShown();
    ThenClick(Centre(config::kReset0));
    ThenWait(3);
    ThenOnce([this] {
        const SystemSettings& d = host.defaults;
        EXPECT_EQ(host.resetQuestions, 1);
        EXPECT_EQ(host.live.text.textSpeed, d.text.textSpeed);
        EXPECT_EQ(host.live.bgmAttenuation, d.bgmAttenuation);
        EXPECT_EQ(host.live.bgmEnabled, 1);
        // Both bits set again, after the test had cleared them.
        EXPECT_EQ(host.live.voiceGroups, 3);
        EXPECT_EQ(host.live.cursorGlide, d.cursorGlide);
        EXPECT_EQ(host.live.text.autoCharMs, d.text.autoCharMs);
        EXPECT_EQ(host.live.voiceClassAttenuation, d.voiceClassAttenuation);
        EXPECT_EQ(host.live.voiceClassEnabled, d.voiceClassEnabled);
        // The opacity follows when the screen closes.
        EXPECT_EQ(host.live.text.windowOpacity, 40);
    });
    ThenBack();
    EXPECT_EQ(Run(), 0);
    // Only closing brings the default opacity to the live settings; in the step above they still
    // held 40.
    EXPECT_EQ(live.text.windowOpacity, host.defaults.text.windowOpacity);
    EXPECT_EQ(live.text.autoMinSeconds, 7);
    EXPECT_EQ(live.text.lineSpacing, 33);
    EXPECT_EQ(live.antiAliasedText, 0);
    EXPECT_EQ(live.soundFade, 0);
    // Reset must also make the new values take effect: the music switch and the display mode are
    // each applied once, the latter although the test had not changed it.
    EXPECT_EQ(host.musicSwitches, std::vector<int>{1});
    EXPECT_EQ(host.displayModes, std::vector<int>{0});
    EXPECT_FALSE(input.GlideEnabled());
}

// The question is asked once and then nothing follows. Closing with the same font and opacity as
// before does not apply them again.
TEST_F(ConfigScreen, ResetAnsweredNoChangesNothing)
{
    host.resetAnswer = kConfirmNo;
    host.live.text.textSpeed = 1;
    ThenUntilShown();
    ThenClick(Centre(config::kReset0));
    ThenWait(3);
    ThenBack();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.resetQuestions, 1);
    EXPECT_EQ(host.live.text.textSpeed, 1);
    EXPECT_TRUE(host.fontsApplied.empty());
}

TEST_F(ConfigScreen, ThePreviousFontOfTheFirstIsTheLastAndCancelStillAppliesIt)
{
    const FontList& fonts = zav::test::SystemFonts();
    // Also guards the last index below, since 0 - 1 would wrap round in an unsigned count.
    ASSERT_GT(fonts.Count(), 0u) << zav::test::kJapaneseFontMissing;
    std::string first;
    std::string last;
    ASSERT_TRUE(fonts.FontAt(0, first));
    ASSERT_TRUE(fonts.FontAt(fonts.Count() - 1, last));
    host.live.text.fontFace = first;
    ThenUntilShown();
    ThenClick(Centre(config::kFontPrevious));
    ThenWait(3);
    ThenOnce([this, &last] {
        EXPECT_EQ(config->WorkingCopy().text.fontFace, last);
        // Space closes the screen here in place of the back button, and the font chosen must still
        // be taken over.
        SetKey(Key::Space, true);
    });
    ThenOnce([this] { SetKey(Key::Space, false); });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.live.text.fontFace, last);
    // With a single font the previous one is that same font; nothing changes, so the call is not
    // expected.
    if (fonts.Count() > 1) {
        EXPECT_EQ(host.fontsApplied, std::vector<std::string>{last});
    }
}

TEST_F(ConfigScreen, AFaceNotInTheListStartsFromTheFirstAndAnEmptyListLeavesTheButtonsInert)
{
    const FontList& fonts = zav::test::SystemFonts();
    ASSERT_GT(fonts.Count(), 0u) << zav::test::kJapaneseFontMissing;
    std::string next;
    // An unknown face counts as the first, so the next one is index 1, or index 0 again when there
    // is only one font.
    ASSERT_TRUE(fonts.FontAt(1 % fonts.Count(), next));
    host.live.text.fontFace = "No Such Face";
    ThenUntilShown();
    ThenClick(Centre(config::kFontNext));
    ThenWait(3);
    ThenBack();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.live.text.fontFace, next);

    const FontList empty;
    host.fonts = &empty;
    host.live.text.fontFace = "No Such Face";
    // The first run has applied a font, and the host keeps its lists, so they must be emptied
    // before the second.
    host.fontsApplied.clear();
    ThenUntilShown();
    ThenClick(Centre(config::kFontNext));
    ThenWait(3);
    ThenClick(Centre(config::kFontPrevious));
    ThenWait(3);
    ThenBack();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.live.text.fontFace, "No Such Face");
    EXPECT_TRUE(host.fontsApplied.empty());
}

// Volumes run from 0 to 100, reversed: 150 is drawn at the left end and -30 at the right. 900 ms
// is beyond the longest auto wait and is drawn at the left.
TEST_F(ConfigScreen, StoredValuesOutsideTheirRangesShowAtTheEndAndStayUntilMoved)
{
    host.live.bgmAttenuation = 150;
    host.live.voiceAttenuation = -30;
    host.live.text.autoCharMs = 900;
    ThenUntilShown();
    // The auto knob at the left end (the longest wait).
    ThenOnce([this] {
        const ScreenButton& track = ConfigControls()[config::kAutoSlider].button;
        EXPECT_EQ(ShownCell({track.x, track.y}), (Point{192, 192}));
    });
    ThenPage1();
    ThenOnce([this] {
        const ScreenButton& bgm = ConfigControls()[config::kBgmSlider].button;
        const ScreenButton& voice = ConfigControls()[config::kVoiceSlider].button;
        EXPECT_EQ(ShownCell({bgm.x, bgm.y}), (Point{192, 192}));
        EXPECT_EQ(ShownCell({voice.x + kTrackLength, voice.y}), (Point{192, 192}));
    });
    ThenClick(Centre(config::kBack1));
    EXPECT_EQ(Run(), 0);
    // Opening and closing must not write the drawn position back, or a visit to the screen would
    // change settings nobody touched.
    EXPECT_EQ(host.live.bgmAttenuation, 150);
    EXPECT_EQ(host.live.voiceAttenuation, -30);
    EXPECT_EQ(host.live.text.autoCharMs, 900);
}

TEST_F(ConfigScreen, HoverIgnoresTheControlsOfThePageNotShown)
{
    // A copy, since the screen changes the host's settings in place.
    const SystemSettings before = host.live;
    ThenUntilShown();
    // The music switch of page 1, clicked on page 0.
    ThenClick(Centre(config::kBgmSwitch));
    ThenWait(3);
    ThenBack();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(host.live.bgmEnabled, before.bgmEnabled);
    EXPECT_TRUE(host.musicSwitches.empty());
    // The click has not turned the page either; the screen object can still be asked after
    // closing.
    EXPECT_EQ(config->Page(), 0);
}

// No steps are queued, so the screen has to give up by itself. It must put the game picture back
// and must not apply font or opacity on this way out.
TEST_F(ConfigScreen, MissingPartsCloseTheScreenWithMinusOneAndTheGamePictureBack)
{
    fs::remove(folder / "grp" / "cfm_cp.abm");
    EXPECT_EQ(Run(), kScreenClosed);
    EXPECT_EQ(PresentedAt({640, 360}), kGameColour);
    EXPECT_TRUE(host.fontsApplied.empty());
}

} // namespace
} // namespace zav::screens::test
