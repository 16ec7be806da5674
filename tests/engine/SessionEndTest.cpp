// The session's end (an end signal, turned into an end-of-session message by
// the event pump) ends the engine wherever it stands: with the quit question
// open, or just after a message box that the signal closed. The settings are
// written as on every end, and nothing more is asked.
#include "engine/AppBase.h"
#include "screens/MsgMode.h"
#include "tests/support/RunnerHarness.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScenarioGame.h"
#include "tests/support/StepDriver.h"

#include <gtest/gtest.h>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Posts the end of the session the moment a message box has returned, as
// the window system's back-end does when a signal closed the box.
class EndAtBoxDriver : public StepDriver {
public:
    EndAtBoxDriver(platform::MessageQueue& queue, std::function<void()> atBox)
        : StepDriver(queue), m_atBox(std::move(atBox))
    {
    }
    void OnMessageBox(const platform::RecordedMessageBox&) override
    {
        if (m_atBox)
            std::exchange(m_atBox, nullptr)();
    }

private:
    std::function<void()> m_atBox;
};

TEST(SessionEnd, EndsTheEngineWithTheQuitQuestionOrAMessageBoxOpenAndWritesTheSettings)
{
    struct Row {
        const char* name;
        const char* script;
        bool atQuitQuestion;        // else at the script's fault box
        const char* boxes;          // the captions of the boxes shown, in order
    };
    const Row rows[] = {
        {"quit question", "一ページ目です。\n:IDLE\nwait(1000)\n^jp(IDLE)\n", true, ""},
        {"message box", "^jp(NOWHERE)\n:IDLE\nwait(1000)\n^jp(IDLE)\n", false, "デバッグ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string work = TestWorkDir("session-end");
        const fs::path game = fs::path(work) / "game";
        WriteGameFile(game / "GRP" / std::string(screens::ConfirmPartsName(screens::ConfirmKind::Quit)),
                      screens::test::PartsPicture());
        WriteGameScript(game, std::string("::START\nmode(1)\nwnd(1)\nwnd(0, SIZE, 1280, 220)\nwnd(0, POS, 0, 500)\n"
                                          "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n") +
                                  row.script + "::END\n");
        auto backend = std::make_unique<platform::HeadlessBackend>();
        platform::HeadlessBackend& headless = *backend;
        platform::Platform platform(std::move(backend));
        uint64_t endedAt = 0;
        const auto endSession = [&] {
            endedAt = platform.NowMs();
            platform.Queue().Post({platform::MsgKind::EndSession, 0, 0});
        };
        EndAtBoxDriver driver(platform.Queue(), row.atQuitQuestion ? std::function<void()>{} : endSession);
        headless.SetDriver(&driver);
        EngineOptions options;
        options.gameDir = game.string();
        options.saveDir = (fs::path(work) / "saves").string();
        const fs::path settings = fs::path(options.saveDir) / "system.dat";

        CAppBase app(platform, options);
        ASSERT_TRUE(app.Startup());
        // What start-up wrote is gone: the end writes the settings again.
        fs::remove(settings);
        if (row.atQuitQuestion) {
            driver.Then([&] { return app.Engine()->State().waitState == PND_PPROMPT; });
            driver.ThenOnce([&] { platform.Queue().Post({platform::MsgKind::Close, 0, 0}); });
            driver.Then([&] { return app.Engine()->ScreenName() == "confirm"; });
            driver.ThenWait(10);
            driver.ThenOnce(endSession);
        }
        app.Run();
        const uint64_t ranOn = platform.NowMs() - endedAt;
        app.Teardown();

        EXPECT_TRUE(driver.Done()) << driver.Left() << " steps left";
        EXPECT_GT(endedAt, 0u) << "the session ended while the engine ran";
        EXPECT_LT(ranOn, 1000u) << "the engine ended within a second of the end";
        EXPECT_FALSE(headless.HasWindow());
        std::string captions;
        for (const auto& box : headless.MessageBoxes())
            captions += (captions.empty() ? "" : ",") + box.caption;
        EXPECT_EQ(captions, row.boxes) << "nothing more is asked";
        EXPECT_TRUE(fs::exists(settings)) << "the settings are written";
        headless.SetDriver(nullptr);
    }
}

} // namespace
} // namespace zav::test
