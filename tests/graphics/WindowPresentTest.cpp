// Under a real display (Xvfb in CI): what the SDL window shows after a
// present is, pixel for pixel, the frame the headless back-end keeps for the
// same presents. Skips where there is no display or no screenshot tool.
#include "engine/DisplayModeSwitch.h"
#include "graphics/Presenter.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace zav::graphics {
namespace {


std::vector<uint32_t> MakePicture(uint32_t seed)
{
    // Gradients, a checker pattern and every alpha value: alpha must never
    // change what the window shows.
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint32_t b = static_cast<uint32_t>(x * 255 / (kScreenWidth - 1));
            const uint32_t g = static_cast<uint32_t>(y * 255 / (kScreenHeight - 1));
            const uint32_t r = ((x / 8 + y / 8) % 2 == 0 ? 0xF0u : 0x10u) ^ (seed & 0xFFu);
            const uint32_t a = static_cast<uint32_t>(x + y * 3 + seed) & 0xFFu;
            pixels[static_cast<size_t>(y) * kScreenWidth + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

FrameView View(const std::vector<uint32_t>& pixels)
{
    return {pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth};
}

// The window's contents as 0xRRGGBB values, through the screenshot tool.
bool Screenshot(const std::string& caption, std::vector<uint32_t>& out, Point size)
{
    const std::string path = std::string(ZAV_BINARY_DIR) + "/" + caption + ".rgb";
    std::remove(path.c_str());
    const std::string command =
        "import -window '" + caption + "' -depth 8 'rgb:" + path + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    if (bytes.size() != static_cast<size_t>(size.x) * size.y * 3)
        return false;
    out.resize(static_cast<size_t>(size.x) * size.y);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = uint32_t{bytes[i * 3]} << 16 | uint32_t{bytes[i * 3 + 1]} << 8 | bytes[i * 3 + 2];
    return true;
}

// Index of the first pixel where the window differs from what it should
// show, or -1.
using Expected = std::function<uint32_t(int x, int y)>;
long FirstDifference(const std::vector<uint32_t>& shot, Point size, const Expected& expected)
{
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (shot[static_cast<size_t>(y) * size.x + x] != (expected(x, y) & 0xFFFFFFu))
                return static_cast<long>(y) * size.x + x;
    return -1;
}

// The window system draws asynchronously: look again until the window
// shows the picture, for up to 10 s. -2: no screenshot could be taken.
long SettledDifference(const std::string& caption, std::vector<uint32_t>& shot, Point size, const Expected& expected)
{
    long diff = -2;
    for (int attempt = 0; attempt < 200 && diff != -1; ++attempt) {
        if (attempt > 0)
            SDL_Delay(50);
        SDL_PumpEvents();
        diff = Screenshot(caption, shot, size) ? FirstDifference(shot, size, expected) : -2;
    }
    return diff;
}

// Waits (up to 10 s) until the X server maps the window named `caption`.
bool WaitUntilMapped(const std::string& caption)
{
    SDL_PumpEvents();
    const std::string command =
        "timeout 10 xdotool search --sync --onlyvisible --name '^" + caption + "$' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

Expected Frame(const std::vector<uint32_t>& frame, Point at = {})
{
    return [&frame, at](int x, int y) {
        const Rect inside = Rect::FromSize(at.x, at.y, kScreenWidth, kScreenHeight);
        return inside.Contains({x, y}) ? frame[static_cast<size_t>(y - at.y) * kScreenWidth + (x - at.x)] : 0u;
    };
}

std::string Where(long diff, int width)
{
    return "first difference at x " + std::to_string(diff % width) + " y " + std::to_string(diff / width);
}

// The one SDL back-end of this process: SDL is started once, since
// starting it again after a shutdown in the same process can fail to find
// the X11 video driver.
platform::SdlBackend& SharedBackend()
{
    static platform::SdlBackend backend;
    return backend;
}

// A real window, or the reason the test cannot run here. Each window has
// its own name, so that a screenshot never grabs another test's window.
struct RealWindow {
    RealWindow(std::string name, Point clientSize) : caption(std::move(name))
    {
#if defined(__SANITIZE_ADDRESS__)
        // The window system's own libraries (D-Bus, the GL driver) leave
        // allocations behind at exit, which LeakSanitizer reports.
        skip = "the window system's libraries leak under LeakSanitizer";
        return;
#endif
        if (!std::getenv("DISPLAY")) {
            skip = "no display";
            return;
        }
        if (std::system("command -v import >/dev/null 2>&1") != 0 ||
            std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            skip = "no screenshot tool (ImageMagick import) or xdotool";
            return;
        }
        backend = &SharedBackend();
        if (!backend->Initialised() || std::string(SDL_GetCurrentVideoDriver()) != "x11") {
            failure = "no X11 video";
            return;
        }
        platform::WindowParams params;
        params.caption = caption;
        params.clientWidth = clientSize.x;
        params.clientHeight = clientSize.y;
        if (backend->CreateMainWindow(params) != platform::WindowResult::Ok) {
            failure = "no window";
            return;
        }
        backend->ShowMainWindow(true);
        if (!WaitUntilMapped(caption))
            failure = "the window was not mapped within 10 s";
    }
    ~RealWindow()
    {
        if (backend)
            backend->DestroyMainWindow();
    }
    RealWindow(const RealWindow&) = delete;
    RealWindow& operator=(const RealWindow&) = delete;

    // Compares the window's contents with `expected`.
    long Difference(std::vector<uint32_t>& shot, Point size, const Expected& expected)
    {
        return SettledDifference(caption, shot, size, expected);
    }

    std::string caption;
    platform::SdlBackend* backend = nullptr;
    std::string skip;    // nothing to run on: no display or no tools
    std::string failure; // a display that should work but does not
};

// Windowed: two presents (the whole screen, then one 200x50 rectangle of a
// different picture) to the window and to the headless back-end.
void CheckWindowedAgainstHeadless(RealWindow& window)
{
    platform::SdlBackend& sdl = *window.backend;
    ASSERT_EQ(sdl.ClientSize(), (Point{kScreenWidth, kScreenHeight}));
    platform::HeadlessBackend headless;
    Presenter toWindow;
    Presenter toHeadless;
    const std::vector<uint32_t> first = MakePicture(0);
    const std::vector<uint32_t> second = MakePicture(0x5A);
    const std::vector<uint32_t>& kept = headless.PresentedFrame();

    ASSERT_TRUE(toWindow.Present(sdl, View(first)));
    ASSERT_TRUE(toHeadless.Present(headless, View(first)));
    std::vector<uint32_t> shot;
    long diff = window.Difference(shot, {kScreenWidth, kScreenHeight}, Frame(kept));
    ASSERT_NE(diff, -2) << "no screenshot of the window";
    EXPECT_EQ(diff, -1) << Where(diff, kScreenWidth);

    for (Presenter* presenter : {&toWindow, &toHeadless})
        presenter->UpdateRect(531, 317, 200, 50);
    ASSERT_TRUE(toWindow.Present(sdl, View(second)));
    ASSERT_TRUE(toHeadless.Present(headless, View(second)));
    diff = window.Difference(shot, {kScreenWidth, kScreenHeight}, Frame(kept));
    EXPECT_EQ(diff, -1) << Where(diff, kScreenWidth);
    // The rectangle shows the second picture, the rest still the first.
    EXPECT_EQ(kept[317 * kScreenWidth + 531] & 0xFFFFFFu, second[317 * kScreenWidth + 531] & 0xFFFFFFu);
    EXPECT_EQ(kept[317 * kScreenWidth + 530] & 0xFFFFFFu, first[317 * kScreenWidth + 530] & 0xFFFFFFu);
}

// The full-screen layouts on a client area larger than the picture, as full
// screen gives one (a bare X server has no window manager to make a window
// full screen).
void CheckFullScreenLayouts(RealWindow& window, Point screen)
{
    platform::SdlBackend& sdl = *window.backend;
    ASSERT_EQ(sdl.ClientSize(), screen);

    // Native: 1:1 at the centred offset, black around it.
    const Point offset{(screen.x - kScreenWidth) / 2, (screen.y - kScreenHeight) / 2};
    const std::vector<uint32_t> picture = MakePicture(0x33);
    Presenter presenter;
    presenter.SetLayout(DisplayLayout::Native(offset));
    ASSERT_TRUE(presenter.Present(sdl, View(picture)));
    std::vector<uint32_t> shot;
    const long diff = window.Difference(shot, screen, Frame(picture, offset));
    ASSERT_NE(diff, -2) << "no screenshot of the window";
    EXPECT_EQ(diff, -1) << Where(diff, screen.x);

    // Scaled: a flat picture fills exactly the destination rectangle, black
    // bars above and below.
    const std::vector<uint32_t> flat(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x00C08040u);
    const DisplayLayout scaled = DisplayLayout::Scaled(screen);
    ASSERT_EQ(scaled.picture, Rect::FromSize(0, 50, 1600, 900));
    presenter.SetLayout(scaled);
    ASSERT_TRUE(presenter.Present(sdl, View(flat)));
    EXPECT_EQ(window.Difference(shot, screen,
                                [&](int x, int y) { return scaled.picture.Contains({x, y}) ? 0xC08040u : 0u; }),
              -1);
}

// The display modes in turn through their switch (windowed, scaled, native,
// windowed): the window is back at the picture's size afterwards and shows
// the game area as it did before, pixel for pixel, through the window's
// surface again.
void CheckModeRound(RealWindow& window)
{
    platform::SdlBackend& sdl = *window.backend;
    const std::vector<uint32_t> picture = MakePicture(0x21);
    Presenter presenter;
    DisplayModeSwitch modes(sdl, presenter);
    modes.Switch(0);
    ASSERT_TRUE(presenter.Present(sdl, View(picture)));
    std::vector<uint32_t> before;
    long diff = window.Difference(before, {kScreenWidth, kScreenHeight}, Frame(picture));
    ASSERT_NE(diff, -2) << "no screenshot of the window";
    EXPECT_EQ(diff, -1) << Where(diff, kScreenWidth);
    // Each mode presents the game.
    for (const int mode : {1, 2, 0}) {
        SCOPED_TRACE(mode);
        modes.Switch(mode);
        SDL_PumpEvents();
        ASSERT_TRUE(presenter.Present(sdl, View(picture)));
    }
    for (int attempt = 0; attempt < 100 && sdl.ClientSize() != Point{kScreenWidth, kScreenHeight}; ++attempt) {
        SDL_Delay(20);
        SDL_PumpEvents();
    }
    EXPECT_EQ(sdl.ClientSize(), (Point{kScreenWidth, kScreenHeight}));
    EXPECT_FALSE(sdl.UsesRenderer());
    presenter.UpdateAll();
    ASSERT_TRUE(presenter.Present(sdl, View(picture)));
    std::vector<uint32_t> after;
    diff = window.Difference(after, {kScreenWidth, kScreenHeight}, Frame(picture));
    EXPECT_EQ(diff, -1) << Where(diff, kScreenWidth);
    EXPECT_EQ(after, before);
}

// One test, so that its windows never overlap each other on the screen.
TEST(WindowPresent, RealWindowShowsWhatIsPresented)
{
    {
        RealWindow window("zav-present-windowed", {kScreenWidth, kScreenHeight});
        if (!window.skip.empty())
            GTEST_SKIP() << window.skip;
        ASSERT_TRUE(window.failure.empty()) << window.failure;
        SCOPED_TRACE("windowed");
        CheckWindowedAgainstHeadless(window);
    }
    {
        const Point screen{1600, 1000};
        RealWindow window("zav-present-full-screen", screen);
        ASSERT_TRUE(window.skip.empty() && window.failure.empty()) << window.skip << window.failure;
        SCOPED_TRACE("full screen layouts");
        CheckFullScreenLayouts(window, screen);
    }
    {
        RealWindow window("zav-present-mode-round", {kScreenWidth, kScreenHeight});
        ASSERT_TRUE(window.skip.empty() && window.failure.empty()) << window.skip << window.failure;
        SCOPED_TRACE("a round of display modes");
        CheckModeRound(window);
    }
}

} // namespace
} // namespace zav::graphics
