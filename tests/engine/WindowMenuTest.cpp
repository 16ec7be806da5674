// The window's menu bar in the running engine: its strip above the picture,
// the menu loop by F10, Alt, the arrows and the mouse, the greyed items, and
// the commands it carries out.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "engine/MenuBar.h"
#include "graphics/DisplayLayout.h"
#include "screens/MsgMode.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::MsgKind;

// The run's steps, and a look at the engine while a message box is open.
class BoxProbe final : public platform::IHeadlessDriver {
public:
    // Holds a reference to the steps, so the wrapped driver must outlive the probe; the callback
    // is owned here.
    BoxProbe(StepDriver& steps, std::function<void()> atBox) : m_steps(steps), m_atBox(std::move(atBox)) {}
    void OnPump(platform::HeadlessBackend& backend, platform::MessageQueue& queue, platform::InputState& input) override
    {
        // Pumps are passed straight on, so steps still queued go on running after the probe has
        // taken the driver's place in the backend.
        m_steps.OnPump(backend, queue, input);
    }
    // Runs while the box is open, which lets a test see state that is gone once the question is
    // answered. The wrapped steps are not told of the box.
    void OnMessageBox(const platform::RecordedMessageBox&) override { m_atBox(); }

private:
    StepDriver& m_steps;
    std::function<void()> m_atBox;
};

// The tests queue their steps first and carry them out later, inside the run. Whatever a step
// captures by reference, such as the engine or a list of results, must therefore live until the
// run has ended.
class WindowMenuInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("window-menu");
        // Set before a test builds its engine, so that the window has room for the bar: the first
        // test expects a client height of 720 plus this strip.
        m_backend->SetMenuStripHeight(kMenuBarHeight);
        const fs::path game = fs::path(m_work) / "game";
        // The script waits and jumps back to its own label without end, so it does not finish by
        // itself while the steps are at work.
        WriteGameScript(game, "::START\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        // The title the menu's return leads to.
        std::ofstream(game / "txt" / "TITLE.TXT", std::ios::binary) << "::START\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n";
        m_options.gameDir = game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
        m_options.noLogo = true;
    }
    void Post(MsgKind kind, int64_t first = 0)
    {
        // Captured by value, because the step runs long after this call has returned. The wait
        // that follows gives the engine two pumps to take the message.
        m_driver->ThenOnce([this, kind, first] { m_platform->Queue().Post({kind, first, 0}); });
        m_driver->ThenWait(2);
    }
    // The method has the name of the key enum. In the tests Key::F10 still means the enum, since
    // the lookup of a name before :: passes over functions.
    void Key(Key key)
    {
        Tap(key);
        m_driver->ThenWait(2);
    }
    // A press of the left button at a client point, held for two pumps.
    void Press(Point client)
    {
        // The pointer is placed before the button goes down, in the same step, so the engine
        // cannot see the press at the old position.
        m_driver->ThenOnce([this, client] {
            m_platform->Input().SetPointer(client);
            m_platform->Input().SetButton(platform::MouseButton::Left, true);
        });
        m_driver->ThenWait(2);
        // The pointer is not moved here, so the release happens at the point of the press.
        m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Left, false); });
        m_driver->ThenWait(2);
    }
    // Halves are rounded towards zero: a rectangle from 0 to 61 across has its centre at 30.
    static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // A failed ASSERT inside a check returns from that lambda alone; the steps queued after it
    // still run.
    void Check(std::function<void()> check) { m_driver->ThenOnce(std::move(check)); }
};

