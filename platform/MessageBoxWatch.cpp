#include "platform/MessageBoxWatch.h"

#include "platform/SessionSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zav::platform {

namespace {

void ClosePair(int (&fds)[2])
{
    for (int& fd : fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// True while `pid` is a child of this process that has not ended: a child
// already reaped (whose id may have been given to another process since)
// or ended is left alone.
bool StillRunning(pid_t pid)
{
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    return info.si_pid == 0;
}

void Drain(int fd)
{
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
}

} // namespace

MessageBoxWatch::MessageBoxWatch()
{
    if (SessionSignals::WakeFd() < 0)
        return;
    if (::pipe2(m_children, O_NONBLOCK | O_CLOEXEC) != 0 || ::pipe2(m_stop, O_NONBLOCK | O_CLOEXEC) != 0) {
        ClosePair(m_children);
        ClosePair(m_stop);
        return;
    }
    try {
        m_thread = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        ClosePair(m_children);
        ClosePair(m_stop);
        return;
    }
    ForkGuard::ReportChildrenTo(m_children[1]);
}

MessageBoxWatch::~MessageBoxWatch()
{
    ForkGuard::ReportChildrenTo(-1);
    if (m_thread.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stop[1], &byte, 1);
        m_thread.join();
    }
    ClosePair(m_children);
    ClosePair(m_stop);
}

void MessageBoxWatch::Watch()
{
    for (;;) {
        pollfd fds[3] = {{m_stop[0], POLLIN, 0}, {m_children[0], POLLIN, 0}, {SessionSignals::WakeFd(), POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents & POLLIN)
            TakeReportedChildren();
        if (fds[2].revents & POLLIN)
            Drain(fds[2].fd);
        // A child reported after the end is ended as soon as it is known.
        if (SessionSignals::EndRequested())
            EndChildren();
    }
}

void MessageBoxWatch::TakeReportedChildren()
{
    pid_t pid = 0;
    while (::read(m_children[0], &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid))
        m_pids.push_back(pid);
}

void MessageBoxWatch::EndChildren() const
{
    for (const pid_t pid : m_pids) {
        if (StillRunning(pid))
            ::kill(pid, SIGKILL);
    }
}

} // namespace zav::platform
