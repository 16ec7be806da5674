// A menu screen on the headless back-end without the rest of the engine: a
// window, the input manager, the layers, the secondary picture and a game
// folder with generated confirmation pictures. The test scripts the input
// as steps run at pump boundaries, so it works inside every nested loop of
// a screen.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/Compositor.h"
#include "graphics/FontList.h"
#include "graphics/PictureWriter.h"
#include "platform/GameFiles.h"
#include "platform/KeyManager.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessBackend.h"
#include "screens/MsgMode.h"
#include "platform/FramePump.h"
#include "scene/ActivityStack.h"
#include "screens/ScreenEnvironment.h"
#include "tests/support/BorrowedActivity.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/StepDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zav::screens::test {

namespace fs = std::filesystem;

// Colours of the generated parts pictures (opaque, 0xAARRGGBB).
inline constexpr uint32_t kDialogColour = 0xFF203080;
inline constexpr uint32_t kNormalColour = 0xFF00C000;
inline constexpr uint32_t kHoveredColour = 0xFF0000F0;
inline constexpr uint32_t kPressedColour = 0xFFF00000;
// The game picture the screens open over.
inline constexpr uint32_t kGameColour = 0xFF80A0C0;

// A parts picture: the dialog above, one row of 48 pixels per button image.
inline std::vector<uint8_t> PartsPicture(int width = 1016, int height = 552)
{
    CBuffer image;
    EXPECT_EQ(image.CreateBuffer(width, height), kBufferOk);
    for (int y = 0; y < height; ++y) {
        const uint32_t colour = y < 408 ? kDialogColour : y < 456 ? kNormalColour : y < 504 ? kHoveredColour
                                                                                             : kPressedColour;
        for (int x = 0; x < width; ++x)
            image.Set(x, y, colour);
    }
    return WriteAlphaImage(image);
}

// Sound effects as the screens play them; an effect plays for `effectMs`
// of clock after it started (0: it has ended at once), or for ever when
// `storyLoop` says a looping story effect holds the channel.
class RecordingSounds final : public IScreenSounds {
public:
    explicit RecordingSounds(platform::IBackend& clock) : m_clock(clock) {}
    void PlayEffect(std::string_view name) override
    {
        played.emplace_back(name);
        m_started = m_clock.NowMs();
        m_playing = true;
        storyLoop = false;
    }
    void StopEffect() override
    {
        ++stops;
        m_playing = false;
        storyLoop = false;
    }
    bool EffectPlaying() override
    {
        return storyLoop || (m_playing && (effectMs < 0 || m_clock.NowMs() - m_started < static_cast<uint64_t>(effectMs)));
    }

    std::vector<std::string> played;
    int stops = 0;
    int64_t effectMs = 0; // negative: never ends
    bool storyLoop = false;

private:
    platform::IBackend& m_clock;
    uint64_t m_started = 0;
    bool m_playing = false;
};

class ScreenFixture : public ::testing::Test, public IScreenHost {
protected:
    ScreenFixture()
        : m_backendOwned(std::make_unique<platform::HeadlessBackend>()), backend(*m_backendOwned),
          platform(std::move(m_backendOwned)), window(platform), input(platform.Backend(), platform.Input()),
          sounds(platform.Backend()), driver(platform.Queue())
    {
    }

