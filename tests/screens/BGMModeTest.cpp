// The music room on the headless back-end with a recording sound host: its
// play modes and switches, stop, the end of a track, a track that cannot
// start, the music setting, the cursor keys, and leaving with the story's
// sound brought back.
#include "screens/BGMMode.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"

#include <algorithm>
#include <set>

namespace zav::screens::test {
namespace {

using namespace music;
using platform::InputAction;

// A music channel as the room sees it: a track plays from PlayMusic until
// the test ends it or the room stops it.
class RecordingMusicHost final : public IMusicHost {
public:
    // Keep and restore go into one list, so a test can check their order as well as their number.
    void KeepStorySound() override { events.push_back("keep"); }
    void RestoreStorySound() override { events.push_back("restore"); }
    // The name is recorded even when the track cannot start, which lets a test count the attempts.
    // Playing becomes true only with music enabled and the name not in the missing set; the
    // request mode is set in either case, 2 for looping and 1 for once.
    void PlayMusic(std::string_view name, bool loop) override
    {
        played.emplace_back(name);
        requestMode = loop ? 2 : 1;
        playing = enabled && !missing.contains(std::string(name));
    }
    // Leaves the request mode alone: stopping a track does not alter what was last asked for.
    void StopMusic() override
    {
        ++stops;
        playing = false;
    }
    bool MusicPlaying() override { return playing; }
    bool MusicEnabled() override { return enabled; }
    // The level from which the room's fade-out starts; the expected levels in the opening test
    // build on this 20.
    int MusicAttenuation() override { return 20; }
    void SetMusicLevel(int attenuation) override { levels.push_back(attenuation); }
    int MusicRequestMode() override { return requestMode; }
    void SetMusicRequestMode(int mode) override { requestMode = mode; }
    void StopVoice() override { ++voiceStops; }

    std::vector<std::string> events;
    std::vector<std::string> played;
    // Names that PlayMusic takes but does not start, standing for tracks without a usable file.
    std::set<std::string> missing;
    std::vector<int> levels;
    bool playing = false;
    bool enabled = true;
    int requestMode = 2; // the story's looping music
    int stops = 0;
    int voiceStops = 0;
};

constexpr uint32_t kBackColour = 0x102030;
// Pump turns until the room has faded in (fourteen steps of at least 15 ms).
constexpr int kOpened = 400;

// A picture of `rows` bands of `band` pixels: normal green, hovered blue,
// pressed red, all opaque.
std::vector<uint8_t> ImagesPicture(int width, int height, int band)
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(width, height), kBufferOk);
    for (int y = 0; y < height; ++y) {
        // With a height of 168 and bands of 56, rows 0 to 55 give band 0, 56 to 111 band 1 and 112
        // to 167 band 2. Whatever lies past band 1 is painted as pressed.
        const int row = y / band;
        const uint32_t colour = row == 0 ? kNormalColour : row == 1 ? kHoveredColour : kPressedColour;
        for (int x = 0; x < width; ++x)
            image.Set(x, y, colour);
    }
    return WriteAlphaImage(image);
}

Point Centre(int control)
{
    return MusicRoomControls()[static_cast<size_t>(control)].Centre();
}

class MusicRoom : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since the pictures are written into the folder it prepares.
        ScreenFixture::SetUp();
        WritePictures();
    }
    // Kept apart from SetUp so that a test which removes a picture can write the full set again.
    void WritePictures()
    {
        WritePicture("bgmm_bk.bmp", zav::test::SolidBitmap(1280, 720, kBackColour));
        WritePicture("bgmm_cp.abm", ImagesPicture(712, 168, 56));
        WritePicture("bgmm000.abm", ImagesPicture(960, 600, 200));
    }
    // Runs the room with the steps queued so far, then back.
    int RunRoom()
    {
        // The click on Back is queued last, so checks have to be queued before this call; they run
        // inside RunScreen while the room is still open.
        ThenClick(Centre(kBack));
        return RunScreen(room, "music_room");
    }
    // A click on a control once the room has opened.
    void Choose(int control)
    {
        ThenClick(Centre(control));
        // Gives the room a few turns to take the click and redraw before the next step looks at
        // it.
        ThenWait(3);
    }
    void Expect(std::function<void()> check) { ThenOnce(std::move(check)); }
    // The strongest colour channel of what shows at a control.
    uint32_t ShownImage(int control) const
    {
        const uint32_t p = PresentedAt(Centre(control)) & 0xFFFFFF;
        const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        // Only the dominant channel counts, so a shade that differs a little from the painted
        // colour is still recognised. When red does not lead, green has to exceed blue to read as
        // normal; otherwise the control reads as hovered.
        return r > g && r > b ? kPressedColour : g > b ? kNormalColour : kHoveredColour;
    }

    RecordingMusicHost host;
    // The room works on the host declared above it; members are built in order of declaration, so
    // the host has to stay first.
    CBGMMode room{host};
};

