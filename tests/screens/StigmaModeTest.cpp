/*
 * Runs the status screen on the headless back-end and checks its animation, its closing and the
 * levels it leaves in the script variables. A test writes generated pictures, declares variables
 * and queues input steps, and only then calls Show, which builds the screen and pumps frames until
 * it closes; the queued steps run inside that call. Pixels are compared with the presented frame,
 * and the variables are read after Show returns. Pictures, variables and the screen object are
 * shared through the fixture, so a test that loops resets what the previous turn changed.
 */
#include "tests/screens/ScreenFixture.h"

#include "screens/StigmaMode.h"

#include <vector>

namespace zav::screens::test {
namespace {

using platform::Key;

constexpr uint32_t kBackgroundColour[2] = {0xFF102030, 0xFF603010};
constexpr uint32_t kEffectColour = 0xFFE0E0E0;

// The parts picture: every pixel tells where it came from (red: x / 16,
// green: y / 8), so a drawn level shows which image it is.
uint32_t PartsPixel(int x, int y)
{
    // The divisions keep both values within a byte over the whole 1664x456 picture: at most 103 in
    // red and 56 in green.
    return 0xFF000000u | (static_cast<uint32_t>(x / 16) << 16) | (static_cast<uint32_t>(y / 8) << 8);
}

bool Near(uint32_t a, uint32_t b)
{
    // Compares blue, green and red and leaves alpha out. A tolerance of 2 allows for rounding in
    // blending but still separates neighbouring levels: one level moves gauge A's red by 64 / 16 =
    // 4 and gauge E's by 208 / 16 = 13.
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

// The centres of gauge A and gauge E, and the pixel of the parts picture
// that shows there for a level.
constexpr Point kGaugeA{134, 426};
constexpr Point kGaugeE{889, 485};
uint32_t GaugeAImage(int level)
{
    // Level images lie side by side, 64 pixels apart, and the sample is taken in the middle of
    // one. Level 3 gives x = 224, y = 28, which is red 14 and green 3.
    return PartsPixel(64 * level + 32, 28);
}
uint32_t GaugeEImage(int level)
{
    // Gauge E's images are 208 pixels apart in a row starting at y = 168. Level 3 gives x = 728, y
    // = 224, which is red 45 and green 28.
    return PartsPixel(208 * level + 104, 168 + 56);
}

class StatusScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it chooses the folder that the pictures are
        // written to.
        ScreenFixture::SetUp();
        WriteStatusPictures();
    }

