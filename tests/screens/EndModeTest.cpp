// The ending list: which rows show their title, the titles' list file, and
// the screen on the frame loop's pump: its fades, its close by decide or
// cancel with the game picture restored, and a missing background.
#include "screens/EndMode.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"

#include <algorithm>

namespace zav::screens::test {
namespace {

// The hex escape ends at the U, which is no hex digit; a word starting with A to F would be
// swallowed into it.
constexpr std::string_view kPlaceholder = "\x81\x40Unknown";
const std::array<std::string, kEndingCount> kTitles{"First", "Second", "Third", "Fourth", "Fifth"};

struct Global {
    std::string name;
    script::Value value;
};

TEST(EndingRowText, OnlyAnIntegerEqualToOneUnderAnyCaseOfTheNameShowsTheTitle)
{
    struct Row {
        const char* name;
        std::vector<Global> globals;
        size_t index;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"no variable", {}, 0, std::string(kPlaceholder)},
        {"integer 1", {{"end01", script::Value::Int(1)}}, 0, " First"},
        {"integer 0", {{"end02", script::Value::Int(0)}}, 1, std::string(kPlaceholder)},
        {"integer 2", {{"end02", script::Value::Int(2)}}, 1, std::string(kPlaceholder)},
        {"string 1", {{"end04", script::Value::Text("1")}}, 3, std::string(kPlaceholder)},
        {"real 1", {{"end05", script::Value::Real(1.0f)}}, 4, std::string(kPlaceholder)},
        {"capital letters", {{"END03", script::Value::Int(1)}}, 2, " Third"},
        {"first match wins", {{"End05", script::Value::Int(0)}, {"end05", script::Value::Int(1)}}, 4,
         std::string(kPlaceholder)},
        {"another ending's variable", {{"end01", script::Value::Int(1)}}, 1, std::string(kPlaceholder)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        script::SymbolList globals;
        for (const Global& global : row.globals)
            globals.Add(global.name, global.value);
        EXPECT_EQ(EndingRowText(globals, kTitles, row.index), row.expected);
    }
}

// An empty line keeps its place, so "a\n\nc" puts c third and leaves the second title empty.
// Missing lines give empty titles, and lines after the fifth are ignored.
TEST(EndingTitles, TakesFiveLinesWithOrWithoutCarriageReturns)
{
    struct Row {
        const char* name;
        std::string file;
        std::array<std::string, kEndingCount> expected;
    };
    const std::vector<Row> rows{
        {"five lines", "a\nb\nc\nd\ne\n", {"a", "b", "c", "d", "e"}},
        {"carriage returns", "a\r\nb\r\nc\r\nd\r\ne", {"a", "b", "c", "d", "e"}},
        {"fewer lines", "a\n\nc", {"a", "", "c", "", ""}},
        {"more lines", "a\nb\nc\nd\ne\nf\n", {"a", "b", "c", "d", "e"}},
        {"empty", "", {"", "", "", "", ""}},
        {"two-byte titles", "\x83\x6e\x83\x62\x83\x73\x81\x5b\n", {"\x83\x6e\x83\x62\x83\x73\x81\x5b", "", "", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EndingTitles(row.file), row.expected);
    }
}

// Held without alpha, so presented pixels are masked with 0xFFFFFF before they are compared with
// it.
constexpr uint32_t kBack = 0x336699;
// A spot clear of the list's lines, where the bare background shows; it serves both for sampling
// and for clicking.
constexpr Point kOpen{640, 600};
// On the left line of the first row, and on the bottom line of the header.
constexpr Point kRowLine{64, 110};
constexpr Point kHeaderLine{200, 76};

class EndModeScreen : public ScreenFixture {
protected:
    // Samples the pixel at kOpen on every pump while the list runs, so that a test can check the
    // frames in between and not just the last one. The driver steps must be queued before this
    // call, since it returns only when the list has closed. The hook is removed afterwards so that
    // later pumps add no samples.
    int RunList()
    {
        driver.onEveryPump = [this] { seen.push_back(PresentedAt(kOpen) & 0xFFFFFF); };
        CEndMode list(globals);
        const int result = RunScreen(list, "endings");
        driver.onEveryPump = nullptr;
        return result;
    }
    bool Seen(uint32_t pixel) const { return std::find(seen.begin(), seen.end(), pixel) != seen.end(); }

    script::SymbolList globals;
    // Sampled colours in pump order, without alpha. RunList appends to them, so a test that runs
    // the list twice has to clear them in between.
    std::vector<uint32_t> seen;
};

// Runs the list once per button. A sample counts as dark when it is not pure black and its blue is
// below 0x40; for kBack, whose blue is 0x99, that is a blend under about 42 percent. At least four
// such samples are required over the two fades.
TEST_F(EndModeScreen, DecideAndCancelCloseWithTheGamePictureRestored)
{
    WritePicture("endm_bk.bmp", zav::test::SolidBitmap(1280, 720, kBack));
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "decide");
        seen.clear();
        // The second pass needs the same game picture to return to as the first.
        layers.DisplayLayer().Fill(kGameColour);
        // Lets the fade-in finish, so that the next steps read the list's final colours and not a
        // blend.
        ThenWait(300);
        ThenOnce([this] { EXPECT_EQ(PresentedAt(kOpen) & 0xFFFFFF, kBack); });
        ThenOnce([this] { EXPECT_EQ(PresentedAt(kRowLine) & 0xFFFFFF, 0u); });
        ThenOnce([this] { EXPECT_EQ(PresentedAt(kHeaderLine) & 0xFFFFFF, 0u); });
        // Press and release are separate steps, so the button is held when one ends and let go in
        // the other.
        ThenOnce([this, cancel] {
            PointAt(kOpen);
            platform.Input().SetButton(cancel ? platform::MouseButton::Right : platform::MouseButton::Left, true);
        });
        ThenOnce([this, cancel] {
            platform.Input().SetButton(cancel ? platform::MouseButton::Right : platform::MouseButton::Left, false);
        });
        EXPECT_EQ(RunList(), 0);
        EXPECT_EQ(PresentedAt(kOpen) & 0xFFFFFF, kGameColour & 0xFFFFFF);
        // Through black both ways: blends far darker than either picture.
        EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](uint32_t p) { return p != 0 && (p & 0xFF) < 0x40; }),
                  4);
    }
}

