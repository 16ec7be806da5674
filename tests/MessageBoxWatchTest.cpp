// An end signal closes an open message box: the box's child process (as the
// window system's box runs) is killed, so the waiting box call returns. Each
// case runs in a forked "engine" so that the signal handlers stay there.
#include "platform/MessageBoxWatch.h"
#include "platform/SessionSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zav::platform {
namespace {

// Exit codes of the forked engine.
constexpr int kBoxKilled = 0;
constexpr int kBoxEndedOtherwise = 3;
constexpr int kNoPipe = 4;

// The engine: opens a "box" (a child that waits for ever) under a watch,
// reports the child's id on `report`, and waits for the child as the box
// call does.
[[noreturn]] void RunEngine(int report, bool forkAfterTheEnd)
{
    // A watch that never closes the box ends the case rather than the suite.
    ::alarm(20);
    SessionSignals::Install();
    int status = 0;
    {
        const MessageBoxWatch watch;
        if (forkAfterTheEnd) {
            // The end arrives before the box's child is forked.
            ::raise(SIGTERM);
        }
        const pid_t box = ::fork();
        if (box == 0) {
            for (;;)
                ::pause();
        }
        if (::write(report, &box, sizeof box) != static_cast<ssize_t>(sizeof box))
            ::_exit(kNoPipe);
        while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::_exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && SessionSignals::EndRequested() ? kBoxKilled
                                                                                               : kBoxEndedOtherwise);
}

TEST(MessageBoxWatch, AnEndSignalKillsTheBoxChildSoTheBoxCallReturns)
{
    struct Row {
        const char* name;
        int signal;
        bool forkAfterTheEnd;
    };
    const Row rows[] = {
        {"SIGTERM while the box is open", SIGTERM, false},
        {"SIGINT while the box is open", SIGINT, false},
        {"SIGHUP while the box is open", SIGHUP, false},
        {"a box child forked after the end", 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t engine = ::fork();
        if (engine == 0) {
            ::close(report[0]);
            RunEngine(report[1], row.forkAfterTheEnd);
        }
        ASSERT_GT(engine, 0);
        ::close(report[1]);
        pid_t box = 0;
        EXPECT_EQ(::read(report[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
        ::close(report[0]);
        if (row.signal != 0)
            ::kill(engine, row.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(engine, &status, 0), engine);
        ASSERT_TRUE(WIFEXITED(status)) << "the engine was still waiting for its box when the alarm ended it";
        EXPECT_EQ(WEXITSTATUS(status), kBoxKilled);
    }
}

TEST(MessageBoxWatch, WithoutAnEndTheBoxStaysUntilItIsAnswered)
{
    const pid_t engine = ::fork();
    if (engine == 0) {
        ::alarm(20);
        SessionSignals::Install();
        int status = 0;
        {
            const MessageBoxWatch watch;
            const pid_t box = ::fork();
            if (box == 0) {
                // Answered after a while: ends by itself.
                ::usleep(200'000);
                ::_exit(7);
            }
            while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
            }
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    ASSERT_GT(engine, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(engine, &status, 0), engine);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "the box ended by its own answer";
}

} // namespace
} // namespace zav::platform
