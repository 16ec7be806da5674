// The brand logo at start-up: the story begins once it has gone, and the
// runner's option leaves it out.
#include "engine/AppBase.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/ScenarioGame.h"

#include <fstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Start plays one whole run and returns what it saw, so the tests with and without the logo differ
// in a single flag. The caption "story", set by the script's first command, marks the moment the
// story begins.
class LogoAtStartup : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("logo");
        const fs::path dir = m_work;
        fs::create_directories(dir / "txt");
        std::ofstream(dir / "txt" / "START.TXT")
            << "::START\r\ntitle(\"story\")\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n::END\r\n";
        WriteGameFile(dir / "grp" / "ld_logo.bmp", SolidBitmap(1280, 720, 0x204080));
        WriteGameFile(dir / "grp" / "ld_logo2.bmp", SolidBitmap(1280, 720, 0x808020));
        m_options.gameDir = dir.string();
    }

    struct Run {
        bool logoShown = false;
        std::string captionDuringLogo;
        uint64_t storyAt = 0;
    };
    Run Start(bool noLogo)
    {
        m_options.noLogo = noLogo;
        CAppBase app(*m_platform, m_options);
        Run run;
        EXPECT_TRUE(app.Startup());
        // Looks on every pump while the logo is up; the caption kept is the last one seen, so a
        // story that began under the logo would show in it.
        m_driver->onEveryPump = [&] {
            if (app.Engine()->ScreenName() == "logo") {
                run.logoShown = true;
                run.captionDuringLogo = m_backend->Caption();
            }
        };
        Until([&] { return m_backend->Caption() == "story"; });
        m_driver->ThenOnce([&] { run.storyAt = app.Engine()->Clock(); });
        End();
        app.Run();
        // The hook refers to app and run, which end with this function, while the driver lives on
        // in the fixture: it has to be cleared before returning.
        m_driver->onEveryPump = nullptr;
        return run;
    }
};

TEST_F(LogoAtStartup, TheStoryBeginsOnceTheLogoHasGone)
{
    const Run run = Start(false);
    EXPECT_TRUE(run.logoShown);
    EXPECT_NE(run.captionDuringLogo, "story");
    EXPECT_GT(run.storyAt, 2000u) << "two fades in, two holds, two fades out";
}

TEST_F(LogoAtStartup, TheRunnersOptionLeavesItOut)
{
    const Run run = Start(true);
    EXPECT_FALSE(run.logoShown);
    // Far below the 2000 the other test demands, so the two bounds cannot both hold for the same
    // start-up.
    EXPECT_LT(run.storyAt, 500u);
}

TEST_F(LogoAtStartup, ATeardownWhileTheLogoShowsEndsCleanly)
{
    // The logo, still open, unhooks itself from the window as the engine
    // goes: the window must outlast the engine.
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Steps the engine by hand instead of through Run, and stops at the first presented frame,
    // while the logo is still open. If Pump reports the end first, the loop stops too and the next
    // check fails.
    while (m_backend->PresentCount() == 0 && app.Engine()->Pump())
        app.Engine()->FrameStep();
    ASSERT_EQ(app.Engine()->ScreenName(), "logo");
    app.Teardown();
    EXPECT_EQ(app.Engine(), nullptr);
    EXPECT_EQ(app.Window(), nullptr);
}

} // namespace
} // namespace zav::test
