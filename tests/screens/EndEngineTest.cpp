// The ending list in the running engine: `float 6` opens it over the story,
// which waits until a click closes the list and then goes on.
#include "engine/AppBase.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Writes a small game into the work folder and runs it through the whole engine. The background
// picture is needed because the list closes at once without it, and the story would then never be
// seen waiting.
class EndingsInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("endings");
        m_game = fs::path(m_work) / "game";
        WriteGameFile(m_game / "grp" / "endm_bk.bmp", SolidBitmap(1280, 720, 0x336699));
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    int GlobalOf(CAppBase& app, std::string_view name)
    {
        return app.Engine()->Persistent()->Globals().Variables().IntOf(name);
    }

    fs::path m_game;
};

TEST_F(EndingsInEngine, FloatSixShowsTheListAndTheStoryGoesOnOnceItCloses)
{
    // The global `after` is set right behind float(6), so it tells whether the story got past the
    // list: 0 while the list is open, 1 once it has closed. The idle loop then keeps the script
    // running.
    WriteGameScript(m_game, "::START\nglobal(%END03, 1)\nfloat(6)\nglobal(%after, 1)\n:IDLE\nwait(1000)\n"
                            "^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    UntilScreen(app, "endings");
    m_driver->ThenWait(200);
    m_driver->ThenOnce([&] { EXPECT_EQ(GlobalOf(app, "after"), 0) << "the story waits under the list"; });
    Click(app, {640, 600});
    UntilScreen(app, "none");
    m_driver->ThenWait(20);
    m_driver->ThenOnce([&] { EXPECT_EQ(GlobalOf(app, "after"), 1); });
    RunToTheEnd(app);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_backend->MessageBoxes().empty()) << BoxTexts().front();
}

} // namespace
} // namespace zav::test
