/*
 * Drives the yes/no dialog with queued player actions and checks its answer, sounds, timing and
 * pixels. A test first lays down its steps with the Then calls, then calls Ask, which runs a new
 * screen and returns its answer once that screen has ended. Steps therefore see the dialog live,
 * while code after Ask sees what it left behind. Sounds, pictures and settings belong to the
 * fixture and outlast a single Ask, so tests that loop over rows reset what they count.
 */
#include "tests/screens/ScreenFixture.h"

#include "graphics/DisplayLayout.h"


namespace zav::screens::test {
namespace {

using platform::Key;

// Parts are alpha-blended, so an opaque part may be one step off its colour.
bool Near(uint32_t a, uint32_t b)
{
    // Compares the four bytes one by one, alpha included, as signed differences, so a small error
    // in one channel cannot carry into the next. A difference of 2 either way passes: 0x7F matches
    // 0x80 and 0x81 but not 0x82.
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

// The middles of the button rectangles: "yes" spans x 524 to 628 and "no" 708 to 788, both y 386
// to 434.
constexpr Point kYesCentre{576, 410};
constexpr Point kNoCentre{748, 410};
// A point of the dialog away from both buttons.
constexpr Point kDialogPoint{300, 200};

class ConfirmScreen : public ScreenFixture {
protected:
    // The player lets the engine move the pointer onto the buttons.
    ConfirmScreen() { input.SetGlideEnabled(true); }
    // Until the dialog is on the screen and the pointer placed on "yes".
    void ThenUntilShown()
    {
        // Looks at the screen's own pointer position and not at the device's, so the wait also
        // ends when the glide is off and the real pointer stays elsewhere.
        Then([this] { return screen->Running() && screen->PointerPosition() == kYesCentre; });
    }
};

TEST_F(ConfirmScreen, CancelAnswersNoForEveryKindAndRestoresTheGamePicture)
{
    struct Row {
        int kind;
        const char* entrySound; // "" for none
    };
    // Numbers outside the known kinds are included: 7 opens silently, and -4 plays the same sound
    // as 0.
    const Row rows[] = {{0, "aa_sys07"}, {1, ""}, {2, "aa_sys04"}, {3, ""}, {7, ""}, {-4, "aa_sys07"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The sound list carries over from the previous row and would otherwise hold its entry
        // sound too.
        sounds.played.clear();
        ThenUntilShown();
        ThenOnce([this] {
            // Darkened to half outside the dialog, the dialog drawn.
            EXPECT_EQ(PresentedAt({10, 10}), 0xFF405060u);
            EXPECT_PRED2(Near, PresentedAt(kDialogPoint), kDialogColour);
        });
        // Space is the cancel key, so the answer is "no" even though the pointer rests on "yes".
        ThenTap(Key::Space);
        EXPECT_EQ(Ask(ConfirmKindOf(row.kind)), kConfirmNo);
        EXPECT_EQ(sounds.played, row.entrySound[0] ? std::vector<std::string>{row.entrySound}
                                                   : std::vector<std::string>{});
        // The picture has to be back both on the screen and in the display layer; a layer left
        // dark would show up at the next redraw.
        EXPECT_EQ(PresentedAt(kDialogPoint), kGameColour);
        EXPECT_EQ(PresentedAt({10, 10}), kGameColour);
        EXPECT_EQ(layers.DisplayLayer().At(600, 400), kGameColour);
    }
}

TEST_F(ConfirmScreen, DecideActsOnlyAfterReleaseAndShowsThePressedButton)
{
    ThenUntilShown();
    // Gives the hover time to settle before its colour is read.
    ThenWait(2);
    ThenOnce([this] {
        EXPECT_PRED2(Near, PresentedAt(kYesCentre), kHoveredColour);
        EXPECT_PRED2(Near, PresentedAt(kNoCentre), kNormalColour);
        SetButton(true);
    });
    // The button is held for 200 turns, long enough to show that holding alone does not answer.
    ThenWait(200);
    ThenOnce([this] {
        EXPECT_TRUE(screen->Running());
        // The result stays 0 while the button is down; the answer falls on the release.
        EXPECT_EQ(screen->Result(), 0);
        EXPECT_PRED2(Near, PresentedAt(kYesCentre), kPressedColour);
        SetButton(false);
    });
    EXPECT_EQ(Ask(ConfirmKind::ReturnToTitle), kConfirmYes);
    // "yes" to anything but quitting stops the entry sound.
    EXPECT_EQ(sounds.stops, 2); // the answer, then the tidy-up
}

TEST_F(ConfirmScreen, DecideOffBothButtonsDoesNothing)
{
    ThenUntilShown();
    ThenClick(kDialogPoint);
    ThenWait(50);
    // Still running after a full click and a wait, and the click on "no" that follows shows that
    // the dialog still takes input.
    ThenOnce([this] { EXPECT_TRUE(screen->Running()); });
    ThenClick(kNoCentre);
    EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
}

// Without the glide the pointer stays where the player left it; the keys
// still move between the buttons and decide answers with the one they chose.
TEST_F(ConfirmScreen, WithoutTheGlideThePointerStaysAndTheKeysAnswer)
{
    input.SetGlideEnabled(false);
    // Puts the real pointer on a neutral point, so any later move by the screen would be noticed.
    ThenOnce([this] { PointAt(kDialogPoint); });
    ThenUntilShown();
    ThenTap(Key::Right);
    ThenWait(2);
    // The two positions part here: the screen's own moves to "no", the device's does not. Return
    // must follow the first one.
    ThenOnce([this] {
        EXPECT_EQ(screen->PointerPosition(), kNoCentre);
        EXPECT_EQ(input.ClientToLogical(platform.Input().Pointer()), kDialogPoint);
    });
    ThenTap(Key::Return);
    EXPECT_EQ(Ask(ConfirmKind::ReturnToTitle), kConfirmNo);
    EXPECT_EQ(input.ClientToLogical(platform.Input().Pointer()), kDialogPoint);
}

TEST(ConfirmButtons, HoverIsTheFirstRectangleHoldingThePointerEdgesIncluded)
{
    struct Row {
        Point pointer;
        int hover;
    };
    // Both end coordinates belong to a button: for "yes", x = 628 and y = 434 hit, while 523, 629,
    // 385 and 435 are one pixel out.
    const Row rows[] = {
        {{524, 386}, 0}, {{628, 434}, 0}, {{629, 410}, kNoButton}, {{523, 410}, kNoButton},
        {{576, 385}, kNoButton}, {{576, 435}, kNoButton}, {{708, 386}, 1}, {{788, 434}, 1}, {{789, 434}, kNoButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.pointer.x << "," << row.pointer.y);
        EXPECT_EQ(HoverIndex(CMsgMode::Buttons(), row.pointer), row.hover);
    }
    // Overlapping buttons: the first in the table wins, also on the shared edge.
    const ScreenButton overlapping[] = {{0, 0, 10, 10, {}, {}, {}}, {10, 0, 10, 10, {}, {}, {}}};
    // With ends included, the first button covers x 0 to 10 and the second 10 to 20, so x = 10
    // lies in both and table order decides; x = 11 lies in the second alone.
    EXPECT_EQ(HoverIndex(overlapping, {10, 5}), 0);
    EXPECT_EQ(HoverIndex(overlapping, {11, 5}), 1);
}

TEST_F(ConfirmScreen, KeysMoveThePointerToTheCentreOfTheirTarget)
{
    struct Row {
        const char* name;
        Point from;
        Key key;
        Point to;
    };
    // From a point off the buttons, left, right and up all lead to "no", the harmless answer. A
    // key with no target in its direction leaves the pointer where it is.
    const Row rows[] = {
        {"right from yes", kYesCentre, Key::Right, kNoCentre},
        {"left from no", kNoCentre, Key::Left, kYesCentre},
        {"left from nothing goes to no", kDialogPoint, Key::Left, kNoCentre},
        {"right from nothing", kDialogPoint, Key::Right, kNoCentre},
        {"up from nothing", kDialogPoint, Key::Up, kNoCentre},
        {"down from yes stays", kYesCentre, Key::Down, kYesCentre},
        {"right from no stays", kNoCentre, Key::Right, kNoCentre},
        {"left from yes stays", kYesCentre, Key::Left, kYesCentre},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ThenUntilShown();
        // The dialog puts the pointer on "yes" when it opens, so the row's starting point can be
        // set only after that.
        ThenOnce([this, &row] { PointAt(row.from); });
        ThenWait(2); // the hover follows
        ThenTap(row.key);
        ThenWait(2);
        // With the glide on, the input's cursor and the screen's own position must agree.
        ThenOnce([this, &row] {
            EXPECT_EQ(input.Cursor(), row.to);
            EXPECT_EQ(screen->PointerPosition(), row.to);
        });
        ThenTap(Key::Space);
        EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
    }
}

TEST_F(ConfirmScreen, NoScreenSoundWhileTheSkipKeyIsHeld)
{
    // The key is down before the dialog opens, because the sound belongs to the opening. It is
    // released once the dialog is shown, and the empty list also proves that the sound was not
    // just put off.
    SetKey(Key::LeftCtrl, true);
    ThenUntilShown();
    ThenOnce([this] { SetKey(Key::LeftCtrl, false); });
    ThenTap(Key::Space);
    EXPECT_EQ(Ask(ConfirmKind::QuickLoad), kConfirmNo);
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(ConfirmScreen, QuitYesPlaysItsSoundAndLingersUntilItHasEnded)
{
    struct Row {
        const char* name;
        int64_t effectMs;
        bool storyLoop; // a looping story effect holds the channel
        bool answerYes;
        uint64_t leastMs;
        uint64_t mostMs;
    };
    // The times show 100 ms on top of the effect: 600 ms lingers for at least 700, and a "no"
    // without an effect for at least 100. A length of -1 stands for an effect that does not end,
    // and the wait is cut at 5000. Each row leaves 60 ms of slack for whole turns of the loop.
    const Row rows[] = {
        {"a 600 ms sound", 600, false, true, 700, 760},
        {"a sound that never ends is cut", -1, false, true, 5000, 5060},
        {"no with a looping story effect", 0, true, false, 100, 160},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sounds.effectMs = row.effectMs;
        uint64_t released = 0;
        ThenUntilShown();
        // The story loop starts once the dialog is up, so in the last row it is already sounding
        // when "no" is chosen. It must not prolong the wait, though it does not end by itself.
        ThenOnce([this, &row] {
            sounds.storyLoop = row.storyLoop;
            PointAt(row.answerYes ? kYesCentre : kNoCentre);
        });
        ThenWait(2);
        ThenOnce([this] { SetButton(true); });
        // The clock is read at the release, since that is when the answer falls and the lingering
        // begins.
        ThenOnce([this, &released] {
            SetButton(false);
            released = backend.NowMs();
        });
        const int result = Ask(ConfirmKind::Quit);
        EXPECT_EQ(result, row.answerYes ? kConfirmYes : kConfirmNo);
        const uint64_t lingered = backend.NowMs() - released;
        EXPECT_GE(lingered, row.leastMs);
        EXPECT_LE(lingered, row.mostMs);
        if (row.answerYes) {
            // An assertion that ends the test, because back() on an empty list is undefined.
            ASSERT_FALSE(sounds.played.empty());
            EXPECT_EQ(sounds.played.back(), "aa_sys03");
        }
    }
}

TEST_F(ConfirmScreen, DecideDuringTheQuitLingerEndsItAtOnce)
{
    // Without the key this effect would hold the dialog until the 5000 ms cut.
    sounds.effectMs = -1;
    uint64_t hurried = 0;
    ThenUntilShown();
    ThenClick(kYesCentre);
    ThenWait(100);
    // The time is taken at the press, so the limit of 10 ms below also shows that the wait does
    // not hold out for the release.
    ThenOnce([this, &hurried] {
        SetKey(Key::Return, true);
        hurried = backend.NowMs();
    });
    ThenOnce([this] { SetKey(Key::Return, false); });
    EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmYes);
    EXPECT_LE(backend.NowMs() - hurried, 10u);
}

TEST_F(ConfirmScreen, MissingOrDamagedPartsPictureAnswersClosedAtOnce)
{
    // The missing case comes first; the second pass then writes a file of three bytes, too short
    // to be a picture.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        if (damaged)
            WritePicture("end_yn.abm", {'A', 'B', 'M'});
        else
            fs::remove(folder / "grp" / "end_yn.abm");
        // Counts from zero for each pass. Staying at 0 means that the dialog's loop did not turn
        // even once, so no queued step could be needed to end it.
        driver.pumps = 0;
        const uint64_t before = backend.PresentCount();
        EXPECT_EQ(Ask(ConfirmKind::Quit), kScreenClosed);
        EXPECT_EQ(driver.pumps, 0);
        EXPECT_EQ(PresentedAt(kDialogPoint), kGameColour);
        EXPECT_EQ(layers.DisplayLayer().At(10, 10), kGameColour);
        EXPECT_TRUE(sounds.played.empty());
        EXPECT_LE(backend.PresentCount(), before + 1); // at most the restore
    }
}

TEST_F(ConfirmScreen, PartsPicturesOfOtherSizesAreClipped)
{
    struct Row {
        int width;
        int height;
        uint32_t atNoButton; // what the "no" button shows
    };
    // Smaller: no button images, the half-dark game shows; larger: the
    // extra pixels stay unused.
    const Row rows[] = {{100, 300, 0xFF405060u}, {2000, 900, kNormalColour}};
    // At 100 pixels wide the parts picture has nothing to copy for "no", and the darkened game
    // shows in its place. At 2000 by 900 the button looks as usual.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        WritePicture("end_yn.abm", PartsPicture(row.width, row.height));
        ThenUntilShown();
        ThenOnce([this, &row] {
            // Takes the pointer off both buttons, so "no" is compared in its normal colour.
            PointAt(kDialogPoint);
            EXPECT_PRED2(Near, PresentedAt(kNoCentre), row.atNoButton);
        });
        ThenTap(Key::Space);
        EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
    }
}

TEST_F(ConfirmScreen, EffectsSkippedShowsAndRemovesTheDialogWithoutBlends)
{
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "shown");
        effectsSkipped = skipped;
        // The dialog's pictures as the pumps see them, each change once.
        std::vector<uint32_t> seen;
        // Runs at each pump of the driver and keeps a colour only when it differs from the last
        // one kept. Several turns on the same picture therefore count once.
        driver.onEveryPump = [this, &seen] {
            if (seen.empty() || seen.back() != PresentedAt(kDialogPoint))
                seen.push_back(PresentedAt(kDialogPoint));
        };
        ThenUntilShown();
        ThenTap(Key::Space);
        EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
        // The hook refers to seen, which dies at the end of this pass, so it has to go before the
        // next one.
        driver.onEveryPump = nullptr;
        // Between pumps: three blends, the dialog, three blends back; without
        // effects only the dialog.
        EXPECT_EQ(seen.size(), skipped ? 1u : 7u);
    }
}

