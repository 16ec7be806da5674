// The frame loop over its activities in the running engine: a screen added
// as one row of the table opens by float, window button and key; loads are
// carried out only once nothing runs above the story.
#include "engine/AppBase.h"
#include "engine/GameScreens.h"
#include "engine/GameSession.h"
#include "platform/InputAction.h"
#include "tests/support/RunnerHarness.h"
#include "tests/engine/TestScreen.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/HeadlessEngineTest.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// The window of every script here: one 1280x220 window at the bottom with
// two 60x30 buttons at (1100, 510) and (1180, 510).
constexpr std::string_view kWindow = "wnd(1)\n"
                                     "wnd(0, SIZE, 1280, 220)\n"
                                     "wnd(0, POS, 0, 500)\n"
                                     "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n";
// Ten pixels inside the button on both axes: a script puts the button at (1100, 10) in a window
// whose top is at 500, so its corner is at (1100, 510). Change kWindow or a BTN line and these
// points must follow.
constexpr Point kFirstButton{1110, 520};
constexpr Point kSecondButton{1190, 520};

// Each test writes its own script under m_game, starts the app, and then lines up waits, clicks
// and checks as steps that are carried out while the app runs. The options are filled in SetUp
// because CAppBase takes them in its constructor.
class FrameLoop : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("frame-loop");
        m_game = fs::path(m_work) / "game";
        WriteGameFile(m_game / "GRP" / "btn1.bmp", SolidBitmap(60, 90, 0x0000FF));
        WriteGameFile(m_game / "GRP" / "btn2.bmp", SolidBitmap(60, 90, 0x00FF00));
        WriteGameFile(m_game / "GRP" / std::string(screens::ConfirmPartsName(screens::ConfirmKind::QuickLoad)),
                      screens::test::PartsPicture());
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }

    void UntilWait(CAppBase& app, WaitState wait)
    {
        // The wait state is copied into the condition because the parameter is gone by the time
        // the condition is polled; app is held by reference and must outlive the step.
        Until([&app, wait] { return app.Engine()->State().waitState == wait; });
    }
    // Until the text waits at the end of a line or of a page.
    void UntilPrompt(CAppBase& app)
    {
        Until([&app] {
            const WaitState wait = app.Engine()->State().waitState;
            return wait == PND_PPROMPT || wait == PND_FPROMPT;
        });
    }

    fs::path m_game;
};

TEST_F(FrameLoop, AScreenOfOneRowOpensByFloatWindowButtonAndKeyAndClosesWithCancel)
{
    // float(13) and the button's "testmenu" name the same row that is added below, by its number
    // and by its name. The IDLE loop keeps the story running after the page, so that ::END is not
    // reached while steps are still due.
    WriteGameScript(m_game, "::START\nmode(1)\n" + std::string(kWindow) +
                                "wnd(0, BTN, \"btn1\", \"testmenu\", 1100, 10)\n"
                                "float(13)\n"
                                "一ページ目です。\n"
                                ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Handed by reference to each TestScreen the factory makes, and checked against one opening
    // for each of the three ways.
    int openings = 0;
    // The key of the save screen's row is taken over by the new row.
    app.Engine()->Scene()->Screens().Add({"test_screen", 13, "testmenu", platform::InputAction::OpenSave,
                                          ScreenGate::None,
                                          [&openings](int) { return std::make_unique<TestScreen>(openings); },
                                          nullptr});
    std::vector<int> depths;
    const auto opened = [&] {
        // The depth is only noted here and compared at the end; a 1 each time means the screen
        // stood directly above the story, whichever way it was opened.
        depths.push_back(static_cast<int>(app.Engine()->ActivityState().Depth()));
        EXPECT_EQ(m_backend->PresentedFrame()[640 * 2], kTestScreenColour);
    };

    // By float: the script waits while the screen runs.
    UntilScreen(app, "test_screen");
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        opened();
        EXPECT_EQ(app.Engine()->State().waitState, PND_BUSY);
    });
    // Space is the cancel input that closes the test screen; the next step waits for the screen
    // name to go back to "none".
    Tap(platform::Key::Space);
    UntilScreen(app, "none");
    // The page comes after float(13) in the script, so reaching its prompt shows that the script
    // went on once the screen had closed.
    UntilPrompt(app);
    // By its window button.
    Click(app, kFirstButton);
    UntilScreen(app, "test_screen");
    m_driver->ThenWait(5);
    m_driver->ThenOnce(opened);
    Tap(platform::Key::Space);
    UntilScreen(app, "none");
    // By its key at the prompt.
    m_driver->ThenWait(5);
    // Z raises OpenSave here, the action the added row names.
    Tap(platform::Key::Z);
    UntilScreen(app, "test_screen");
    m_driver->ThenWait(5);
    m_driver->ThenOnce(opened);
    Tap(platform::Key::Space);
    UntilScreen(app, "none");
    // The page must still be waiting. A button click or key press that also reached the text would
    // have moved the script on into the IDLE timer.
    m_driver->ThenOnce([&] { EXPECT_EQ(app.Engine()->State().waitState, PND_PPROMPT); });
    RunToTheEnd(app);
    EXPECT_EQ(openings, 3);
    EXPECT_EQ(depths, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(m_backend->MessageBoxes().empty());
}

