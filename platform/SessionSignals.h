// The signals by which the desktop session or a terminal ends a program
// (SIGTERM, SIGINT, SIGHUP). They end the engine cleanly without asking:
// the handler only notes the request, which the event pump turns into an
// end-of-session message, and wakes whoever waits on WakeFd (the watch of
// an open message box, which closes the box).
#pragma once

namespace zav::platform {

class SessionSignals {
public:
    // Installs the handlers (once per process).
    static void Install();
    // True once when an end was requested since the last call.
    static bool TakeEndRequest();
    // True from the first end request on, taken or not.
    static bool EndRequested();
    // Readable once an end signal has arrived (-1 before Install). The
    // reader drains it; EndRequested stays.
    static int WakeFd();
};

} // namespace zav::platform
