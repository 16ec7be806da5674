// Print Screen while the game runs: the picture the window shows goes into
// the user's pictures folder as a PNG named after the game and the moment;
// a folder that cannot be made is told in a warning and the game goes on.
#include "engine/AppBase.h"
#include "engine/Screenshot.h"
#include "graphics/PngFile.h"
#include "platform/Files.h"
#include "platform/PicturesFolder.h"
#include "tests/support/HeadlessEngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

// Points the user's folder list at `pictures` for one test.
class PicturesFolderOverride {
public:
    // The environment belongs to the whole process, so the override holds for everything that
    // looks up the folder until this object is destroyed. Both tests declare it before the app,
    // which keeps it in force for the app's whole life.
    PicturesFolderOverride(const fs::path& config, const std::string& picturesLine)
    {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        fs::create_directories(config);
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the variable points to its folder.
        std::ofstream(config / "user-dirs.dirs") << "# written by the test\n" << picturesLine << "\n";
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    ~PicturesFolderOverride()
    {
        // A variable that was not set is removed again; setting it to an empty string would leave
        // a different environment behind.
        if (m_old)
            ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    // Empty when the variable was not set beforehand.
    std::optional<std::string> m_old;
};

class ScreenshotInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("screenshot");
        const fs::path game = fs::path(m_work) / "cape";
        // One flat fill and then an endless idle loop: the picture stays the same, so a frame
        // taken later can be compared with both screenshots.
        WriteGameScript(game, "::START\nfill(0x336699)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        m_options.gameDir = game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    // Only queues driver steps; nothing is pressed until app.Run() works through them. Press and
    // release are separate steps, so two calls in a row make two distinct key presses.
    void PrintScreen()
    {
        m_driver->ThenOnce([this] { m_platform->Input().SetKey(platform::Key::PrintScreen, true); });
        m_driver->ThenOnce([this] {
            m_platform->Input().SetKey(platform::Key::PrintScreen, false);
            m_platform->Queue().Post({platform::MsgKind::KeyUp, static_cast<int64_t>(platform::Key::PrintScreen), 0});
        });
        m_driver->ThenWait(3);
    }
    // A missing folder gives an empty list instead of an exception from the iterator. The list is
    // sorted because directory order is unspecified.
    static std::vector<fs::path> Pictures(const fs::path& folder)
    {
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ScreenshotInEngine, PrintScreenSavesTheShownPictureInThePicturesFolder)
{
    const fs::path pictures = fs::path(m_work) / "home" / "Bilder";
    const PicturesFolderOverride folders(fs::path(m_work) / "config", "XDG_PICTURES_DIR=\"" + pictures.string() + "\"");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(40);
    PrintScreen();
    PrintScreen();
    // Filled by a queued step during app.Run(), so it must outlive the run and is empty before it.
    std::vector<uint32_t> shown;
    m_driver->ThenOnce([this, &shown] { shown = m_backend->PresentedFrame(); });
    End();
    app.Run();
    ASSERT_TRUE(m_driver->Done()) << m_driver->Left() << " steps left";

    const std::vector<fs::path> files = Pictures(pictures);
    // Two presses may fall within the same second; two files show that the second picture did not
    // overwrite the first.
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(file.filename().string().starts_with("cape_"));
        EXPECT_EQ(file.extension(), ".png");
        const auto bytes = platform::ReadFile(file.string());
        ASSERT_TRUE(bytes);
        std::string error;
        const auto picture = DecodePng(*bytes, error);
        ASSERT_TRUE(picture) << error;
        ASSERT_EQ(picture->Width(), kScreenWidth);
        ASSERT_EQ(picture->Height(), kScreenHeight);
        // First, middle and last pixel. With rows of 1280, the last is at 719 * 1280 + 1279 =
        // 921599. The OR sets the decoded pixel's alpha to full, so its own alpha cannot cause a
        // mismatch.
        for (const Point p : {Point{0, 0}, Point{640, 360}, Point{1279, 719}})
            EXPECT_EQ(picture->At(p.x, p.y) | 0xFF000000u, shown[static_cast<size_t>(p.y) * kScreenWidth + p.x]);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ScreenshotInEngine, AFolderThatCannotBeMadeIsToldAndTheGameGoesOn)
{
    // A file stands where the folder should be.
    const fs::path blocked = fs::path(m_work) / "blocked";
    // No folder can be created beneath a regular file, whatever rights the user running the test
    // has.
    std::ofstream(blocked) << "x";
    const PicturesFolderOverride folders(fs::path(m_work) / "config",
                                         "XDG_PICTURES_DIR=\"" + (blocked / "pictures").string() + "\"");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(10);
    PrintScreen();
    uint64_t clockAfter = 0;
    m_driver->ThenWait(40);
    m_driver->ThenOnce([&app, &clockAfter] { clockAfter = app.Engine()->Clock(); });
    End();
    app.Run();
    ASSERT_TRUE(m_driver->Done()) << m_driver->Left() << " steps left";
    // Stops here unless there is exactly one box, since the next line reads element 0.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("画面を保存できませんでした。"), std::string::npos);
    EXPECT_GT(clockAfter, 0u);
}

TEST(ScreenshotName, NamesTheGameAndTheMomentAndCountsWithinOneSecond)
{
    const platform::LocalDateTime when{2027, 1, 4, 9, 5, 7};
    struct Row {
        const char* game;
        int attempt;
        const char* expected;
    };
    // The first attempt has no suffix and the second gets "-2"; an empty game name becomes "zav".
    // Month, day and time are padded to two digits.
    const Row rows[] = {
        {"cape", 1, "cape_2027-01-04_09-05-07.png"},
        {"cape", 2, "cape_2027-01-04_09-05-07-2.png"},
        {"", 1, "zav_2027-01-04_09-05-07.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(ScreenshotName(row.game, when, row.attempt), row.expected);
    }
}

TEST(PicturesFolder, ReadsTheUserFolderList)
{
    struct Row {
        const char* name;
        const char* list;
        const char* expected;
    };
    // An empty result means that no pictures folder is set. Quotes are optional, and a path
    // without a leading slash is placed under the home folder: Pics with /home/p gives
    // /home/p/Pics.
    const Row rows[] = {
        {"under home", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
        {"relative to home", "XDG_PICTURES_DIR=Pics", "/home/p/Pics"},
        {"the last line counts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"", "/home/p/B"},
        {"a comment is no line", "# XDG_PICTURES_DIR=\"$HOME/A\"", ""},
        {"the home folder means none", "XDG_PICTURES_DIR=\"$HOME/\"", ""},
        {"none", "XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::PicturesFolderIn(row.list, "/home/p"), row.expected);
    }
}

} // namespace
} // namespace zav::test
