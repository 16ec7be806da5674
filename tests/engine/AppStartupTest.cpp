/*
 * Starts the whole application on a headless platform and checks what startup, the message loop
 * and the end of the program leave behind. Each test builds a CAppBase over a temporary game
 * folder, or runs RunProgram for its exit status, and then reads the window and the message boxes
 * back from the headless backend. The instance lock is a shared concern: it must be refused to a
 * second start, freed after a failed one, and not kept alive by forked children. Startup has to
 * succeed before a test pumps or runs the loop.
 */
#include "engine/AppBase.h"
#include "platform/ForkGuard.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zav {
namespace {

// A headless platform with a temporary game folder.
class HeadlessApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder name, so the tests of this fixture do not
        // share files.
        m_dir = test::TestWorkDir("zav-app-" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir / "txt");
        std::ofstream(m_dir / "txt" / "START.TXT") << "::START\r\n::END\r\n";
        auto backend = std::make_unique<platform::HeadlessBackend>();
        // The raw pointer is taken before the move, because the platform owns the backend from
        // then on.
        m_backend = backend.get();
        m_platform = std::make_unique<platform::Platform>(std::move(backend));
        m_options.gameDir = m_dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_backend->MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path m_dir;
    // Not owned: it points into m_platform and is valid only as long as that lives.
    platform::HeadlessBackend* m_backend = nullptr;
    std::unique_ptr<platform::Platform> m_platform;
    EngineOptions m_options;
};

TEST_F(HeadlessApp, EachFailingStepShowsItsMessageAndLeavesNothingBehind)
{
    struct Row {
        const char* name;
        // Empty when the failure comes from the backend's faults instead of a step the engine is
        // told to fail.
        std::optional<StartupStep> step;
        platform::HeadlessFaults faults;
        const char* message;
    };
    const Row rows[] = {
        {"window object", StartupStep::WindowObject, {}, "Window Class の作成に失敗しました"},
        {"window class", std::nullopt, {true, false, false}, "Window Class の作成に失敗しました"},
        {"window creation", std::nullopt, {false, true, false}, "ウィンドウの作成に失敗しました。"},
        {"display object", StartupStep::DisplayObject, {}, "DirectDrawクラスの作成に失敗しました。"},
        {"display init", StartupStep::DisplayInit, {}, "DirectDrawクラスの初期化に失敗しました。"},
        {"key manager", StartupStep::KeyManager, {}, "キーマネージャークラスの作成に失敗しました。"},
        {"key manager init", StartupStep::KeyManagerInit, {}, "キーマネージャークラスの初期化に失敗しました。"},
        {"chara id check", StartupStep::CharaIdCheck, {}, "キャラ識別チェッククラスの作成に失敗しました。"},
        {"draw rect", StartupStep::DrawRect, {}, "DrawRectクラスの作成に失敗しました。"},
        {"engine core", StartupStep::ZavBase, {}, "ZAVクラスの作成に失敗しました。"},
        {"screen buffer", StartupStep::ScreenBuffer, {}, "各モードのセカンダリサーフェース生成に失敗しました"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new backend, so its count of message boxes starts at zero and no fault
        // carries over.
        auto backend = std::make_unique<platform::HeadlessBackend>();
        auto* headless = backend.get();
        headless->SetFaults(row.faults);
        platform::Platform platform(std::move(backend));
        // A copy, so that the failing steps of one row do not pile up in the next.
        EngineOptions options = m_options;
        if (row.step)
            options.failSteps.insert(*row.step);
        {
            // The inner scope destroys the application before the lock is tried below. Teardown is
            // called by hand so that the window can be seen gone while the object still exists.
            CAppBase app(platform, options);
            EXPECT_FALSE(app.Startup());
            app.Teardown();
            EXPECT_FALSE(headless->HasWindow());
        }
        // Exactly one box: neither the failed Startup nor the Teardown after it may add a second
        // message.
        ASSERT_EQ(headless->MessageBoxes().size(), 1u);
        EXPECT_EQ(headless->MessageBoxes()[0].caption, "ZAV");
        EXPECT_EQ(headless->MessageBoxes()[0].text, row.message);
        // The lock is free again: the next start succeeds.
        platform::InstanceLock lock;
        // No save folder is set in the options, so the lock belongs to the default one, "save"
        // inside the game folder.
        EXPECT_EQ(lock.Acquire(platform::InstanceLock::PathFor((m_dir / "save").string())).outcome,
                  platform::LockOutcome::Taken);
    }
}

TEST_F(HeadlessApp, SecondStartOfTheSameGameEndsAtOnceNamingTheRunningOne)
{
    // Stays alive to the end of the test and so holds the lock while the second start is tried.
    CAppBase first(*m_platform, m_options);
    ASSERT_TRUE(first.Startup());

    // The second start has a platform of its own, so its window and boxes are not mixed up with
    // those of the first.
    auto backend = std::make_unique<platform::HeadlessBackend>();
    auto* second = backend.get();
    platform::Platform platform(std::move(backend));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(platform, m_options), 1);
    // Both starts run in this test process, so the process named as the running one is the test
    // itself.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zav: the game is already running (process " + std::to_string(::getpid()) + ")\n");
    EXPECT_FALSE(second->HasWindow());
    EXPECT_TRUE(second->MessageBoxes().empty());
}

