// The brand logo on the frame loop's pump: both pictures with their fades,
// the hold after the logo sound, the skip key, the cancel input and the
// missing pictures.
#include "screens/BlandLogo.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"

namespace zav::screens::test {
namespace {

constexpr uint32_t kFirst = 0x204080;
constexpr uint32_t kSecond = 0x808020;
constexpr Point kCentre{640, 360};

struct Sample {
    uint64_t ms;
    uint32_t pixel;
    bool sound;
};

class BlandLogoScreen : public ScreenFixture {
protected:
    void WriteLogos(bool first, bool second)
    {
        if (first)
            WritePicture("ld_logo.bmp", zav::test::SolidBitmap(1280, 720, kFirst));
        if (second)
            WritePicture("ld_logo2.bmp", zav::test::SolidBitmap(1280, 720, kSecond));
    }

    // Runs the logo with the steps queued so far, sampling the presented
    // centre and the sound at every pump, until it has closed.
    int RunLogo()
    {
        driver.onEveryPump = [this] {
            samples.push_back({backend.NowMs(), PresentedAt(kCentre) & 0xFFFFFF, sounds.EffectPlaying()});
        };
        CBlandLogo logo;
        bool closed = false;
        logo.Open(environment, "logo", [&closed](IProgMode&) { closed = true; });
        activities.Push(std::make_unique<zav::test::BorrowedActivity>(logo));
        layers.Present(backend);
        for (int passes = 0; !closed && passes < 200000; ++passes) {
            pump.Pass(&input, [](uint64_t) { return 1u; });
            activities.RunPass(backend.NowMs());
            layers.Present(backend);
        }
        EXPECT_TRUE(closed) << "the logo did not close";
        activities.PopAll();
        driver.onEveryPump = nullptr;
        return logo.Result();
    }

    // A sample showing the picture's hue at any level of its fades.
    bool SeenFaded(bool first) const
    {
        return std::any_of(samples.begin(), samples.end(), [first](const Sample& s) {
            const uint32_t r = s.pixel >> 16 & 0xFF;
            const uint32_t g = s.pixel >> 8 & 0xFF;
            const uint32_t b = s.pixel & 0xFF;
            return first ? b > g && g > r : r == g && g > b;
        });
    }
    bool Seen(uint32_t pixel) const
    {
        return std::any_of(samples.begin(), samples.end(), [pixel](const Sample& s) { return s.pixel == pixel; });
    }
    // The clock of the first or the last sample showing `pixel`.
    uint64_t FirstSeen(uint32_t pixel) const
    {
        for (const Sample& s : samples)
            if (s.pixel == pixel)
                return s.ms;
        return 0;
    }
    uint64_t LastSeen(uint32_t pixel) const
    {
        for (auto s = samples.rbegin(); s != samples.rend(); ++s)
            if (s->pixel == pixel)
                return s->ms;
        return 0;
    }
    uint64_t SoundEnd() const
    {
        uint64_t end = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            if (samples[i - 1].sound && !samples[i].sound)
                end = samples[i].ms;
        return end;
    }

    std::vector<Sample> samples;
};

TEST_F(BlandLogoScreen, BothLogosFadeInAndOutAndTheFirstStaysUntil1000MsAfterItsSound)
{
    WriteLogos(true, true);
    sounds.effectMs = 700;
    EXPECT_EQ(RunLogo(), 0);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"aa_sys00"});
    ASSERT_TRUE(Seen(kFirst));
    ASSERT_TRUE(Seen(kSecond));
    const uint64_t soundEnd = SoundEnd();
    ASSERT_GT(soundEnd, FirstSeen(kFirst));
    EXPECT_GE(LastSeen(kFirst) - soundEnd, 995u);
    EXPECT_LE(LastSeen(kFirst) - soundEnd, 1005u);
    // The second logo stays up to 1000 ms; the screen ends black.
    EXPECT_GE(LastSeen(kSecond) - FirstSeen(kSecond), 999u);
    EXPECT_LE(LastSeen(kSecond) - FirstSeen(kSecond), 1040u);
    EXPECT_GT(FirstSeen(kSecond), LastSeen(kFirst));
    EXPECT_EQ(PresentedAt(kCentre) & 0xFFFFFF, 0u);
}

TEST_F(BlandLogoScreen, WithoutItsSoundTheFirstLogoStays1000Ms)
{
    WriteLogos(true, true);
    sounds.effectMs = 0;
    EXPECT_EQ(RunLogo(), 0);
    EXPECT_GE(LastSeen(kFirst) - FirstSeen(kFirst), 999u);
    EXPECT_LE(LastSeen(kFirst) - FirstSeen(kFirst), 1005u);
}

TEST_F(BlandLogoScreen, CancelDuringTheFirstLogoEndsAtOnceWithoutTheSecond)
{
    WriteLogos(true, true);
    sounds.effectMs = 700;
    ThenWait(100);
    ThenOnce([this] { platform.Input().SetButton(platform::MouseButton::Right, true); });
    EXPECT_EQ(RunLogo(), 0);
    EXPECT_FALSE(Seen(kSecond));
    EXPECT_LT(samples.back().ms - samples.front().ms, 200u);
    EXPECT_NE(PresentedAt(kCentre) & 0xFFFFFF, 0u) << "no fade-out: the logo stays";
}

TEST_F(BlandLogoScreen, SkipHeldPassesBothLogosWithoutTheSound)
{
    WriteLogos(true, true);
    sounds.effectMs = 700;
    SetKey(platform::Key::LeftCtrl, true);
    EXPECT_EQ(RunLogo(), 0);
    EXPECT_TRUE(sounds.played.empty());
    // Each fade-in shows its first step before the skip key cuts it short.
    EXPECT_TRUE(SeenFaded(true));
    EXPECT_TRUE(SeenFaded(false));
    EXPECT_LT(samples.back().ms - samples.front().ms, 300u);
}

TEST_F(BlandLogoScreen, AMissingPictureAnswersMinusOne)
{
    const struct {
        const char* name;
        bool first;
        bool second;
        bool firstShown;
    } rows[] = {
        {"no first logo", false, true, false},
        {"no second logo", true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder / "grp");
        samples.clear();
        WriteLogos(row.first, row.second);
        sounds.effectMs = 0;
        EXPECT_EQ(RunLogo(), kScreenClosed);
        EXPECT_EQ(Seen(kFirst), row.firstShown);
        EXPECT_FALSE(Seen(kSecond));
    }
}

} // namespace
} // namespace zav::screens::test