    void WriteStatusPictures()
    {
        for (int end = 0; end < 2; ++end) {
            CBuffer background;
            ASSERT_EQ(background.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
            background.Fill(kBackgroundColour[end]);
            WritePicture(end ? "sti_bk01.bmp" : "sti_bk00.bmp", WriteBitmap24(background));
        }
        CBuffer parts;
        ASSERT_EQ(parts.CreateBuffer(1664, 456), kBufferOk);
        for (int y = 0; y < 456; ++y)
            for (int x = 0; x < 1664; ++x)
                parts.Set(x, y, PartsPixel(x, y));
        WritePicture("sti_cp.abm", WriteAlphaImage(parts));
        WritePicture("k_dwn00.msk",
                     WriteMask(kScreenWidth, kScreenHeight, std::vector<uint8_t>(kScreenWidth * kScreenHeight, 128)));
        WriteEffect(21);
    }

    // An effect of three 64x32 frames whose first record has `entries`
    // entries.
    void WriteEffect(int entries)
    {
        CBuffer strip;
        ASSERT_EQ(strip.CreateBuffer(64, 96), kBufferOk);
        strip.Fill(kEffectColour);
        AnimationRecord record;
        // The entries run through the three frames in turn, 0, 1, 2, 0 and so on. With `entries`
        // at 0 the record stays empty, which is a case of its own for the screen.
        for (int k = 0; k < entries; ++k)
            record.entries.push_back(static_cast<uint16_t>(k % 3));
        const std::vector<AnimationRecord> records{record};
        WritePicture("eff101a.abm", WriteStrip(PictureKind::Strip, strip, 3, records));
    }

    void Declare(std::initializer_list<std::pair<const char*, int>> values)
    {
        for (const auto& [name, value] : values)
            variables.AddInt(name, value);
    }

    // The status variables a game declares, all 0.
    void DeclareAll()
    {
        for (const char* name : {"iHesk_prm", "iHesk_prm_o", "iTabri_prm", "iTabri_prm_o", "iMorvel_prm",
                                 "iMorvel_prm_o", "iDrasin_prm", "iDrasin_prm_o", "iVelko_prm", "iVelko_prm_o",
                                 "iVelko_00", "iGameEnd"})
            variables.AddInt(name, 0);
        for (const char* prefix : {"iHesk_0", "iTabri_0", "iMorvel_0"})
            for (char k = '1'; k <= '5'; ++k)
                variables.AddInt(std::string(prefix) + k, 0);
    }

    // The variable must have been declared before: Find gives null for an unknown name, and the
    // result is used unchecked.
    void Set(const char* name, int value) { variables.Find(name)->SetInt(value); }

    int Show(int variant)
    {
        // Queued steps may use `status` because they run only inside RunScreen, after this line
        // has built the new screen. The object stays alive after closing, so a test can still ask
        // for its last tick.
        status.emplace(StigmaSubModeOf(variant), variables);
        return RunScreen(*status, "status");
    }

    // Until the animations are over.
    void ThenUntilSettled()
    {
        Then([this] { return status->Running() && status->Tick() >= kStigmaSettledTick; });
    }

    void ThenCloseByButton()
    {
        // The pointer rests on the button for two pumps before the press, so the screen sees it
        // there first.
        ThenOnce([this] { PointAt(CStigmaMode::CloseButton().Centre()); });
        ThenWait(2);
        ThenClick(CStigmaMode::CloseButton().Centre());
    }

    script::SymbolList variables;
    std::optional<CStigmaMode> status;
};

TEST_F(StatusScreen, RecomputedLevelsAreAnimatedShownAndWrittenBack)
{
    // With any number of effect entries, even or none, the animation ends
    // and the new level shows.
    for (const int entries : {21, 20, 0, 1}) {
        SCOPED_TRACE(entries);
        variables = {};
        DeclareAll();
        WriteEffect(entries);
        // Three iHesk details, one of iTabri and one of iMorvel give the levels 3, 1 and 1, and
        // therefore 5 for iDrasin.
        for (const char* detail : {"iHesk_01", "iHesk_03", "iHesk_04", "iTabri_02", "iMorvel_05"})
            Set(detail, 1);
        ThenUntilSettled();
        ThenOnce([this] {
            EXPECT_PRED2(Near, PresentedAt(kGaugeA), GaugeAImage(3));
            EXPECT_EQ(PresentedAt({5, 5}), kBackgroundColour[0]);
        });
        ThenCloseByButton();
        EXPECT_EQ(Show(2), 0);
        EXPECT_EQ(variables.IntOf("iHesk_prm"), 3);
        EXPECT_EQ(variables.IntOf("iHesk_prm_o"), 3);
        EXPECT_EQ(variables.IntOf("iTabri_prm"), 1);
        EXPECT_EQ(variables.IntOf("iMorvel_prm_o"), 1);
        EXPECT_EQ(variables.IntOf("iDrasin_prm"), 5);
        EXPECT_EQ(variables.IntOf("iDrasin_prm_o"), 5);
        // The closing fade ends in black, then the game picture is back.
        EXPECT_EQ(PresentedAt({5, 5}), kGameColour);
    }
}

TEST_F(StatusScreen, UnchangedLevelsSettleInFifteenTicksAndOnlyThenTheButtonAnswers)
{
    DeclareAll();
    auto ticks = std::make_shared<std::vector<int>>();
    // Records each tick value once, however many pumps it lasts, and begins only when the screen
    // is running. The list is shared because the steps and the final comparison both use it.
    Then([this, ticks] {
        if (status->Running() && (ticks->empty() || ticks->back() != status->Tick()))
            ticks->push_back(status->Tick());
        return status->Tick() >= 100;
    });
    // A click before the end does nothing.
    ThenOnce([this] { PointAt(CStigmaMode::CloseButton().Centre()); });
    // This click falls at tick 100, before the settled tick, so the screen has to be running still
    // after it.
    ThenClick(CStigmaMode::CloseButton().Centre());
    ThenWait(2);
    ThenOnce([this] { EXPECT_TRUE(status->Running()); });
    // Goes on with the same list. The steps since tick 100 must not take longer than one tick
    // change, or 130 would be missing from the list.
    Then([this, ticks] {
        if (ticks->back() != status->Tick())
            ticks->push_back(status->Tick());
        return status->Tick() >= kStigmaSettledTick;
    });
    ThenWait(2);
    // The pointer has stayed on the button since the early click, so the button now shows the
    // image around (432, 48) of the parts picture: red 27, green 6.
    ThenOnce([this] { EXPECT_PRED2(Near, PresentedAt(CStigmaMode::CloseButton().Centre()), PartsPixel(432, 48)); });
    ThenClick(CStigmaMode::CloseButton().Centre());
    EXPECT_EQ(Show(2), 0);
    // Ten steps of 1 followed by five of 30 make the fifteen ticks: 10 + 5 * 30 = 160.
    EXPECT_EQ(*ticks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40, 70, 100, 130, 160}));
}