// Each sample must be exactly black, the background or the game picture, so a single blended frame
// fails the test. The check for kBack comes first because all_of would also pass on no samples, or
// if the list had never appeared.
TEST_F(EndModeScreen, WithEffectsSkippedItCutsToBlackToTheListAndBack)
{
    WritePicture("endm_bk.bmp", zav::test::SolidBitmap(1280, 720, kBack));
    effectsSkipped = true;
    ThenWait(20);
    ThenClick(kOpen);
    EXPECT_EQ(RunList(), 0);
    EXPECT_TRUE(Seen(kBack));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](uint32_t p) {
        return p == 0 || p == kBack || p == (kGameColour & 0xFFFFFF);
    }));
    EXPECT_EQ(PresentedAt(kOpen) & 0xFFFFFF, kGameColour & 0xFFFFFF);
}

// No picture is written here, so the list cannot open. Besides the result, the samples must show
// that the background never appeared and that the game picture is still presented.
TEST_F(EndModeScreen, WithoutItsBackgroundTheListClosesAtOnceWithMinusOne)
{
    EXPECT_EQ(RunList(), kScreenClosed);
    EXPECT_FALSE(Seen(kBack));
    EXPECT_EQ(PresentedAt(kOpen) & 0xFFFFFF, kGameColour & 0xFFFFFF);
}

} // namespace
} // namespace zav::screens::test
