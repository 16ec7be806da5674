// A test of the whole engine on the headless back-end: a game folder under
// the build tree, the platform, and a StepDriver whose steps run at pump
// boundaries, with the steps most such tests take (clicks, taps, waiting
// for a screen, closing the window).
#pragma once

#include "engine/AppBase.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/StepDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zav::test {

class HeadlessEngineTest : public ::testing::Test {
protected:
    // Makes the platform and a work folder named after `prefix` and the test.
    void SetUpEngine(const std::string& prefix)
    {
        m_work = TestWorkDir(prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto backend = std::make_unique<platform::HeadlessBackend>();
        m_backend = backend.get();
        m_platform = std::make_unique<platform::Platform>(std::move(backend));
        m_driver = std::make_unique<StepDriver>(m_platform->Queue());
        m_backend->SetDriver(m_driver.get());
    }
    void TearDown() override { std::filesystem::remove_all(m_work); }

    void Until(std::function<bool()> condition) { m_driver->Then(std::move(condition)); }
    // Until the screen `name` runs (the runner's name, "none" for the story).
    void UntilScreen(CAppBase& app, std::string_view name)
    {
        Until([&app, name] { return app.Engine()->ScreenName() == name; });
    }
    // A left click on a logical point: pressed for one pump, then let go.
    void Click(CAppBase& app, Point logical)
    {
        m_driver->ThenOnce([this, &app, logical] {
            m_platform->Input().SetPointer(app.InputManager()->LogicalToClient(logical));
            m_platform->Input().SetButton(platform::MouseButton::Left, true);
        });
        m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Left, false); });
    }
    // A key pressed for one pump, then let go.
    void Tap(platform::Key key)
    {
        m_driver->ThenOnce([this, key] { m_platform->Input().SetKey(key, true); });
        m_driver->ThenOnce([this, key] { m_platform->Input().SetKey(key, false); });
    }
    void PostClose()
    {
        m_driver->ThenOnce([this] { m_platform->Queue().Post({platform::MsgKind::Close, 0, 0}); });
    }
    // Ends the run as the window going away does, without the quit question.
    void End()
    {
        m_driver->ThenOnce([this] { m_platform->Queue().Post({platform::MsgKind::Destroy, 0, 0}); });
    }
    // Runs `app` through the steps given so far, then ends it as End() does;
    // every step must have run.
    void RunToTheEnd(CAppBase& app)
    {
        End();
        app.Run();
        EXPECT_TRUE(m_driver->Done()) << m_driver->Left() << " steps left";
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_backend->MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    std::string m_work;
    platform::HeadlessBackend* m_backend = nullptr;
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<StepDriver> m_driver;
    EngineOptions m_options;
};

} // namespace zav::test
