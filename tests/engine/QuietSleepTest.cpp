// How long the frame loop sleeps, on a back-end whose sleeps end at input
// as a real window's do: while the story waits on a timer with nothing
// moving it sleeps until the timer is due (a second at a time); anything
// that moves keeps it at the animation tick.
#include "engine/AppBase.h"
#include "engine/ZavBase.h"
#include "tests/support/HeadlessEngineTest.h"

namespace zav::test {
namespace {

namespace fs = std::filesystem;

class QuietSleep : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("quiet-sleep");
        m_game = fs::path(m_work) / "game";
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
        m_backend->SetSleepEndsOnEvents(true);
    }
    fs::path m_game;
};

TEST_F(QuietSleep, ATimerWithNothingMovingIsSleptThroughAndAnythingMovingKeepsTheTick)
{
    struct Row {
        const char* name;
        const char* before; // script before the wait
        uint32_t longestAtLeast;
        uint32_t longestAtMost;
    };
    const Row rows[] = {
        {"nothing moves", "", 900, 1000},
        {"a continuous effect runs", "raster(1)\n", 1, 33},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteGameScript(m_game, std::string("::START\nfill(0, 0, 0)\nud(0)\n") + row.before +
                                    "wait(5000)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        CAppBase app(*m_platform, m_options);
        ASSERT_TRUE(app.Startup());
        uint32_t longest = 0;
        uint64_t start = 0;
        Until([&app] { return app.Engine()->State().waitState == PND_TIMER; });
        m_driver->ThenOnce([&] {
            m_backend->ResetLongestSleep();
            start = m_platform->NowMs();
        });
        Until([&] { return m_platform->NowMs() > start + 3000; });
        m_driver->ThenOnce([&] { longest = m_backend->LongestSleep(); });
        RunToTheEnd(app);
        EXPECT_GE(longest, row.longestAtLeast);
        EXPECT_LE(longest, row.longestAtMost);
    }
}

} // namespace
} // namespace zav::test