    void SetUp() override
    {
        // Under the build tree: other checkouts run the same tests at once.
        folder = zav::test::TestWorkDir("screens-" +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        for (int kind = 0; kind < 4; ++kind)
            WritePicture(std::string(ConfirmPartsName(ConfirmKind(kind))), PartsPicture());
        backend.SetDriver(&driver);
        ASSERT_EQ(window.Create({}), platform::WindowResult::Ok);
        backend.RaiseAndFocus();
        platform.PumpEvents(); // takes the focus
        platform.Queue().Clear();
        input.Initialise();
        ASSERT_TRUE(layers.Create(platform));
        layers.DisplayLayer().Fill(kGameColour);
        layers.Presentation().UpdateAll();
        layers.Present(backend);
        ASSERT_EQ(secondary.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        files.Open(folder.string());
        driver.pumps = 0;
    }
    void TearDown() override { fs::remove_all(folder); }

    void WritePicture(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        fs::create_directories(folder / "grp");
        std::ofstream(folder / "grp" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void Then(std::function<bool()> step) { driver.Then(std::move(step)); }
    void ThenOnce(std::function<void()> action) { driver.ThenOnce(std::move(action)); }
    void ThenWait(int pumps) { driver.ThenWait(pumps); }
    // Pointer on a logical point, as the window would report it.
    void PointAt(Point logical) { platform.Input().SetPointer(input.LogicalToClient(logical)); }
    void SetButton(bool down) { platform.Input().SetButton(platform::MouseButton::Left, down); }
    void SetKey(platform::Key key, bool down) { platform.Input().SetKey(key, down); }
    // A key pressed for one pump turn, then released.
    void ThenTap(platform::Key key)
    {
        ThenOnce([this, key] { SetKey(key, true); });
        ThenOnce([this, key] { SetKey(key, false); });
    }
    void ThenClick(Point logical)
    {
        ThenOnce([this, logical] {
            PointAt(logical);
            SetButton(true);
        });
        ThenOnce([this] { SetButton(false); });
    }

    bool EffectsSkipped() override { return effectsSkipped; }
    bool MoviePlaying() override { return moviePlaying; }

    // The story beneath the screen, which only waits.
    class IdleStory final : public scene::IActivity {
    public:
        void Update(uint64_t) override {}
        bool Finished() const override { return false; }
    };
    uint32_t PresentedAt(Point p) const
    {
        return backend.PresentedFrame()[static_cast<size_t>(p.y) * kScreenWidth + p.x];
    }
    // Runs `screen` under its runner name with the steps queued so far, on
    // the frame loop's pump and activity stack, until it has closed; its
    // result.
    int RunScreen(IProgMode& opened, std::string_view runnerName)
    {
        bool closed = false;
        opened.Open(environment, runnerName, [&closed](IProgMode&) { closed = true; });
        activities.Push(std::make_unique<zav::test::BorrowedActivity>(opened));
        // What the screen drew as it opened shows at the end of that pass.
        layers.Present(backend);
        // A screen that never closes fails its test instead of hanging it.
        for (int passes = 0; !closed && passes < 200000; ++passes) {
            pump.Pass(&input, [](uint64_t) { return 1u; });
            activities.RunPass(backend.NowMs());
            layers.Present(backend);
        }
        EXPECT_TRUE(closed) << "the screen did not close";
        activities.PopAll();
        return opened.Result();
    }
    // Runs the confirmation of `kind` with the steps queued so far.
    int Ask(ConfirmKind kind)
    {
        screen.emplace(kind);
        return RunScreen(*screen, "confirm");
    }

    std::unique_ptr<platform::HeadlessBackend> m_backendOwned;
    platform::HeadlessBackend& backend;
    platform::Platform platform;
    platform::CWindow window;
    platform::CKeyManager input;
    Compositor layers;
    CBuffer secondary;
    platform::GameFiles files;
    RecordingSounds sounds;
    fs::path folder;
    bool effectsSkipped = false;
    bool moviePlaying = false;
    zav::test::StepDriver driver;
    IdleStory story;
    scene::ActivityStack activities{story, [this](std::span<const platform::InputAction> order) {
                                        std::optional<std::pair<platform::InputAction, Point>> taken;
                                        for (const platform::InputAction action : order) {
                                            Point pointer;
                                            if (input.Poll(action, &pointer))
                                                return taken.emplace(action, pointer), taken;
                                        }
                                        return taken;
                                    }};
    FontList fonts;
    CAntiFont glyphs{fonts, platform};
    ScreenEnvironment environment{platform, window, input, layers, secondary, files, glyphs, sounds, *this, activities};
    platform::FramePump pump{platform, window};
    std::optional<CMsgMode> screen;
};

} // namespace zav::screens::test