TEST_F(HeadlessApp, AnInstanceLockThatIsALinkEndsTheStartSayingWhy)
{
    const std::filesystem::path lockPath = m_dir / "save" / "zav.lock";
    const std::filesystem::path elsewhere = m_dir / "elsewhere";
    std::filesystem::create_directories(m_dir / "save");
    // The link's target does not exist. Opening the lock through the link could create it, which
    // the check on `elsewhere` below would show.
    std::filesystem::create_symlink(elsewhere, lockPath);

    {
        CAppBase app(*m_platform, m_options);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(app.Startup());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zav: the instance lock " + lockPath.string() +
                                                                " is a link or not a plain file; remove it to start\n");
        // A refused link is a different outcome from a lock held by another start, though Startup
        // returns false for both.
        EXPECT_FALSE(app.AnotherInstanceRuns());
    }
    EXPECT_FALSE(m_backend->HasWindow());
    EXPECT_TRUE(m_backend->MessageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(std::filesystem::is_symlink(lockPath));

    // Without the link, the game starts.
    std::filesystem::remove(lockPath);
    CAppBase app(*m_platform, m_options);
    EXPECT_TRUE(app.Startup());
}

TEST_F(HeadlessApp, DifferentGamesRunSideBySide)
{
    CAppBase first(*m_platform, m_options);
    ASSERT_TRUE(first.Startup());

    // This game lies inside the first one's folder, but its default save folder is its own, and so
    // is its lock.
    const std::filesystem::path other = m_dir / "other";
    std::filesystem::create_directories(other / "txt");
    std::ofstream(other / "txt" / "START.TXT") << "::START\r\n::END\r\n";
    platform::Platform platform(std::make_unique<platform::HeadlessBackend>());
    EngineOptions options = m_options;
    options.gameDir = other.string();
    CAppBase second(platform, options);
    EXPECT_TRUE(second.Startup());
    EXPECT_FALSE(second.AnotherInstanceRuns());
}

TEST_F(HeadlessApp, AFailedStartExitsWithStatusOne)
{
    m_options.failSteps.insert(StartupStep::ZavBase);
    EXPECT_EQ(RunProgram(*m_platform, m_options), 1);
}