TEST_F(FrameLoop, AConfirmedQuickLoadIsCarriedOutOnlyOnceTheConfirmationHasClosed)
{
    // The first page saves, the second loads: the blank line between them ends a page, so the
    // quick load has an earlier page to return to.
    WriteGameScript(m_game, "::START\nsaveenable\nloadenable\nmode(1)\n" + std::string(kWindow) +
                                "wnd(0, BTN, \"btn1\", \"quicksave\", 1100, 10)\n"
                                "wnd(0, BTN, \"btn2\", \"quickload\", 1180, 10)\n"
                                "一ページ目です。\n\n二ページ目です。\n"
                                ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Starts as false, so the test also fails if the step that looks while the question is open is
    // never reached.
    bool asked = false;
    std::vector<std::pair<size_t, std::string>> atLoad;
    app.Engine()->SetRequestListener([&](const EngineRequest& request) {
        // The listener hears other kinds of request as well, so loads are picked out by kind.
        // Depth and screen name are taken at that very moment, since both may differ once the load
        // is done.
        if (request.kind == EngineRequestKind::Load)
            atLoad.emplace_back(app.Engine()->ActivityState().Depth(), app.Engine()->ScreenName());
    });
    UntilPrompt(app);
    Click(app, kFirstButton);
    // This point is above the window, whose top is at 500, so it misses both buttons and advances
    // the text.
    Click(app, {640, 300});
    // The text of the second page is awaited before its prompt: right after the click the first
    // page's prompt may still stand, and UntilPrompt alone would accept it. The view is searched
    // by bytes, hence the escapes.
    Until([&] { return app.Engine()->Scene()->Windows().Page().View().find("\x93\xf1") != std::string::npos; });
    UntilPrompt(app);
    Click(app, kSecondButton);
    UntilScreen(app, "confirm");
    m_driver->ThenWait(100);
    m_driver->ThenOnce([&] { asked = atLoad.empty(); });
    Click(app, {576, 410}); // yes
    UntilScreen(app, "none");
    // Leaves time for the restored page to appear, and for a second load, if one were made, to
    // show up in atLoad.
    m_driver->ThenWait(700);
    RunToTheEnd(app);
    EXPECT_TRUE(asked) << "nothing was loaded while the question was open";
    ASSERT_EQ(atLoad.size(), 1u);
    EXPECT_EQ(atLoad[0].first, 0u) << "nothing runs above the story";
    EXPECT_EQ(atLoad[0].second, "none");
    EXPECT_NE(app.Engine()->Scene()->Windows().Page().View().find("\x88\xea"), std::string::npos)
        << "the first page is back";
}

TEST_F(FrameLoop, ALoadAskedForDuringAWindowFadeIsCarriedOutAfterIt)
{
    // wndoff(0) hides the window at once and wndon(3000) fades it in again over three seconds,
    // which is the activity the load has to outlast.
    WriteGameScript(m_game, "::START\nsaveenable\nloadenable\nmode(1)\n" + std::string(kWindow) +
                                "wnd(0, BTN, \"btn1\", \"quicksave\", 1100, 10)\n"
                                "一ページ目です。\n"
                                "wndoff(0)\n"
                                "wndon(3000)\n"
                                "二ページ目です。\n"
                                ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    uint64_t askedAt = 0;
    // What the engine looked like when the load was carried out, copied in the listener because
    // the load itself changes the state.
    struct Seen {
        uint64_t clock;
        size_t depth;
        WaitState wait;
    };
    std::vector<Seen> atLoad;
    app.Engine()->SetRequestListener([&](const EngineRequest& request) {
        if (request.kind == EngineRequestKind::Load)
            atLoad.push_back({m_backend->NowMs(), app.Engine()->ActivityState().Depth(),
                              app.Engine()->State().waitState});
    });
    UntilPrompt(app);
    Click(app, kFirstButton);
    Click(app, {640, 300});
    UntilWait(app, PND_BUSY);
    // Goes a little way into the fade, so that the request falls within it and not on the frame
    // where it begins.
    m_driver->ThenWait(10);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(app.Engine()->ActivityState().Depth(), 1u) << "the fade runs";
        askedAt = m_backend->NowMs();
        // Asked of the engine directly, without the button and its question, so that the fade is
        // the one activity the load has to wait for.
        app.Engine()->Request({EngineRequestKind::Load, persistence::kQuickSlot});
    });
    // The run may not end before the load has been seen, or atLoad would be empty for the wrong
    // reason.
    Until([&] { return !atLoad.empty(); });
    RunToTheEnd(app);
    ASSERT_EQ(atLoad.size(), 1u);
    EXPECT_EQ(atLoad[0].depth, 0u);
    EXPECT_NE(atLoad[0].wait, PND_BUSY) << "the fade has ended";
    // The request comes shortly after the fade began, so a little less than 3000 ms is left: asked
    // 200 ms in, the load comes about 2800 ms later. The bound allows for up to 500 ms already
    // gone.
    EXPECT_GE(atLoad[0].clock - askedAt, 2500u) << "the 3 s fade ran to its end first";
}

} // namespace
} // namespace zav::test