// The dialog fades in over the half-dark game in three rising steps and
// out in three falling ones: at a dialog point (half-dark game 0x405060,
// the dialog as blended 0x20307F) each step is d + ((s - d) x level >> 8)
// per channel for the levels 64, 128 and 192, in that order.
TEST_F(ConfirmScreen, TheDialogFadesInAQuarterAtATimeAndOutInReverse)
{
    // Nothing is queued to read single steps; the hook gathers each colour in order, so the test
    // also fixes the sequence.
    std::vector<uint32_t> seen;
    driver.onEveryPump = [this, &seen] {
        if (seen.empty() || seen.back() != PresentedAt(kDialogPoint))
            seen.push_back(PresentedAt(kDialogPoint));
    };
    ThenUntilShown();
    ThenTap(Key::Space);
    EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
    driver.onEveryPump = nullptr;
    // Red goes from 0x40 towards 0x20: 64 + (-32 * 64 >> 8) = 56 = 0x38, then 0x30 and 0x28. Blue
    // rises from 0x60 towards 0x7F, where 31 * 64 >> 8 = 7 gives 0x67. The way out retraces the
    // same three colours.
    const std::vector<uint32_t> expected{0xFF384867u, 0xFF30406Fu, 0xFF283877u, 0xFF20307Fu,
                                         0xFF283877u, 0xFF30406Fu, 0xFF384867u};
    EXPECT_EQ(seen, expected);
}

