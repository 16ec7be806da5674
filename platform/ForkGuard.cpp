#include "platform/ForkGuard.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace zav::platform {

namespace {

// The child handler runs between fork and the child's first own step, where
// only async-signal-safe calls are allowed: the state it reads is atomics.
// A slot holds fd + 1, so that a zeroed slot is free.
std::array<std::atomic<int>, 8> g_keptFds{};
std::atomic<int> g_dyingChildScopes{0};
std::atomic<pid_t> g_parentPid{0};
std::atomic<int> g_reportFd{-1};

void InChild()
{
    for (auto& slot : g_keptFds) {
        const int kept = slot.load();
        if (kept != 0)
            ::close(kept - 1);
    }
    if (const int report = g_reportFd.load(); report >= 0) {
        const pid_t self = ::getpid();
        [[maybe_unused]] const ssize_t written = ::write(report, &self, sizeof self);
    }
    if (g_dyingChildScopes.load() > 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The engine may have ended before the request took effect.
        if (::getppid() != g_parentPid.load())
            ::_exit(1);
    }
}

// Registered when the program starts, before any thread or child exists.
const int g_registered = ::pthread_atfork(nullptr, nullptr, &InChild);

} // namespace

void ForkGuard::KeepFromChildren(int fd)
{
    for (auto& slot : g_keptFds) {
        int expected = 0;
        if (slot.compare_exchange_strong(expected, fd + 1))
            return;
    }
}

void ForkGuard::Forget(int fd)
{
    for (auto& slot : g_keptFds) {
        int expected = fd + 1;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

void ForkGuard::ReportChildrenTo(int fd)
{
    g_reportFd.store(fd);
}

ChildrenDieWithEngine::ChildrenDieWithEngine()
{
    g_parentPid.store(::getpid());
    g_dyingChildScopes.fetch_add(1);
}

ChildrenDieWithEngine::~ChildrenDieWithEngine()
{
    g_dyingChildScopes.fetch_sub(1);
}

} // namespace zav::platform