TEST_F(MusicRoom, OpensWithNoTrackInSingleModeAndTheStoryMusicFadedOutAndStopped)
{
    ThenWait(kOpened);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), kNoTrack);
        EXPECT_EQ(room.Mode(), PlayMode::Single);
        // Keep alone: the restore must not come before the room is left.
        EXPECT_EQ(host.events, std::vector<std::string>{"keep"});
        // 20 + (80 x (31 + 32k)) / 255 for the seven steps.
        EXPECT_EQ(host.levels, (std::vector<int>{29, 39, 49, 59, 69, 79, 89}));
        // One stop at the end of the fade, after its last level: 80 x 223 = 17840, divided by 255
        // gives 69, and 20 more makes 89.
        EXPECT_EQ(host.stops, 1);
        EXPECT_EQ(PresentedAt({20, 20}) & 0xFFFFFF, kBackColour);
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, PressingTheActiveSwitchGivesSingleAndTheOtherSwitchReplacesTheMode)
{
    struct Row {
        const char* name;
        std::vector<int> presses;
        PlayMode expected;
    };
    const std::vector<Row> rows{
        {"continuous", {kContinuous}, PlayMode::Continuous},
        {"continuous twice", {kContinuous, kContinuous}, PlayMode::Single},
        {"repeat", {kRepeat}, PlayMode::Repeat},
        {"repeat twice", {kRepeat, kRepeat}, PlayMode::Single},
        {"continuous then repeat", {kContinuous, kRepeat}, PlayMode::Repeat},
        {"repeat then continuous", {kRepeat, kContinuous}, PlayMode::Continuous},
    };
    // The same room is opened again for each row, so the rows also show that opening resets the
    // mode. The first row leaves it in Continuous; were that kept, the two presses of the second
    // row would end in Continuous instead of Single.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ThenWait(kOpened);
        for (const int control : row.presses)
            Choose(control);
        // Capturing the row by reference is fine because RunRoom carries out the step within the
        // same pass of the loop.
        Expect([this, &row] { EXPECT_EQ(room.Mode(), row.expected); });
        EXPECT_EQ(RunRoom(), 0);
    }
}