TEST_F(ConfirmScreen, ACloseRequestEndsTheScreenWithClosed)
{
    ThenUntilShown();
    // The request arrives as a window message, the way a click on the window's close box would,
    // and not as a key of the dialog.
    ThenOnce([this] { window.Post({platform::MsgKind::Close, 0, 0}); });
    EXPECT_EQ(Ask(ConfirmKind::ReturnToTitle), kScreenClosed);
    // The screen can still be questioned after Ask has returned, and stays so until the next Ask
    // puts a new one in its place.
    EXPECT_TRUE(screen->Closing());
    // Each opening is a new screen: the next one asks again.
    ThenUntilShown();
    ThenTap(Key::Space);
    EXPECT_EQ(Ask(ConfirmKind::ReturnToTitle), kConfirmNo);
}

TEST_F(ConfirmScreen, InTheBackgroundTheLoopSlowsDownAndStillRepaints)
{
    uint64_t start = 0;
    uint64_t presents = 0;
    ThenUntilShown();
    // The clock starts together with the loss of focus, so the ten turns that follow are all slow
    // ones: 10 * 30 = 300 ms at the least.
    ThenOnce([this, &start] {
        platform.Input().SetFocus(false);
        start = backend.NowMs();
    });
    ThenWait(10);
    ThenOnce([this, &start, &presents] {
        EXPECT_GE(backend.NowMs() - start, 300u); // 30 ms a turn
        // Counted just before the paint message is posted, so the increase checked two turns later
        // comes after the request.
        presents = backend.PresentCount();
        window.Post({platform::MsgKind::Paint, 0, 0});
    });
    ThenWait(2);
    ThenOnce([this, &presents] {
        EXPECT_GT(backend.PresentCount(), presents);
        EXPECT_PRED2(Near, PresentedAt(kDialogPoint), kDialogColour);
        // Focus is given back before Space is tapped, so that the key reaches a window in the
        // foreground.
        platform.Input().SetFocus(true);
    });
    ThenTap(Key::Space);
    EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
}

