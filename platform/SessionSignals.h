// The signals by which the desktop session or a terminal ends a program
// (SIGTERM, SIGINT, SIGHUP). They end the engine cleanly without asking:
// the handler only notes the request, which the event pump turns into an
// end-of-session message.
#pragma once

namespace zav::platform {

class SessionSignals {
public:
    // Installs the handlers (once per process).
    static void Install();
    // True once when an end was requested since the last call.
    static bool TakeEndRequest();
};

} // namespace zav::platform
