// Transitions and effects in the running engine: generated game folders are
// played through zav-run and the presented frame is read back.
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// A game with black and white backgrounds, a green and a red 20x20 sprite
// and one message window at the bottom, running `story` after the set-up.
fs::path EffectGame(const std::string& work, const std::string& story)
{
    // The folder is fixed below `work`, so a test can put further files there, such as a mask,
    // before or after this call.
    const fs::path game = fs::path(work) / "game";
    WriteGameFile(game / "GRP" / "black.bmp", SolidBitmap(1280, 720, 0x000000));
    WriteGameFile(game / "GRP" / "white.bmp", SolidBitmap(1280, 720, 0xFFFFFF));
    WriteGameFile(game / "GRP" / "green.bmp", SolidBitmap(20, 20, 0x00FF00));
    WriteGameFile(game / "GRP" / "red.bmp", SolidBitmap(20, 20, 0xFF0000));
    WriteGameFile(game / "GRP" / "small.bmp", SolidBitmap(640, 360, 0x0000FF));
    // The story stands between the set-up and the IDLE loop, which keeps the engine running after
    // the last line so that the scenario can still look. The window covers y 520 to 719, and the
    // tests read their pixels above it.
    WriteGameScript(game, "::START\n"
                      "mode(1)\n"
                      "spr(4)\n"
                      "wnd(1)\n"
                      "wnd(0, SIZE, 1280, 200)\n"
                      "wnd(0, POS, 0, 520)\n"
                      "wnd(0, TXT, 40, 30, 24, 24, 3, 20)\n"
                      "bgon(\"black\", 0, 0)\n" +
                          story +
                          ":IDLE\n"
                          "wait(1000)\n"
                          "^jp(IDLE)\n"
                          "::END\n");
    return game;
}

// The printed line up to the colour. Shows and FirstPixel both build on it, so a change in the
// runner's format is followed in one place.
std::string PixelKey(int x, int y)
{
    return "{\"pixel\":[" + std::to_string(x) + "," + std::to_string(y) + "],\"rgb\":\"";
}

// True if one of the looks at this point printed this colour, whichever it was. Where a point is
// read twice, FirstPixel tells the first look apart.
bool Shows(const RunResult& result, int x, int y, const char* rgb)
{
    return result.output.find(PixelKey(x, y) + rgb + "\"}") != std::string::npos;
}

// The colour the first `pixel X Y` printed, "#RRGGBB".
std::string FirstPixel(const RunResult& result, int x, int y)
{
    const size_t at = result.output.find(PixelKey(x, y));
    // Takes the seven characters after the key, a # and six hex digits, or gives an empty string
    // when the point was not printed.
    return at == std::string::npos ? std::string() : result.output.substr(at + PixelKey(x, y).size(), 7);
}

// The red level of a colour: "#7F7F7F" gives 0x7F = 127. The fades here run between black and
// white, so one channel is enough. Text of another length gives -1, which no channel can have.
int RedOf(const std::string& rgb)
{
    return rgb.size() == 7 ? std::stoi(rgb.substr(1, 2), nullptr, 16) : -1;
}

