/*
 * Carries an end request from the signal handler to the polling code through one atomic flag.
 */
#include "platform/SessionSignals.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace zav::platform {

namespace {

std::atomic<bool> g_endRequested{false};

void OnEndSignal(int)
{
    g_endRequested.store(true);
}

} // namespace

void SessionSignals::Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = &OnEndSignal;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    });
}

bool SessionSignals::TakeEndRequest()
{
    // Reads and clears in one step, so a signal arriving in between is not lost; several signals
    // before a call count as one.
    return g_endRequested.exchange(false);
}

} // namespace zav::platform
