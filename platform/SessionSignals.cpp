/*
 * Turns end signals into two flags and a byte in a pipe. The handler sets both flags before it
 * writes, so a reader woken by the pipe already finds the request. Taking the request clears one
 * flag; the other stays set.
 */
#include "platform/SessionSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace zav::platform {

namespace {

std::atomic<bool> g_endRequested{false};
std::atomic<bool> g_endSeen{false};
// The self-pipe the handler writes a byte into; both ends non-blocking, so
// a full pipe never holds the handler.
std::atomic<int> g_wakeRead{-1};
std::atomic<int> g_wakeWrite{-1};

void OnEndSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    g_endRequested.store(true);
    g_endSeen.store(true);
    if (const int fd = g_wakeWrite.load(); fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

void SessionSignals::Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        int wake[2];
        // Made before the handlers are installed, so the first signal can already wake a reader.
        // Should it fail, the flags still work and WakeFd stays -1.
        if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
            g_wakeRead.store(wake[0]);
            g_wakeWrite.store(wake[1]);
        }
        struct sigaction action {};
        action.sa_handler = &OnEndSignal;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    });
}

bool SessionSignals::TakeEndRequest()
{
    // Reads and clears in one step, so a signal arriving meanwhile is not lost; several signals
    // before a call count as one.
    return g_endRequested.exchange(false);
}

bool SessionSignals::EndRequested()
{
    return g_endSeen.load();
}

int SessionSignals::WakeFd()
{
    return g_wakeRead.load();
}

} // namespace zav::platform