TEST(EffectScenario, UdZeroKeepsTheWindowAndACrossFadeHoldsTheScriptForItsDuration)
{
    const std::string work = TestWorkDir("effect-ud");
    // ud(0) puts the black scene up at once. White is then loaded but stays unseen until ud(1,
    // 500) fades to it, and the second line must wait for the end of the fade.
    const fs::path game = EffectGame(work, "ud(0)\n"
                                           "一行目\n"
                                           "bgon(\"white\", 0, 0)\n"
                                           "ud(1, 500)\n"
                                           "二行目\n");
    // The click leaves the first page and lets the script reach the fade. 240 ms in, the pixel is
    // read near the middle. 200 ms later, at about 440 of 500, the script must still be held. The
    // window reads state 2 during the fade and 1 again with the new page.
    const auto result = RunScenario(game.string(),
                                    "until wait=PND_PPROMPT within 2000\n"
                                    "expect window:0:state=1\n"
                                    "expect page=一行目\n"
                                    "click 100 100\n"
                                    "until effect_head=6 within 500\n"
                                    "expect wait=PND_BUSY\n"
                                    "expect window:0:state=2\n"
                                    "run 240\n"
                                    "pixel 10 10\n"
                                    "run 200\n"
                                    "expect wait=PND_BUSY\n"
                                    "until wait=PND_PPROMPT within 300\n"
                                    "expect page=二行目\n"
                                    "expect window:0:state=1\n"
                                    "pixel 10 10\n"
                                    "print state\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Half way through the fade from black to white.
    const int level = RedOf(FirstPixel(result, 10, 10));
    // 240 of 500 ms would be a level of about 122. The wide limits leave room for the frame in
    // which the fade was noticed.
    EXPECT_GT(level, 90) << result.output;
    EXPECT_LT(level, 165) << result.output;
    // The second look at the same point, after the fade. The first was grey, so only the later one
    // can match.
    EXPECT_TRUE(Shows(result, 10, 10, "#FFFFFF")) << result.output;
    EXPECT_NE(result.output.find(R"("effects":{"busy":false,"queue":[75],"raster":0,"fall":0,"filter":0})"),
              std::string::npos)
        << "the queue holds the text being shown: " << result.output;
}

TEST(EffectScenario, SpriteSlideIsHalfWayAtHalfTimeAndEndsAtItsTarget)
{
    const std::string work = TestWorkDir("effect-slide");
    // The sprite starts at x = 100 and slides 200 to the right in 1000 ms. The second ef shakes
    // it, which must end with the sprite where the slide left it.
    const fs::path game = EffectGame(work, "chon(1, \"green\", 100, 50, 0, 0)\n"
                                           "ud(0)\n"
                                           "wait(100)\n"
                                           "ef(1, 1, 100, 50, 200, 1000)\n"
                                           "ef(1, 11)\n"
                                           "揺れた\n");
    // At 500 ms the sprite has gone about 100 and covers x 200 to 219, so 205 is green and 105 is
    // black again. The wait for the second effect allows 700 ms for the 500 that are left.
    const auto result = RunScenario(game.string(),
                                    "until effect_head=39 within 1000\n"
                                    "run 500\n"
                                    "pixel 205 55\npixel 105 55\n"
                                    "until effect_head=48 within 700\n"
                                    "until page=揺れた within 1000\n"
                                    "expect window:0:state=1\n"
                                    "pixel 305 55\npixel 205 55\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // 205,55 is read twice, green at half time and black at the end. FirstPixel pins the first
    // look, and the Shows below finds the second.
    EXPECT_EQ(FirstPixel(result, 205, 55), "#00FF00") << result.output;
    EXPECT_TRUE(Shows(result, 105, 55, "#000000")) << "the sprite left its start";
    EXPECT_TRUE(Shows(result, 305, 55, "#00FF00")) << "x + distance at the end, where the shake returned it";
    EXPECT_TRUE(Shows(result, 205, 55, "#000000")) << "and left the half-way point";
}

TEST(EffectScenario, QueuedMovesRunTogetherAndTheQueueingDoesNotHoldTheScript)
{
    const std::string work = TestWorkDir("effect-efex");
    // The two efex(11) lines only queue a move for each sprite, so the text after them must appear
    // with nothing moved. efex(1, 0, 1000) then runs both moves in the same 1000 ms.
    const fs::path game = EffectGame(work, "chon(1, \"green\", 0, 100, 0, 0)\n"
                                           "chon(2, \"red\", 0, 200, 0, 0)\n"
                                           "ud(0)\n"
                                           "efex(11, 1, 400, 100)\n"
                                           "efex(11, 2, 400, 200)\n"
                                           "待たない\n"
                                           "efex(1, 0, 1000)\n"
                                           "動いた\n");
    // The first looks come while the page is waiting for its click, with both sprites still at x 0
    // to 19. Half a second into the run each has gone about 200 of its 400 pixels. Reading both
    // rows in the same frame shows that the moves do not run one after the other.
    const auto result = RunScenario(game.string(),
                                    "until page=待たない within 1000\n"
                                    "expect effect_head!=68\n"
                                    "pixel 5 105\npixel 5 205\n"
                                    "click 100 100\n"
                                    "until effect_head=65 within 500\n"
                                    "run 500\n"
                                    "pixel 200 105\npixel 200 205\n"
                                    "until page=動いた within 1000\n"
                                    "pixel 405 105\npixel 405 205\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Shows(result, 5, 105, "#00FF00")) << result.output;
    EXPECT_TRUE(Shows(result, 5, 205, "#FF0000")) << "both still at their start before efex 1";
    EXPECT_TRUE(Shows(result, 200, 105, "#00FF00")) << "half way together";
    EXPECT_TRUE(Shows(result, 200, 205, "#FF0000"));
    EXPECT_TRUE(Shows(result, 405, 105, "#00FF00")) << "at their targets";
    EXPECT_TRUE(Shows(result, 405, 205, "#FF0000"));
}

TEST(EffectScenario, RasterStopReturnsAndAMissingMaskCrossFades)
{
    const std::string work = TestWorkDir("effect-raster");
    // raster(0) holds the script until the wave has died away, so the page after it must find
    // raster at 0. No mask called nomask exists and none has been loaded before, so ud(2) has to
    // fade instead. The last ef names sprite 9, while spr(4) made only four.
    const fs::path game = EffectGame(work, "raster(1)\n"
                                           "wait(500)\n"
                                           "raster(0)\n"
                                           "戻った\n"
                                           "bgon(\"white\", 0, 0)\n"
                                           "ud(2, \"nomask\", 1000)\n"
                                           "ef(9, 1, 0, 0, 10, 100)\n"
                                           "最後\n");
    // The missing mask is reported while the transition is already running. The closing page shows
    // that the wrong sprite number led to a message and did not stop the script.
    const auto result = RunScenario(game.string(),
                                    "until raster=2 within 500\n"
                                    "until page=戻った within 6000\n"
                                    "expect raster=0\n"
                                    "click 100 100\n"
                                    "until effect_head=7 within 500\n"
                                    "expect msgbox=nomask\n"
                                    "run 120\n"
                                    "pixel 10 10\n"
                                    "until page=最後 within 1000\n"
                                    "expect msgbox=スプライト指定が間違っています\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Neither black nor white: a cut would give 0 or 255 here.
    const int level = RedOf(FirstPixel(result, 10, 10));
    EXPECT_GT(level, 40) << "a cross-fade part way: " << result.output;
    EXPECT_LT(level, 215);
}

TEST(EffectScenario, AMissingMaskWipesWithTheMaskLoadedBefore)
{
    const std::string work = TestWorkDir("effect-mask-kept");
    // The left half of the mask opens first, the right half last.
    std::vector<uint8_t> levels(640 * 360);
    // i % 640 is the column, so in each row columns 0 to 319 get level 0 and the rest 255.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = i % 640 < 320 ? 0 : 255;
    // Written to the same game folder that EffectGame fills next, and needed there before the run
    // starts.
    WriteGameFile(fs::path(work) / "game" / "GRP" / "halves.msk", WriteMask(640, 360, levels));
    // The first ud loads the mask and wipes from black to white. The second names a mask that does
    // not exist, so the halves kept from the first must shape the wipe back to black.
    const fs::path game = EffectGame(work, "bgon(\"white\", 0, 0)\n"
                                           "ud(2, \"halves\", 1000)\n"
                                           "一枚目\n"
                                           "bgon(\"black\", 0, 0)\n"
                                           "ud(2, \"nomask\", 1000)\n"
                                           "二枚目\n");
    // The mask is half the screen's size each way. Pixels 100 and 1180 therefore lie well inside
    // its two halves, far from the edge at x = 640. A quarter of the way through, the left half
    // has had time to finish and the right has not begun.
    const auto result = RunScenario(game.string(),
                                    "until page=一枚目 within 3000\n"
                                    "click 100 100\n"
                                    "until effect_head=7 within 500\n"
                                    "expect msgbox=nomask\n"
                                    "run 250\n"
                                    "pixel 100 100\n"
                                    "pixel 1180 100\n"
                                    "until page=二枚目 within 2000\n",
                                    work);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Part way, the wipe has taken the left half to the new black scene
    // while the right half still shows the white one; a cross-fade would
    // show one grey.
    EXPECT_LT(RedOf(FirstPixel(result, 100, 100)), 40) << result.output;
    EXPECT_GT(RedOf(FirstPixel(result, 1180, 100)), 215) << result.output;
}

} // namespace
} // namespace zav::test