TEST_F(WindowMenuInEngine, TheWindowShowsTheBarInAStripAboveThePicture)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(3);
    Check([&] {
        EXPECT_EQ(m_backend->ClientSize(), (Point{1280, 720 + kMenuBarHeight}));
        EXPECT_EQ(app.Engine()->Layers().Presentation().Layout(), DisplayLayout::Windowed(kMenuBarHeight));
        // Logical and client pixels are the same size here, so x stays at 320 and y moves down by
        // the strip's height. The next line checks the way back.
        EXPECT_EQ(app.InputManager()->LogicalToClient({320, 180}), (Point{320, 180 + kMenuBarHeight}));
        EXPECT_EQ(app.InputManager()->ClientToLogical({0, kMenuBarHeight}), (Point{0, 0}));
        const auto& bar = m_backend->MenuBar();
        ASSERT_TRUE(bar.Shown());
        EXPECT_EQ(bar.at, (Point{0, 0}));
        EXPECT_EQ(bar.width, 1280);
        EXPECT_EQ(bar.height, kMenuBarHeight);
        EXPECT_FALSE(m_backend->MenuPopup().Shown());
        // The captions are drawn: the title's text is darker than the bar.
        const Rect title = app.Engine()->Menu().Layout()->TitleRect(0);
        // Starts at the brightest value and keeps the lowest low byte found in the title's
        // columns. Plain bar pixels alone would leave it high.
        uint32_t darkest = 0xFF;
        for (int y = 0; y < kMenuBarHeight; ++y)
            for (int x = title.left; x < title.right; ++x)
                darkest = std::min(darkest, bar.At(x, y) & 0xFF);
        // One pixel below half brightness is enough to show that text was drawn.
        EXPECT_LT(darkest, 0x80u);
    });
    RunToTheEnd(app);
}

TEST_F(WindowMenuInEngine, F10AndTheArrowsReachTheQuitWhichAsksFirst)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(3);
    // F10 is a system key, so its release comes as SysKeyUp. It is posted as a message, while the
    // keys after it are tapped as input.
    Post(MsgKind::SysKeyUp, static_cast<int64_t>(Key::F10));
    Check([&] {
        EXPECT_EQ(app.Engine()->ScreenName(), "menubar");
        // The selection reads as title, popup open, item: the first title is marked, its popup is
        // closed and -1 stands for no item.
        EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, false, -1}));
    });
    // The first Down opens the popup and takes item 0 in one go; the next one moves to item 1.
    Key(Key::Down);
    Check([&] {
        EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, true, 0}));
        EXPECT_TRUE(m_backend->MenuPopup().Shown());
    });
    Key(Key::Down);
    Check([&] { EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, true, 1})); });
    // The game has no dialog pictures: the question comes as a message box,
    // answered yes, and the quit follows.
    Key(Key::Return);
    // The confirmed quit ends the run by itself, so Run is called directly. The count of steps
    // left then shows whether the run ended too early.
    app.Run();
    EXPECT_TRUE(m_driver->Done()) << m_driver->Left() << " steps left";
    // Comparing the whole list also proves that the question was asked once and that no other box
    // came up.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string(screens::ConfirmFallbackText(screens::ConfirmKind::Quit))}));
    // The engine may already be gone after the run, so a null pointer is accepted as well as a
    // requested quit.
    EXPECT_TRUE(app.Engine() == nullptr || app.Engine()->QuitRequested());
}