TEST_F(MusicRoom, ContinuousModeStartsTheFirstTrackAfterTheLast)
{
    ThenWait(kOpened);
    Choose(kContinuous);
    Choose(kFirstTrack + 7);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), 7);
        EXPECT_EQ(ShownImage(kFirstTrack + 7), kPressedColour);
        host.playing = false; // the track ended
    });
    // The room looks at the host on its own turns, so it needs some to notice that the track has
    // ended.
    ThenWait(2);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), 0);
        EXPECT_EQ(host.played, (std::vector<std::string>{"bgm08", "bgm01"}));
        // Mode 1 is a single play: the follower also has to end by itself for the sequence to go
        // on.
        EXPECT_EQ(host.requestMode, 1);
    });
    ThenWait(2);
    Expect([this] {
        EXPECT_EQ(ShownImage(kFirstTrack), kPressedColour);
        EXPECT_EQ(ShownImage(kFirstTrack + 7), kNormalColour);
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, SingleModeLetsAnEndedTrackGo)
{
    ThenWait(kOpened);
    Choose(kFirstTrack + 2);
    // Clearing the flag is how the test plays the end of a track; the room learns of it through
    // MusicPlaying.
    Expect([this] { host.playing = false; });
    ThenWait(2);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), kNoTrack);
        EXPECT_EQ(host.played, std::vector<std::string>{"bgm03"});
        // No longer pressed; the pointer is still on it.
        EXPECT_EQ(ShownImage(kFirstTrack + 2), kHoveredColour);
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, RepeatSwitchesTheRequestToLoopingAndBackToOnce)
{
    ThenWait(kOpened);
    Choose(kFirstTrack + 1);
    Expect([this] { EXPECT_EQ(host.requestMode, 1); });
    Choose(kRepeat);
    Expect([this] { EXPECT_EQ(host.requestMode, 2); });
    Choose(kRepeat);
    Expect([this] {
        EXPECT_EQ(host.requestMode, 1);
        // The switch changes the request of the running track in place and leaves the selection as
        // it was.
        EXPECT_EQ(room.CurrentTrack(), 1) << "the track plays on";
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, StopDeselectsTheTrackAndKeepsTheMode)
{
    ThenWait(kOpened);
    // Repeat is set before the track, so that the stop has a mode other than the default to
    // preserve.
    Choose(kRepeat);
    Choose(kFirstTrack + 4);
    Expect([this] { EXPECT_TRUE(host.playing); });
    Choose(kStop);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), kNoTrack);
        EXPECT_FALSE(host.playing);
        EXPECT_EQ(room.Mode(), PlayMode::Repeat);
        EXPECT_EQ(ShownImage(kFirstTrack + 4), kNormalColour);
        EXPECT_EQ(ShownImage(kRepeat), kPressedColour);
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, ATrackThatCannotStartIsLetGoAtOnceInsteadOfAdvancing)
{
    // The track after the chosen one is missing too, so a room that advanced on failure would
    // leave a second name in the played list.
    host.missing = {"bgm02", "bgm03"};
    ThenWait(kOpened);
    Choose(kContinuous);
    Choose(kFirstTrack + 1);
    // Far more turns than an advance would need, so a late second attempt would show up as well.
    ThenWait(50);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), kNoTrack);
        EXPECT_EQ(host.played, std::vector<std::string>{"bgm02"}) << "tried once, not track after track";
        EXPECT_EQ(room.Mode(), PlayMode::Continuous);
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, WithMusicOffAChosenTrackIsLetGoAtTheNextTurnAndTheModeReturnsToSingle)
{
    // PlayMusic now records the name but never sets playing, so the room finds its choice silent
    // at the next turn.
    host.enabled = false;
    ThenWait(kOpened);
    Choose(kContinuous);
    Choose(kFirstTrack + 5);
    Expect([this] {
        EXPECT_EQ(room.CurrentTrack(), kNoTrack);
        // Unlike a missing track, which leaves Continuous in place, the disabled music also takes
        // the mode back to Single.
        EXPECT_EQ(room.Mode(), PlayMode::Single);
        EXPECT_EQ(host.played, std::vector<std::string>{"bgm06"});
    });
    EXPECT_EQ(RunRoom(), 0);
}

TEST_F(MusicRoom, LeavingBringsTheStorySoundBackEvenWithEffectsSkipped)
{
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "effects skipped" : "with fades");
        // Assigned in place, so the room goes on using the same object while its records and flags
        // start afresh.
        host = RecordingMusicHost{};
        effectsSkipped = skipped;
        // Paints the game's layer anew, so the check after leaving can tell the game's picture
        // from the room's background.
        layers.DisplayLayer().Fill(kGameColour);
        ThenWait(kOpened);
        Choose(kFirstTrack + 3);
        // Drops the "keep" of the opening, so that the list afterwards holds just what leaving
        // added.
        Expect([this] { host.events.clear(); });
        EXPECT_EQ(RunRoom(), 0);
        EXPECT_EQ(host.events, std::vector<std::string>{"restore"});
        EXPECT_FALSE(host.playing) << "the room's track was stopped first";
        EXPECT_EQ(host.voiceStops, 1);
        EXPECT_EQ(PresentedAt({20, 20}) & 0xFFFFFF, kGameColour & 0xFFFFFF);
        // Levels are set only by the fades: with effects skipped the list stays empty, otherwise
        // it has entries.
        EXPECT_EQ(host.levels.empty(), skipped);
    }
}