// True once the process `pid` has ended (gone, or a zombie not yet reaped).
bool Ended(pid_t pid)
{
    // The line reads "pid (name) state ...", and the name may itself contain spaces or brackets,
    // so the last ')' is the one that closes it. In "12 (zav) Z 1" it is at index 7 and the state
    // is at index 9. A file that cannot be opened or read means the process is gone.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

// Waits (at most 5 s) for the process `pid` to end; true when it did.
bool AwaitEnd(pid_t pid)
{
    for (int i = 0; i < 500 && !Ended(pid); ++i)
        ::usleep(10'000);
    // Asks once more, so that an end during the last sleep still counts.
    return Ended(pid);
}

// Three processes take part: the test, a forked engine that takes the lock, and a child the engine
// forks as for a message box. The engine exits without releasing anything, and the test then
// checks that the lock is free and whether the child is still there. The child must die with the
// engine only if it was forked while ChildrenDieWithEngine existed.
TEST_F(HeadlessApp, AMessageBoxChildForkedByTheEngineKeepsNoLockAndDiesWithIt)
{
    const std::string path = platform::InstanceLock::PathFor(m_dir.string());
    for (const bool boxOpen : {false, true}) {
        SCOPED_TRACE(boxOpen ? "forked while a box is open" : "forked otherwise");
        // Carries the child's process id from the engine to the test, which is not its parent and
        // cannot learn it otherwise.
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        // The forked processes leave through _exit, so they run neither destructors nor the exit
        // handlers copied from the test program.
        const pid_t engine = ::fork();
        if (engine == 0) {
            platform::InstanceLock lock;
            // The exit codes 2, 3 and 4 tell a lock not taken, a pipe not made and a failed
            // handshake apart; the test accepts only 0.
            if (lock.Acquire(path).outcome != platform::LockOutcome::Taken)
                ::_exit(2);
            // Built only for the open box. As _exit skips its destructor, it is still in force
            // when the engine ends.
            std::optional<platform::ChildrenDieWithEngine> box;
            if (boxOpen)
                box.emplace();
            int ready[2];
            if (::pipe(ready) != 0)
                ::_exit(3);
            const pid_t child = ::fork();
            if (child == 0) {
                // Running its own code, the child has passed the fork handlers.
                const char byte = 1;
                // Once it has reported, the child sleeps until a signal comes, so it does not end
                // by itself during the checks.
                if (::write(ready[1], &byte, 1) == 1)
                    ::pause();
                ::_exit(0);
            }
            char byte = 0;
            // Blocks until the child runs its own code. Without this wait the engine could exit
            // while the child was still inside fork, and the result would depend on timing.
            const bool started = ::read(ready[0], &byte, 1) == 1;
            const bool written = ::write(report[1], &child, sizeof child) == sizeof child;
            // Ends as if killed: the lock is not released.
            ::_exit(started && written ? 0 : 4);
        }
        ASSERT_GT(engine, 0);
        ::close(report[1]);
        pid_t child = 0;
        // The test has closed its own copy of the write end, so an engine that exits before
        // forking the child gives end of file here and not a read that waits forever.
        ASSERT_EQ(::read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
        ::close(report[0]);
        int engineStatus = 0;
        // The engine must have ended before the lock is tried, or it could still be the holder.
        ASSERT_EQ(::waitpid(engine, &engineStatus, 0), engine);
        ASSERT_TRUE(WIFEXITED(engineStatus) && WEXITSTATUS(engineStatus) == 0);

        platform::InstanceLock next;
        // In the second case of the pair, forked with no box open, the child is still alive here;
        // a lock it had inherited and kept would make this fail.
        EXPECT_EQ(next.Acquire(path).outcome, platform::LockOutcome::Taken);
        if (boxOpen) {
            // The child's end may come a little after the engine's, so this waits for it.
            EXPECT_TRUE(AwaitEnd(child));
        } else {
            // Nothing ties this child to the engine, so it is still paused and has to be killed
            // here, or it would outlive the test run.
            EXPECT_FALSE(Ended(child));
            ::kill(child, SIGKILL);
        }
    }
}

// The two folders fail in different ways: nothing can be created directly under /proc, while
// /proc/self exists but takes no new files. Each gives its own message, and unlike a failing
// startup step it does not stop the start.
TEST_F(HeadlessApp, ASaveFolderThatCannotBeMadeOrWrittenIsReportedAndStartupGoesOn)
{
    const struct {
        const char* folder;
        const char* message;
    } rows[] = {
        {"/proc/zav-cannot-create", "指定のフォルダ /proc/zav-cannot-create が作成できません。"},
        {"/proc/self", "指定のフォルダ /proc/self に書き込めません。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        auto backend = std::make_unique<platform::HeadlessBackend>();
        auto* headless = backend.get();
        platform::Platform platform(std::move(backend));
        m_options.saveDir = row.folder;
        CAppBase app(platform, m_options);
        EXPECT_TRUE(app.Startup());
        ASSERT_EQ(headless->MessageBoxes().size(), 1u);
        EXPECT_EQ(headless->MessageBoxes()[0].text, row.message);
        // The lock of a folder that cannot hold it lies in the runtime folder.
        app.Teardown();
        // This removes the lock file after Teardown, as it lies outside the temporary folder that
        // TearDown deletes.
        std::filesystem::remove(platform::InstanceLock::PathFor(row.folder));
    }
}

TEST_F(HeadlessApp, EightBitDesktopIsRefused)
{
    // The third value is the colour depth in bits, here 8; the others are width, height and
    // refresh rate.
    m_backend->SetScreen({1920, 1080, 8, 60});
    CAppBase app(*m_platform, m_options);
    EXPECT_FALSE(app.Startup());
    ASSERT_EQ(m_backend->MessageBoxes().size(), 1u);
    EXPECT_EQ(m_backend->MessageBoxes()[0].caption, "中止");
    EXPECT_EQ(m_backend->MessageBoxes()[0].text, "65536色以上のカラーモードでお楽しみ下さい。");
}

TEST_F(HeadlessApp, SaveFolderDefaultsToTheGameFolder)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    EXPECT_EQ(app.Engine()->SaveFolder(), (m_dir / "save").string());
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "save"));
}

// Posts a close request after a number of pumps and records the states seen.
class CloseDriver : public platform::IHeadlessDriver {
public:
    explicit CloseDriver(int afterPumps) : m_afterPumps(afterPumps) {}
    void OnPump(platform::HeadlessBackend&, platform::MessageQueue& queue, platform::InputState&) override
    {
        // The test for equality makes this post one request only, on the pump with that number,
        // however long the loop goes on.
        if (++m_pumps == m_afterPumps)
            queue.Post({platform::MsgKind::Close, 0, 0});
    }
    int Pumps() const { return m_pumps; }

private:
    int m_afterPumps;
    int m_pumps = 0;
};

TEST_F(HeadlessApp, HooksAreConsultedAppThenEngineThenInputManager)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The addresses are compared in the order of the snapshot, so a hook added in another place
    // fails even if all three are present.
    const auto hooks = app.Window()->Hooks().Snapshot();
    ASSERT_EQ(hooks.size(), 3u);
    EXPECT_EQ(hooks[0], &app);
    EXPECT_EQ(hooks[1], app.Engine());
    EXPECT_EQ(hooks[2], app.InputManager());
}