TEST_F(WindowMenuInEngine, ItemsAreGreyedAsTheEngineAsksAndTheArrowsPassThemOver)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(3);
    Check([&] {
        WindowMenu& menu = app.Engine()->Menu();
        EXPECT_TRUE(menu.CommandEnabled(kCommandReturnToTitle));
        EXPECT_TRUE(menu.CommandEnabled(kCommandQuit));
        EXPECT_TRUE(menu.CommandEnabled(kCommandVersion));
        EXPECT_FALSE(menu.CommandEnabled(kCommandOfficialSite)) << "no address was built in";
        // The shown backlog greys the return to the title, item 0, and leaves the quit, item 1,
        // enabled. The key steps below depend on this.
        app.Engine()->SetBacklogShown(true);
        EXPECT_FALSE(menu.CommandEnabled(kCommandReturnToTitle));
        EXPECT_TRUE(menu.CommandEnabled(kCommandQuit));
    });
    Post(MsgKind::SysKeyUp, static_cast<int64_t>(Key::F10));
    // With item 0 greyed, the Down that opens the popup lands on item 1 instead of item 0.
    Key(Key::Down);
    Check([&] { EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, true, 1})); });
    Key(Key::Down);
    Check([&] { EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, true, 1})) << "the greyed item is passed over"; });
    // Right moves to the next title with the popup still open and takes that menu's first item.
    Key(Key::Right);
    Check([&] { EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{1, true, 0})); });
    // Escape goes back one level at a time: the first closes the popup and keeps the title marked,
    // the second leaves the menu.
    Key(Key::Escape);
    Check([&] { EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{1, false, -1})); });
    Key(Key::Escape);
    Check([&] {
        EXPECT_EQ(app.Engine()->ScreenName(), "none");
        app.Engine()->SetBacklogShown(false);
    });
    // While the quit is asked, the quit is greyed.
    std::optional<bool> quitDuringQuestion;
    // The optional starts empty, so a question that opened no box fails the check instead of
    // passing as false. The probe is declared outside the step because the backend keeps its
    // address for the rest of the run.
    BoxProbe probe(*m_driver, [&] { quitDuringQuestion = app.Engine()->Menu().CommandEnabled(kCommandQuit); });
    Check([&] {
        m_backend->SetDriver(&probe);
        // The answer has to be queued before the question: the box opens and closes inside
        // Confirm, and the check right after it reads what the probe saw.
        m_backend->QueueAnswer(platform::MsgBoxAnswer::Cancel);
        app.Engine()->Modes().Confirm(screens::ConfirmKind::Quit, [](int) {});
        EXPECT_EQ(quitDuringQuestion, std::optional<bool>(false));
        EXPECT_TRUE(app.Engine()->Menu().CommandEnabled(kCommandQuit)) << "and enabled again after";
    });
    RunToTheEnd(app);
}

TEST_F(WindowMenuInEngine, ClicksOpenTheMenuAndChooseTheReturnToTheTitle)
{
    CAppBase app(*m_platform, m_options);
    std::vector<EngineRequestKind> requests;
    ASSERT_TRUE(app.Startup());
    app.Engine()->SetRequestListener([&](const EngineRequest& r) { requests.push_back(r.kind); });
    // The layout is read while the steps are being queued, so Startup must have built it by then.
    const MenuBar& layout = *app.Engine()->Menu().Layout();
    m_driver->ThenWait(3);
    Press(Centre(layout.TitleRect(0)));
    Check([&] {
        EXPECT_EQ(app.Engine()->ScreenName(), "menubar");
        // A click opens the popup without taking an item, hence -1, where the Down key would have
        // taken item 0.
        EXPECT_EQ(app.Engine()->Menu().Selection(), (MenuSelection{0, true, -1}));
        // The popup hangs directly below the bar, at the left edge its layout gives.
        EXPECT_EQ(m_backend->MenuPopup().at, (Point{layout.PopupRect(0).left, kMenuBarHeight}));
    });
    Press(Centre(layout.ItemRect(0, 0)));
    // Gives the menu time to close, the question to be answered and the request to reach the
    // listener.
    m_driver->ThenWait(3);
    Check([&] {
        EXPECT_EQ(app.Engine()->ScreenName(), "none");
        // Must be fatal, as the next line reads the first element.
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts()[0], screens::ConfirmFallbackText(screens::ConfirmKind::ReturnToTitle));
        EXPECT_EQ(requests, (std::vector<EngineRequestKind>{EngineRequestKind::ReturnToTitle}));
        EXPECT_FALSE(m_backend->MenuPopup().Shown());
    });
    // A press on the strip beside the titles is nobody's.
    Press({1000, 5});
    Check([&] { EXPECT_EQ(app.Engine()->ScreenName(), "none"); });
    RunToTheEnd(app);
}

