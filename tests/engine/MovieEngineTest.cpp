// Movies in the running engine on the headless back-end, with clips made at
// test time: `movie` on the movie screen (its file name, its rectangle, the
// cancel input, a file that cannot be opened) and `avi` over the game
// picture until a click.
#include "engine/AppBase.h"
#include "platform/Files.h"
#include "tests/support/HeadlessEngineTest.h"
#include "tests/support/MovieClips.h"

#include <fstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Script writes a story with the command between two captions, so the caption tells whether the
// script is before, in or past the command. Pictures are read from the display layer and sound
// from m_capture, which SetUp hands to the back-end. The tests collect values during the run and
// mostly check them afterwards.
class MovieInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("movie");
        m_dir = m_work;
        m_options.gameDir = m_dir.string();
        m_backend->SetAudioCapture(&m_capture);
    }

    // The story: the caption says "before", the command runs, then "after".
    void Script(const std::string& command)
    {
        // The command may be several lines joined with \r\n; "after" is then reached once all of
        // them have been passed.
        fs::create_directories(m_dir / "txt");
        std::ofstream(m_dir / "txt" / "START.TXT") << "::START\r\ntitle(\"before\")\r\n" << command
                                                   << "\r\ntitle(\"after\")\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n"
                                                      "::END\r\n";
    }

    uint32_t Pixel(CAppBase& app, int x, int y) const
    {
        // Four bytes a pixel, stored blue, green, red; the fourth is dropped. The bytes 0x40,
        // 0x80, 0x20 give 0x208040. Nothing checks x and y, so they must lie inside the layer.
        const CBuffer& screen = app.Engine()->Layers().DisplayLayer();
        const uint8_t* pixel = screen.Row(y) + x * 4;
        return static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
               static_cast<uint32_t>(pixel[2]) << 16;
    }
    static bool IsClipPixel(uint32_t pixel)
    {
        // Red is left out of the comparison. The other two may be off by up to 15, since video
        // compression does not keep colours exact.
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        return std::abs(green - kClipGreen) < 16 && std::abs(blue - kClipBlue) < 16;
    }
    void RightClick()
    {
        // Press and release are separate steps, so that the button is seen held down in between.
        m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, true); });
        m_driver->ThenOnce([this] { m_platform->Input().SetButton(platform::MouseButton::Right, false); });
    }
    int CapturePeak(size_t fromFrame) const
    {
        int peak = 0;
        // The capture interleaves two channels, so frame n starts at sample 2n. Samples are
        // widened to int, where the magnitude of -32768 fits; an empty capture gives 0.
        for (size_t i = fromFrame * 2; i < m_capture.size(); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(m_capture[i])));
        return peak;
    }

    fs::path m_dir;
    std::vector<int16_t> m_capture;
};