TEST_F(HeadlessApp, QuitPathAsksThenClosesAndEndsTheLoop)
{
    CloseDriver driver(5);
    m_backend->SetDriver(&driver);
    // Only one answer is queued. The second box finds none and is answered with Ok, as the last
    // check shows.
    m_backend->QueueAnswer(platform::MsgBoxAnswer::Cancel); // first close refused
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    EXPECT_EQ(app.State(), AppState::Active);

    // Refused: the loop goes on. Then a second close request is confirmed.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(app.Engine()->Pump());
    EXPECT_EQ(app.State(), AppState::Active);
    // The driver has already posted its single request, so the second one is posted by hand.
    m_platform->Queue().Post({platform::MsgKind::Close, 0, 0});
    app.Run();
    EXPECT_EQ(app.State(), AppState::Destroyed);
    EXPECT_TRUE(app.Engine()->QuitRequested());
    EXPECT_FALSE(m_backend->HasWindow());
    ASSERT_EQ(m_backend->MessageBoxes().size(), 2u);
    for (const auto& box : m_backend->MessageBoxes()) {
        EXPECT_EQ(box.caption, "確認");
        EXPECT_EQ(box.text, "終了してもよろしいですか？");
    }
    EXPECT_EQ(m_backend->MessageBoxes()[0].answer, platform::MsgBoxAnswer::Cancel);
    EXPECT_EQ(m_backend->MessageBoxes()[1].answer, platform::MsgBoxAnswer::Ok);
}

TEST_F(HeadlessApp, TheEndOfTheSessionClosesWithoutAskingAndExitsZero)
{
    CloseDriver driver(5);
    m_backend->SetDriver(&driver);
    // Queued before the program starts, so it is waiting when the loop begins.
    m_platform->Queue().Post({platform::MsgKind::EndSession, 0, 0});
    EXPECT_EQ(RunProgram(*m_platform, m_options), 0);
    EXPECT_FALSE(m_backend->HasWindow());
    EXPECT_TRUE(m_backend->MessageBoxes().empty());
    // The driver would ask to close on its fifth pump. Fewer pumps prove that the end of the
    // session closed the program and not that request.
    EXPECT_LT(driver.Pumps(), 5);
}

TEST_F(HeadlessApp, OneMessageIsHandledPerPass)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // Without this pass the activation would still be in the queue and the counts below would be
    // one too high.
    app.Engine()->Pump(); // takes the activation
    for (int i = 0; i < 3; ++i)
        m_platform->Queue().Post({platform::MsgKind::Paint, 0, 0});
    app.Engine()->Pump();
    // Three paints were posted and one pass took one of them: 3 - 1 = 2.
    EXPECT_EQ(m_platform->Queue().Size(), 2u);
    app.Engine()->Pump();
    EXPECT_EQ(m_platform->Queue().Size(), 1u);
}

TEST_F(HeadlessApp, PumpSleepsOneMillisecondWhileActiveAndThirtyInBackground)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The focus must be in before the clock is read, or the first measured pass would not count as
    // active.
    app.Engine()->Pump(); // the focus arrives
    const uint64_t t0 = m_platform->NowMs();
    app.Engine()->Pump();
    EXPECT_EQ(m_platform->NowMs() - t0, 1u);
    m_platform->Input().SetFocus(false);
    const uint64_t t1 = m_platform->NowMs();
    app.Engine()->Pump();
    EXPECT_EQ(m_platform->NowMs() - t1, 30u);
}

} // namespace
} // namespace zav
