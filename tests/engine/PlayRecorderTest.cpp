// `zav --record`: a route through the demo played with synthetic input is
// written as a scenario, which zav-run replays headless to the same place;
// played on another game it fails.
#include "engine/AppBase.h"
#include "engine/PlayRecorder.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// The demo is a product of the build and may be absent; SetUp checks for it.
const std::string kDemo = std::string(ZAV_BINARY_DIR) + "/demo-game";

// A file that cannot be opened gives an empty string, so a recording that was not written fails
// the searches made in it.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the demo by feeding the platform's input and waits on the same named values that a
// scenario's conditions use, such as page, highlight and backlog_shown.
class PlayRecorder_ : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp before an engine is set up, and the test body is then not
        // run.
        if (!fs::exists(fs::path(kDemo) / "SCR.AOS"))
            GTEST_SKIP() << "the demo game is not built";
        SetUpEngine("play-recorder");
    }

    std::string Value(CAppBase& app, const std::string& key)
    {
        // The first reporter that knows the key answers. An unknown key gives an empty string,
        // which equals none of the values waited for here.
        for (const IStateReporter* reporter : app.Engine()->Reporters().All())
            if (auto value = reporter->ConditionValue(key))
                return *value;
        return {};
    }
    void UntilPrompt(CAppBase& app, std::string_view page)
    {
        // The page is copied into a string because the view may no longer be valid when the
        // condition runs. It is searched for as a part, so one line of a longer page is enough;
        // the prompt must stand as well.
        Until([this, &app, page = std::string(page)] {
            return Value(app, "page").find(page) != std::string::npos &&
                   (app.Engine()->State().waitState == PND_FPROMPT || app.Engine()->State().waitState == PND_PPROMPT);
        });
    }
    void Wheel(int steps)
    {
        m_driver->ThenOnce([this, steps] {
            // The wheel is both noted in the input state and posted as a message. The message
            // carries 120 a notch in its upper word, as Windows does: one step is 120 * 65536 =
            // 7864320.
            m_platform->Input().NoteWheel(steps);
            m_platform->Queue().Post({platform::MsgKind::MouseWheel, static_cast<int64_t>(steps) * 120 * 65536, 0});
        });
    }
};

TEST_F(PlayRecorder_, ARecordedRouteReplaysToTheSameEndAndFailsOnAnotherGame)
{
    const fs::path scenario = fs::path(m_work) / "route.scn";
    m_options.gameDir = kDemo;
    m_options.saveDir = m_work + "/save";
    m_options.noLogo = true;
    // Has to be set before CAppBase is constructed, like the other options.
    m_options.recordPath = scenario.string();
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());

    // The opening movie, cut short with a right click; the title's menu.
    UntilScreen(app, "movie");
    m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, true); });
    m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, false); });
    // Waits for the first entry to be highlighted as well as for the menu, so that Return picks a
    // known choice.
    Until([&] { return app.Engine()->State().waitState == PND_SLCT && Value(app, "highlight") == "0"; });
    Tap(platform::Key::Return);
    // Pages by click and by key; the wheel opens the backlog and a right
    // click closes it.
    UntilPrompt(app, "帰ってきたんだ、この町に。");
    Click(app, {640, 600});
    UntilPrompt(app, "夏の終わりの町へ戻ってきた。");
    Wheel(1);
    Until([&] { return Value(app, "backlog_shown") == "true"; });
    // A click while the backlog is open, so that the recording has to wait for PND_BACKLOG before
    // it.
    Click(app, {640, 360});
    m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, true); });
    m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, false); });
    Until([&] { return Value(app, "backlog_shown") == "false"; });
    Tap(platform::Key::KeypadEnter);
    UntilPrompt(app, "なにもかもが、あのころのままだった。");
    Tap(platform::Key::Return);
    UntilPrompt(app, "「湊くん！　やっぱり湊くんだ！」");
    struct Place {
        std::string file, line, page;
    } end;
    // Taken while the last page stands, before the run ends; the replay is held to these three
    // values.
    m_driver->ThenOnce([&] { end = {Value(app, "file"), Value(app, "line"), Value(app, "page")}; });
    End();
    app.Run();
    app.Teardown();
    // Without this, a run that ended early would leave a shorter route, and the searches below
    // would fail for a misleading reason.
    ASSERT_TRUE(m_driver->Done());

    const std::string recorded = ReadAll(scenario);
    for (const char* line : {"rclick ", "key enter", "click 640 600", "wheel 1", "key kpenter",
                             "until wait=PND_BACKLOG within 60000",
                             "until \"page=潮のにおいと、どこかの家の夕飯のにおい。\\nなにもかもが、あのころのままだった。\\f\" "
                             "within 60000"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\n" << recorded;

    // A recording holds inputs and waits; the lines added here turn it into a check that the
    // replay ends in the same file, on the same line and at the same page.
    std::string replay = recorded + "until \"page=" + end.page + "\"\nexpect file=" + end.file +
                         "\nexpect line=" + end.line + "\n";
    // The logo is left out, as it was while recording: the route has no input or wait for it.
    const RunResult result = RunScenario(kDemo, replay, TestWorkDir("play-recorder-replay"), "--no-logo");
    EXPECT_EQ(result.exitCode, 0) << recorded << result.output;

    // Another game never shows the demo's pages: the replay stops at the
    // first `until` of a page.
    const RunResult other = RunScenario(std::string(ZAV_TEST_DATA_DIR) + "/scenarios/runner/game", recorded,
                                        TestWorkDir("play-recorder-other"), "--no-logo --max-ms 100000");
    // The limit of 100000 ms is above the 60000 ms a recorded `until` may take, so there is time
    // for that wait to run out and be reported as the failure.
    EXPECT_EQ(other.exitCode, 1) << other.output;
    EXPECT_NE(other.output.find("\"fail\""), std::string::npos) << other.output;
}

} // namespace
} // namespace zav::test
