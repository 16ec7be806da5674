// Where a game's saves go: beside the game when its folder can be written,
// else in the user's data folder, keyed by the game folder's full path so
// that two games never share one; the first start there says where.
#include "engine/AppBase.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zav {
namespace {

namespace fs = std::filesystem;

// Makes a folder refuse new entries even for root (the immutable flag).
bool SetImmutable(const fs::path& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

class SaveFolderPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zav-placement-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const char* old = std::getenv("XDG_DATA_HOME");
        m_oldDataHome = old ? old : "";
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        for (const char* parent : {"a", "b"}) {
            const fs::path game = m_root / parent / "game";
            fs::create_directories(game / "txt");
            std::ofstream(game / "txt" / "START.TXT") << "::START\r\n::END\r\n";
            m_games.push_back(game);
        }
    }
    void TearDown() override
    {
        for (const fs::path& game : m_games)
            SetImmutable(game, false);
        if (m_oldDataHome.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
        fs::remove_all(m_root);
    }

    // Starts the game headless and returns its save folder and message boxes.
    std::pair<std::string, std::vector<std::string>> Start(const fs::path& game)
    {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        auto* headless = backend.get();
        platform::Platform platform(std::move(backend));
        EngineOptions options;
        options.gameDir = game.string();
        CAppBase app(platform, options);
        EXPECT_TRUE(app.Startup());
        std::string folder = app.Engine() ? app.Engine()->SaveFolder() : std::string();
        app.Teardown();
        std::vector<std::string> texts;
        for (const auto& box : headless->MessageBoxes())
            texts.push_back(box.text);
        return {folder, texts};
    }

    fs::path m_root;
    std::vector<fs::path> m_games;
    std::string m_oldDataHome;
};

TEST_F(SaveFolderPlacement, ReadOnlyGameFoldersGetTheirOwnDataFolderAndAreToldWhere)
{
    for (const fs::path& game : m_games) {
        if (!SetImmutable(game, true))
            GTEST_SKIP() << "the file system cannot make a folder read-only for this user";
    }
    const auto [first, firstBoxes] = Start(m_games[0]);
    const auto [second, secondBoxes] = Start(m_games[1]);
    EXPECT_EQ(first.rfind((m_root / "data" / "zav").string(), 0), 0u) << first;
    EXPECT_NE(first, second);
    ASSERT_EQ(firstBoxes.size(), 1u);
    EXPECT_EQ(firstBoxes[0], "ゲームのフォルダに書き込めないため、セーブデータを次のフォルダに保存します。\n" + first);
    EXPECT_TRUE(fs::exists(fs::path(first) / "system.dat"));
    EXPECT_TRUE(fs::exists(fs::path(second) / "system.dat"));
    // The next start finds its folder again and says nothing.
    const auto [again, againBoxes] = Start(m_games[0]);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(againBoxes.empty());
}

TEST_F(SaveFolderPlacement, WritableGameFoldersKeepTheirSavesBesideThem)
{
    const auto [first, firstBoxes] = Start(m_games[0]);
    const auto [second, secondBoxes] = Start(m_games[1]);
    EXPECT_EQ(first, (m_games[0] / "save").string());
    EXPECT_EQ(second, (m_games[1] / "save").string());
    EXPECT_TRUE(firstBoxes.empty());
    EXPECT_TRUE(fs::exists(m_games[0] / "save" / "global.dat"));
}

} // namespace
} // namespace zav
