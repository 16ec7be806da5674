// The scene gallery in the running engine: `float 4` opens it over the
// game, a global the script stored unlocks scene 7, choosing it puts 7 in
// `reg` and stops the music; back puts -1 there; a step back within the
// replay never lands on a page from before the gallery.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "engine/ZavBase.h"
#include "persistence/RollbackHistory.h"
#include "screens/HMode.h"
#include "tests/support/GalleryPictures.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/SoundFiles.h"

#include <cstring>

namespace zav::test {
namespace {

namespace fs = std::filesystem;
using namespace screens::gallery;

// Supplies a game folder with gallery pictures, one music track and a list of a single scene; each
// test adds its own script before it constructs the engine.
class HInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("hm");
        m_game = fs::path(m_work) / "game";
        const fs::path grp = m_game / "grp";
        WriteGalleryPictures(grp, "hm");
        WriteGameFile(m_game / "bgm" / "a.wav", WavFile(Tone(440, 44100, 2, 4.0, 8000), 44100, 2));
        // One 48-byte record: the name "h07" at the start, the number 7 in the low byte of the
        // word at byte 44. The four bytes appended below are the count, 1, lowest byte first.
        std::vector<uint8_t> list(48, 0);
        std::memcpy(list.data(), "h07", 3);
        list[44] = 7;
        for (uint8_t b : {1, 0, 0, 0})
            list.push_back(b);
        WriteGameFile(m_game / "hmlist00.dat", list);
        // CAppBase is constructed from these options in the tests, so they have to be complete by
        // the end of the set-up.
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    int32_t Reg(CAppBase& app) { return app.Engine()->Scene()->Interpreter().Context().Reg().Int(); }
    bool MusicPlays(CAppBase& app) { return app.Engine()->Sound().Player().Channels().IsPlaying(audio::kMusicChannel); }
    fs::path m_game;
};

TEST_F(HInEngine, ChoosingSceneSevenPutsSevenInRegAndStopsTheMusicAndBackPutsMinusOne)
{
    // The global %H07 unlocks the record "h07", since case does not matter. Two float(4) in a row
    // open the gallery twice, and the loop at IDLE keeps the script running while the last value
    // is read.
    WriteGameScript(m_game, "::START\nglobal(%H07,1)\nbgmon(\"a\", 0)\nfloat(4)\nfloat(4)\n"
                            ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The starting values differ from the expected ones, so a step that did not run fails the
    // test.
    bool playedBefore = false;
    int32_t chosen = 0, left = 0;
    std::string requestAfter = "unset";
    UntilScreen(app, "scene_gallery");
    m_driver->ThenWait(30);
    m_driver->ThenOnce([&] { playedBefore = MusicPlays(app); });
    Click(app, screens::GalleryControls()[kFirstCell].Centre());
    UntilScreen(app, "none");
    // Reads between the two openings, while reg still holds the first answer. The empty request
    // name shows that the channel has given up the track and is not merely silent.
    m_driver->ThenOnce([&] {
        chosen = Reg(app);
        requestAfter = app.Engine()->Sound().Player().Request(audio::kMusicChannel).name;
        EXPECT_FALSE(MusicPlays(app));
    });
    UntilScreen(app, "scene_gallery");
    m_driver->ThenWait(30);
    Click(app, screens::GalleryControls()[kBack].Centre());
    UntilScreen(app, "none");
    m_driver->ThenOnce([&] { left = Reg(app); });
    RunToTheEnd(app);
    EXPECT_TRUE(playedBefore);
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(requestAfter, "");
    // reg held 7 from the first opening, so -1 can only have been written by the second.
    EXPECT_EQ(left, -1);
}

TEST_F(HInEngine, AStepBackInTheReplayFindsNoPageFromBeforeTheGallery)
{
    // One page of text stands before float(4) and one after it, so any page counted from before
    // the gallery would make the replay's count 2.
    WriteGameScript(m_game, "::START\nsaveenable\nloadenable\nmode(1)\nwnd(1)\nwnd(0, SIZE, 1280, 220)\n"
                            "wnd(0, POS, 0, 500)\nwnd(0, TXT, 40, 40, 24, 24, 4, 40)\nglobal(%H07,1)\n"
                            "ページ一です。\n\nfloat(4)\nページ二です。\n\n"
                            ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Asks the engine for the history at each use, so no reference is held across the gallery.
    const auto rollback = [&app]() -> persistence::RollbackHistory& { return app.Engine()->Scene()->Rollback(); };
    size_t pagesBefore = 0, pagesInReplay = 0;
    bool steppedBack = true;
    Until([&] { return rollback().AtPage() && rollback().Pages() > 0; });
    m_driver->ThenOnce([&] { pagesBefore = rollback().Pages(); });
    // The click turns the first page, which lets the script go on to float(4).
    Click(app, {640, 360});
    UntilScreen(app, "scene_gallery");
    m_driver->ThenWait(30);
    Click(app, screens::GalleryControls()[kFirstCell].Centre());
    UntilScreen(app, "none");
    Until([&] { return rollback().AtPage() && rollback().Pages() > 0; });
    // Page two is the only page in the history by now, so stepping back must report that there is
    // nowhere to go. steppedBack starts as true, so the check depends on this step running.
    m_driver->ThenOnce([&] {
        pagesInReplay = rollback().Pages();
        steppedBack = rollback().StepBack();
    });
    RunToTheEnd(app);
    EXPECT_EQ(pagesBefore, 1u);
    EXPECT_EQ(pagesInReplay, 1u);
    EXPECT_FALSE(steppedBack);
}

} // namespace
} // namespace zav::test