TEST_F(StatusScreen, ChangedOnlyWithoutAChangeOfDOrEShowsNothingButWritesBack)
{
    DeclareAll();
    // With every detail at 0 the new iHesk level is 0 against an old 2, so a gauge does change.
    // The sums and iVelko stay at 0, and those two alone decide whether the screen opens.
    Set("iHesk_prm", 2);
    Set("iHesk_prm_o", 2);
    EXPECT_EQ(Show(1), kScreenClosed);
    EXPECT_EQ(PresentedAt({5, 5}), kGameColour);
    EXPECT_EQ(layers.DisplayLayer().At(5, 5), kGameColour);
    EXPECT_EQ(variables.IntOf("iHesk_prm"), 0);
    EXPECT_EQ(variables.IntOf("iHesk_prm_o"), 0);
}

TEST_F(StatusScreen, TheEndOfTheStoryChoosesTheBackgroundAndGaugeE)
{
    struct Row {
        int gameEnd;
        uint32_t background;
        bool gaugeEShown;
    };
    const Row rows[] = {{0, kBackgroundColour[0], false}, {1, kBackgroundColour[1], true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gameEnd);
        variables = {};
        DeclareAll();
        Set("iGameEnd", row.gameEnd);
        Set("iVelko_00", 3);
        Set("iVelko_prm_o", 3);
        // Sub-mode 0: the stored levels, E at 3 both old and new.
        Set("iVelko_prm", 3);
        ThenUntilSettled();
        ThenOnce([this, row] {
            EXPECT_EQ(PresentedAt({5, 5}), row.background);
            // A hidden gauge E leaves the plain background at its centre, so the same point serves
            // for both rows.
            if (row.gaugeEShown)
                EXPECT_PRED2(Near, PresentedAt(kGaugeE), GaugeEImage(3));
            else
                EXPECT_EQ(PresentedAt(kGaugeE), row.background);
        });
        ThenCloseByButton();
        EXPECT_EQ(Show(0), 0);
        EXPECT_EQ(variables.IntOf("iVelko_prm"), 3);
    }
    // Recomputed, E's detail is written back even when E is not shown.
    variables = {};
    DeclareAll();
    Set("iVelko_00", 6);
    ThenUntilSettled();
    ThenCloseByButton();
    EXPECT_EQ(Show(2), 0);
    EXPECT_EQ(variables.IntOf("iVelko_prm"), 6);
    EXPECT_EQ(variables.IntOf("iVelko_prm_o"), 6);
}

TEST_F(StatusScreen, CancelDuringTheAnimationClosesAndWritesBack)
{
    DeclareAll();
    Set("iTabri_01", 1);
    Set("iTabri_02", 1);
    // Tick 40 is the first one after the single steps, well before the settled tick, so the key
    // arrives in mid-animation.
    Then([this] { return status->Running() && status->Tick() >= 40; });
    ThenTap(Key::Space);
    EXPECT_EQ(Show(2), 0);
    EXPECT_LT(status->Tick(), kStigmaSettledTick);
    EXPECT_EQ(variables.IntOf("iTabri_prm"), 2);
    EXPECT_EQ(variables.IntOf("iTabri_prm_o"), 2);
    // iDrasin is the sum of the three levels, 0 + 2 + 0, and is written although the animation was
    // cut short.
    EXPECT_EQ(variables.IntOf("iDrasin_prm_o"), 2);
}

TEST_F(StatusScreen, MissingVariablesReadZeroAndAreNotWritten)
{
    // The new iHesk level is 1, but there is no integer to take it: iHesk_prm is a text and must
    // keep its value, and its partner does not exist.
    variables.AddInt("iHesk_01", 1);
    variables.AddText("iHesk_prm", "text");
    ThenTap(Key::Space);
    EXPECT_EQ(Show(2), 0);
    EXPECT_EQ(variables.Find("iHesk_prm")->Text(), "text");
    EXPECT_EQ(variables.Find("iHesk_prm_o"), nullptr);
    EXPECT_EQ(variables.Find("iDrasin_prm"), nullptr);
}

TEST_F(StatusScreen, AMissingOrBrokenPictureEndsTheScreenButTheLevelsAreWritten)
{
    for (const char* name : {"sti_bk00.bmp", "sti_cp.abm", "k_dwn00.msk", "eff101a.abm"}) {
        SCOPED_TRACE(name);
        // Puts back the picture that the previous turn left broken, so that just one picture is at
        // fault at a time.
        WriteStatusPictures();
        variables = {};
        DeclareAll();
        Set("iVelko_00", 2);
        for (const bool broken : {false, true}) {
            if (broken)
                WritePicture(name, {1, 2, 3});
            else
                fs::remove(folder / "grp" / name);
            // No input is queued, so the screen has to end by itself; otherwise RunScreen would
            // run into its pass limit and fail.
            EXPECT_EQ(Show(2), kScreenClosed);
            EXPECT_EQ(PresentedAt({5, 5}), kGameColour);
            EXPECT_EQ(variables.IntOf("iVelko_prm"), 2);
        }
    }
}

} // namespace
} // namespace zav::screens::test