TEST_F(WindowMenuInEngine, FullScreenShowsTheBarAtTheTopEdgeAndAfterAltAndEscapeStaysThere)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(3);
    Check([&] {
        // The setting is written first, since applying the display mode takes it from there.
        app.Engine()->Persistent()->System().Settings().displayMode = 1;
        app.Engine()->ApplyDisplayMode();
        EXPECT_FALSE(m_backend->MenuBar().Shown());
        // The pointer moves at the end of the step; the bar can only follow in later pumps, so it
        // is checked after a wait.
        m_platform->Input().SetPointer({600, 5});
    });
    m_driver->ThenWait(2);
    Check([&] {
        EXPECT_TRUE(m_backend->MenuBar().Shown()) << "at the top edge";
        m_platform->Input().SetPointer({600, 300});
    });
    m_driver->ThenWait(2);
    Check([&] { EXPECT_FALSE(m_backend->MenuBar().Shown()) << "away from it"; });
    Post(MsgKind::SysKeyUp, static_cast<int64_t>(Key::LeftAlt));
    // The tap closes the menu, and the message after it is the release of that same Escape. The
    // release must not be taken as the wish to leave full screen.
    Key(Key::Escape);
    Post(MsgKind::KeyUp, static_cast<int64_t>(Key::Escape));
    Check([&] {
        EXPECT_EQ(app.Engine()->ScreenName(), "none");
        EXPECT_EQ(app.Engine()->DisplayMode(), 1) << "the menu's Escape leaves the mode alone";
        EXPECT_TRUE(m_backend->MenuBar().Shown()) << "Alt shows the bar until the mode changes";
    });
    // With the menu closed, the same message now switches back to the window, mode 0, where the
    // bar is shown again.
    Post(MsgKind::KeyUp, static_cast<int64_t>(Key::Escape));
    Check([&] {
        EXPECT_EQ(app.Engine()->DisplayMode(), 0);
        EXPECT_TRUE(m_backend->MenuBar().Shown());
    });
    RunToTheEnd(app);
}

TEST_F(WindowMenuInEngine, CommandsShowTheVersionAndSwitchTheAlternateContent)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Reads the script variable anew at each call, so the checks see the value at the time of
    // their step.
    const auto mode01 = [&app] {
        return app.Engine()->Scene()->Interpreter().Variables().IntOf("Mode01");
    };
    EXPECT_EQ(mode01(), 1) << "published at start-up";
    m_driver->ThenWait(3);
    // The command toggles: the option goes from 1 to 0 here and back to 1 with the second post,
    // and the script variable follows both times.
    Post(MsgKind::Command, kCommandContentOption);
    Check([&] {
        EXPECT_EQ(app.Engine()->Persistent()->System().Settings().contentOption, 0);
        EXPECT_EQ(mode01(), 0);
    });
    Post(MsgKind::Command, kCommandContentOption);
    Check([&] { EXPECT_EQ(mode01(), 1); });
    Post(MsgKind::Command, kCommandVersion);
    RunToTheEnd(app);
    // The recorded boxes are kept after the run, so they can be looked at here.
    ASSERT_EQ(m_backend->MessageBoxes().size(), 1u);
    EXPECT_EQ(m_backend->MessageBoxes()[0].caption, "バージョン情報");
    EXPECT_NE(m_backend->MessageBoxes()[0].text.find("Ver.1.00"), std::string::npos);
}

TEST_F(WindowMenuInEngine, TheSessionsEndWithTheMenuOpenInFullScreenEndsWithoutAsking)
{
    m_options.saveDir = (fs::path(m_work) / "saves").string();
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(3);
    Check([&] {
        app.Engine()->Persistent()->System().Settings().displayMode = 1;
        app.Engine()->ApplyDisplayMode();
    });
    Post(MsgKind::SysKeyUp, static_cast<int64_t>(Key::F10));
    Key(Key::Down);
    Check([&] { EXPECT_EQ(app.Engine()->ScreenName(), "menubar"); });
    // Posted while the menu's own loop is running, which has to let the message end the program.
    // No wait follows, since the run stops here.
    m_driver->ThenOnce([this] { m_platform->Queue().Post({MsgKind::EndSession, 0, 0}); });
    app.Run();
    EXPECT_TRUE(m_driver->Done()) << m_driver->Left() << " steps left";
    // Unlike the quit item, the end of the session must not ask, but the file of settings has to
    // be written all the same.
    EXPECT_TRUE(m_backend->MessageBoxes().empty());
    EXPECT_TRUE(fs::exists(fs::path(m_options.saveDir) / "system.dat"));
}

} // namespace
} // namespace zav::test