TEST_F(MovieInEngine, AMovieWithoutExtensionPlaysItsWmvInItsRectangleOnlyAndTheScriptGoesOn)
{
    // The file has the extension that the script's "op" leaves out.
    WriteClip(m_dir / "movie" / "op.wmv", WmvClip());
    Script("movie(\"op\", 100, 50)");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    struct Seen {
        bool inside = false;
        bool outsideChanged = false;
        std::string caption;
        int peak = 0;
    };
    Seen seen;
    UntilScreen(app, "movie");
    m_driver->ThenWait(20);
    m_driver->ThenOnce([&] {
        seen.caption = m_backend->Caption();
        // The clip is 320x240 and placed at (100, 50), so its last column is 100 + 320 - 1 = 419
        // and its last row 50 + 240 - 1 = 289. Both corners must show it.
        seen.inside = IsClipPixel(Pixel(app, 100, 50)) && IsClipPixel(Pixel(app, 419, 289));
        // One pixel beyond the left, right, top and bottom edges; the game picture there is black,
        // so anything but 0 means the movie drew outside its rectangle.
        for (const Point outside : {Point{99, 50}, Point{420, 50}, Point{100, 49}, Point{100, 290}})
            seen.outsideChanged |= Pixel(app, outside.x, outside.y) != 0;
        seen.peak = CapturePeak(0);
    });
    UntilScreen(app, "none");
    End();
    app.Run();
    EXPECT_EQ(seen.caption, "before") << "the script waits while the movie plays";
    EXPECT_TRUE(seen.inside);
    EXPECT_FALSE(seen.outsideChanged);
    EXPECT_GT(seen.peak, 500) << "the movie's sound reaches the mix at the music volume";
    EXPECT_EQ(m_backend->Caption(), "after");
    // This point was inside the movie's rectangle, so 0 means the last picture has been cleared
    // away.
    EXPECT_EQ(Pixel(app, 200, 100), 0u) << "the game picture is back";
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(MovieInEngine, TheCancelInputEndsTheMovieAtOnce)
{
    // Three hundred pictures last ten seconds, long enough that an end within one second must come
    // from the click.
    WriteClip(m_dir / "movie" / "long.avi", AviClip(300));
    Script("movie(\"long.avi\", 0, 0)");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    uint64_t started = 0;
    uint64_t ended = 0;
    UntilScreen(app, "movie");
    m_driver->ThenOnce([&] { started = app.Engine()->Clock(); });
    // Lets the movie play for a moment, so that the click ends a running movie and not one that is
    // just opening.
    m_driver->ThenWait(10);
    RightClick();
    UntilScreen(app, "none");
    m_driver->ThenOnce([&] { ended = app.Engine()->Clock(); });
    End();
    app.Run();
    EXPECT_LT(ended - started, 1000u) << "long before the movie's 10 s";
    EXPECT_EQ(m_backend->Caption(), "after");
}

TEST_F(MovieInEngine, AFileThatCannotBeOpenedIsNamedInTheWarningAndTheScriptGoesOn)
{
    WriteClip(m_dir / "movie" / "good.wmv", WmvClip());
    std::vector<uint8_t> damaged = ReadBytes(m_dir / "movie" / "good.wmv");
    // Inverting the first 4096 bytes ruins the header of a working clip. The file exists but
    // cannot be played, a different failure from the missing one.
    for (size_t i = 0; i < 4096 && i < damaged.size(); ++i)
        damaged[i] = static_cast<uint8_t>(~damaged[i]);
    std::ofstream(m_dir / "movie" / "bad.wmv", std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    Script("movie(\"missing\", 0, 0)\r\nmovie(\"bad\", 0, 0)");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    Until([this] { return m_backend->Caption() == "after"; });
    End();
    app.Run();
    const std::string folder = platform::JoinPath(m_dir.string(), "movie");
    // Must be an ASSERT: the next lines index the list.
    ASSERT_EQ(BoxTexts().size(), 2u);
    // The warning names the full path with .wmv added, although the script gave the bare name.
    EXPECT_EQ(BoxTexts()[0], "ムービーの読み込みエラーです。\n" + platform::JoinPath(folder, "missing.wmv"));
    EXPECT_EQ(BoxTexts()[1], "ムービーの読み込みエラーです。\n" + platform::JoinPath(folder, "bad.wmv"));
}

TEST_F(MovieInEngine, AnAviHoldsItsLastPictureUntilAClick)
{
    // `avi` finds its clip in the game folder itself, not in the movie folder.
    WriteClip(m_dir / "clip.avi", AviClip(10));
    Script("avi(\"clip\")");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    struct Seen {
        int index = -1;
        bool whole = false;
        WaitState wait = PND_NONE;
        std::string caption;
    };
    Seen seen;
    Until([&app] { return app.Engine()->State().waitState == PND_AVI; });
    uint64_t started = 0;
    m_driver->ThenOnce([&] { started = app.Engine()->Clock(); });
    // Ten pictures are over well within two seconds, so what is read next is the held picture. The
    // condition reads `started` while the app runs, after the step before it has set it.
    Until([&] { return app.Engine()->Clock() >= started + 2000; });
    m_driver->ThenOnce([&] {
        seen.index = ClipIndexOf(Pixel(app, 640, 360));
        // The opposite corners of the 1280x720 picture, so the clip must fill it all.
        seen.whole = IsClipPixel(Pixel(app, 0, 0)) && IsClipPixel(Pixel(app, 1279, 719));
        seen.wait = app.Engine()->State().waitState;
        seen.caption = m_backend->Caption();
    });
    Click(app, Point{640, 360});
    Until([this] { return m_backend->Caption() == "after"; });
    End();
    app.Run();
    // Pictures count from 0, so the last of ten is 9; the -1 that index starts with would show
    // that it was never read.
    EXPECT_EQ(seen.index, 9) << "the last picture";
    EXPECT_TRUE(seen.whole) << "over the whole game picture";
    EXPECT_EQ(seen.wait, PND_AVI);
    EXPECT_EQ(seen.caption, "before");
    EXPECT_EQ(m_backend->Caption(), "after");
    EXPECT_EQ(Pixel(app, 640, 360), 0u) << "the game picture is back";
    EXPECT_TRUE(BoxTexts().empty()) << "an AVI says nothing";
}

} // namespace
} // namespace zav::test