TEST_F(MusicRoom, CancelLeavesAsBackDoes)
{
    ThenWait(kOpened);
    // Press and release are separate steps, so the room gets a turn in which the button is down.
    ThenOnce([this] { platform.Input().SetButton(platform::MouseButton::Right, true); });
    ThenOnce([this] { platform.Input().SetButton(platform::MouseButton::Right, false); });
    // Runs the screen directly, because RunRoom would add a click on Back and hide whether the
    // cancel input closes the room.
    EXPECT_EQ(RunScreen(room, "music_room"), 0);
    EXPECT_EQ(host.events, (std::vector<std::string>{"keep", "restore"}));
}

TEST_F(MusicRoom, WithoutAPictureTheRoomClosesAtOnceWithMinusOne)
{
    for (const char* name : {"bgmm_bk.bmp", "bgmm_cp.abm", "bgmm000.abm"}) {
        SCOPED_TRACE(name);
        // Restores the picture removed in the previous pass, so exactly one is missing each time.
        WritePictures();
        fs::remove(folder / "grp" / name);
        CBGMMode alone(host);
        host.events.clear();
        EXPECT_EQ(RunScreen(alone, "music_room"), kScreenClosed);
        // No "keep" in the list means the room gave up before it touched the sound, so there is
        // nothing to restore.
        EXPECT_TRUE(host.events.empty()) << "the story's music was not touched";
    }
}

// Checks the key table as a plain function, without opening a room. The answer is the control the
// pointer should move to, or kNoButton where the key leads nowhere: Up from the first track and
// Down from the last do not wrap round.
TEST(MusicRoomKeyTarget, FollowsTheRoomsKeyTable)
{
    struct Row {
        const char* name;
        int hover;
        InputAction key;
        int expected;
    };
    // The switches form pairs, Continuous above Repeat and Stop above Back, with the tracks as a
    // column of their own. Left from a track goes to Continuous whichever track it is, and with
    // nothing hovered a key enters at the first track.
    const std::vector<Row> rows{
        {"up from repeat", kRepeat, InputAction::MenuUp, kContinuous},
        {"up from back", kBack, InputAction::MenuUp, kStop},
        {"up from continuous", kContinuous, InputAction::MenuUp, kNoButton},
        {"up from the first track", kFirstTrack, InputAction::MenuUp, kNoButton},
        {"up from track 5", kFirstTrack + 5, InputAction::MenuUp, kFirstTrack + 4},
        {"down from stop", kStop, InputAction::MenuDown, kBack},
        {"down from back", kBack, InputAction::MenuDown, kNoButton},
        {"down from the last track", kFirstTrack + 7, InputAction::MenuDown, kNoButton},
        {"down from track 2", kFirstTrack + 2, InputAction::MenuDown, kFirstTrack + 3},
        {"left from a track", kFirstTrack + 6, InputAction::MenuLeft, kContinuous},
        {"left from stop", kStop, InputAction::MenuLeft, kNoButton},
        {"right from back", kBack, InputAction::MenuRight, kFirstTrack},
        {"right from a track", kFirstTrack + 1, InputAction::MenuRight, kNoButton},
        {"nothing hovered", kNoButton, InputAction::MenuLeft, kFirstTrack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MusicRoomKeyTarget(row.hover, row.key), row.expected);
    }
}

TEST_F(MusicRoom, CursorKeysMoveThePointerToTheTarget)
{
    ThenWait(kOpened);
    // Puts the pointer where no control is hovered, so the first key has to enter at the first
    // track. Left then starts from that track and leads to Continuous.
    ThenOnce([this] { PointAt({5, 5}); });
    ThenWait(2);
    ThenTap(platform::Key::Down);
    ThenWait(2);
    Expect([this] { EXPECT_EQ(room.PointerPosition(), Centre(kFirstTrack)); });
    ThenTap(platform::Key::Left);
    ThenWait(2);
    Expect([this] { EXPECT_EQ(room.PointerPosition(), Centre(kContinuous)); });
    EXPECT_EQ(RunRoom(), 0);
}

} // namespace
} // namespace zav::screens::test