TEST_F(ConfirmScreen, AMoviePlayingAnswersNoAtOnce)
{
    moviePlaying = true;
    EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
    // No pump at all: the answer comes without the dialog's loop having run, which is why no step
    // is queued to end it.
    EXPECT_EQ(driver.pumps, 0);
}

TEST_F(ConfirmScreen, PointerCoordinatesAreLogicalInEveryDisplayMode)
{
    struct Row {
        const char* name;
        DisplayLayout layout;
        Point client; // extent of the client area
    };
    // The native layout sets the 1280 by 720 picture unscaled at 320,180, which centres it in 1920
    // by 1080: (1920 - 1280) / 2 = 320 and (1080 - 720) / 2 = 180.
    const Row rows[] = {
        {"windowed", DisplayLayout::Windowed(), {1280, 720}},
        {"full screen scaled", DisplayLayout::Scaled({1920, 1200}), {1920, 1200}},
        {"full screen native", DisplayLayout::Native({320, 180}), {1920, 1080}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The input needs both the picture's place and the client's extent for each mode, and they
        // must be set before the dialog first reads the pointer.
        input.SetPictureRect(row.layout.picture);
        input.SetClientExtent(row.client.x, row.client.y);
        const Rect& picture = row.layout.picture;
        ThenUntilShown();
        // right and bottom are one past the picture, so its last pixel is right - 1, bottom - 1,
        // and that must map to 1279,719 at any scale.
        for (const auto& corner : {std::pair{Point{picture.left, picture.top}, Point{0, 0}},
                                   std::pair{Point{picture.right - 1, picture.bottom - 1}, Point{1279, 719}}}) {
            // Copies, not a structured binding: clang does not capture those.
            const Point client = corner.first;
            const Point logical = corner.second;
            // The button goes down at the corner and comes up a step later at the same place. Both
            // corners lie off the buttons, so this click answers nothing and the dialog stays open
            // for the next corner.
            ThenOnce([this, client] {
                platform.Input().SetPointer(client);
                SetButton(true);
            });
            ThenOnce([this, logical] {
                EXPECT_EQ(screen->PointerPosition(), logical);
                SetButton(false);
            });
        }
        ThenWait(2);
        ThenTap(Key::Space);
        EXPECT_EQ(Ask(ConfirmKind::Quit), kConfirmNo);
    }
}

} // namespace
} // namespace zav::screens::test
