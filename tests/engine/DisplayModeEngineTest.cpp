// The display mode switched while the game runs: Alt with Enter takes the
// window to full screen and back, Escape let go returns to the window, and
// the settings keep what the player chose.
#include "engine/AppBase.h"
#include "graphics/DisplayLayout.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Runs the engine with a script that only idles, while a driver plays the player. AltEnter and
// Expect do not act at once: they queue steps on m_driver, which take effect in that order when
// RunToTheEnd runs the application. A test therefore reads as a timeline, and a check sees the
// state at its place in the queue.
class DisplayModeInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("display-mode");
        const fs::path game = fs::path(m_work) / "game";
        // The script jumps back to IDLE after each wait, so it does not reach its end while the
        // steps are still running.
        WriteGameScript(game, "::START\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        m_options.gameDir = game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    // Enter let go while Alt is held, as the window reports it.
    void AltEnter()
    {
        m_driver->ThenOnce([this] {
            m_platform->Input().SetKey(platform::Key::LeftAlt, true);
            m_platform->Input().SetKey(platform::Key::Return, true);
        });
        // Alt is seen as a held key, but Enter's release arrives as a message. Alt is let go one
        // step later, so that it is still down when the message is handled; otherwise this would
        // be Enter alone, which switches nothing.
        m_driver->ThenOnce([this] {
            m_platform->Input().SetKey(platform::Key::Return, false);
            m_platform->Queue().Post({platform::MsgKind::KeyUp, static_cast<int64_t>(platform::Key::Return), 0});
        });
        m_driver->ThenOnce([this] { m_platform->Input().SetKey(platform::Key::LeftAlt, false); });
        m_driver->ThenWait(3);
    }
    void Expect(CAppBase& app, int mode, const DisplayLayout& layout)
    {
        // The step runs after Expect has returned, so mode and layout are copied. The application
        // is held by reference and must outlive the run.
        m_driver->ThenOnce([this, &app, mode, layout] {
            SCOPED_TRACE(mode);
            EXPECT_EQ(app.Engine()->DisplayMode(), mode);
            EXPECT_EQ(app.Engine()->Persistent()->System().Settings().displayMode, mode);
            EXPECT_EQ(m_backend->IsFullScreen(), mode != 0);
            EXPECT_EQ(app.Engine()->Layers().Presentation().Layout(), layout);
            // Mapping a point to the window and back must give the same point, which fails if the
            // input manager still uses the layout of the former mode.
            EXPECT_EQ(app.InputManager()->ClientToLogical(app.InputManager()->LogicalToClient({320, 180})),
                      (Point{320, 180}));
        });
    }
};

TEST_F(DisplayModeInEngine, AltWithEnterSwitchesToFullScreenAndBackAndEscapeLeavesIt)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(5);
    Expect(app, 0, DisplayLayout::Windowed());
    AltEnter();
    Expect(app, 1, DisplayLayout::Scaled({1920, 1080}));
    AltEnter();
    Expect(app, 0, DisplayLayout::Windowed());
    AltEnter();
    m_driver->ThenOnce([this] {
        m_platform->Queue().Post({platform::MsgKind::KeyUp, static_cast<int64_t>(platform::Key::Escape), 0});
    });
    m_driver->ThenWait(3);
    Expect(app, 0, DisplayLayout::Windowed());
    // Enter let go without Alt switches nothing.
    m_driver->ThenOnce([this] {
        m_platform->Queue().Post({platform::MsgKind::KeyUp, static_cast<int64_t>(platform::Key::Return), 0});
    });
    m_driver->ThenWait(3);
    Expect(app, 0, DisplayLayout::Windowed());
    // The steps queued above are played here; without this call none of the checks would be made.
    RunToTheEnd(app);
}

} // namespace
} // namespace zav::test

namespace zav::test {
namespace {

class WindowActivation : public DisplayModeInEngine {
protected:
    // Queues one window message and then a wait, so that the engine has handled it before the next
    // step looks.
    void Post(platform::MsgKind kind, int64_t first)
    {
        m_driver->ThenOnce([this, kind, first] { m_platform->Queue().Post({kind, first, 0}); });
        m_driver->ThenWait(3);
    }
};

TEST_F(WindowActivation, MaximisingTheWindowGoesFullScreen)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(5);
    Post(platform::MsgKind::SysCommand, platform::kSysCommandMaximise);
    Expect(app, 1, DisplayLayout::Scaled({1920, 1080}));
    // Already full screen: a maximise changes nothing.
    Post(platform::MsgKind::SysCommand, platform::kSysCommandMaximise);
    Expect(app, 1, DisplayLayout::Scaled({1920, 1080}));
    RunToTheEnd(app);
}

TEST_F(WindowActivation, LeavingFullScreenForAnotherProgramMinimisesAndComingBackRestores)
{
    struct Row {
        const char* name;
        platform::MsgKind back; // how the window comes back
        int64_t first;
    };
    const Row rows[] = {
        {"activated again", platform::MsgKind::Activate, 1},
        {"restored from the task bar", platform::MsgKind::SysCommand, platform::kSysCommandRestore},
    };
    // Both rows use the same platform and save folder, so each must end in mode 0: the next row's
    // first AltEnter has to enter full screen and not leave it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CAppBase app(*m_platform, m_options);
        ASSERT_TRUE(app.Startup());
        m_driver->ThenWait(5);
        AltEnter();
        Post(platform::MsgKind::AppActivate, 0);
        m_driver->ThenOnce([&] {
            // Expect cannot be used here, because it wants the engine and the settings to agree.
            // While minimised the engine is in mode 0, but the settings keep 1, the mode that
            // coming back restores.
            EXPECT_EQ(app.Engine()->DisplayMode(), 0);
            EXPECT_TRUE(m_backend->IsMinimised());
            EXPECT_EQ(app.Engine()->Persistent()->System().Settings().displayMode, 1) << "the player's mode stays";
        });
        Post(row.back, row.first);
        m_driver->ThenOnce([&] { EXPECT_FALSE(m_backend->IsMinimised()); });
        Expect(app, 1, DisplayLayout::Scaled({1920, 1080}));
        // In the window, the background changes nothing.
        AltEnter();
        Post(platform::MsgKind::AppActivate, 0);
        m_driver->ThenOnce([&] { EXPECT_FALSE(m_backend->IsMinimised()); });
        Expect(app, 0, DisplayLayout::Windowed());
        RunToTheEnd(app);
    }
}

} // namespace
} // namespace zav::test
