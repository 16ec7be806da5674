// Watches an open message box for the session's end. The window system's
// box runs in child processes forked by the box call (the X11 box itself,
// or a helper program); while a watch exists their ids are noted as they
// start, and an end signal kills them, so the box call returns unanswered
// and the engine ends from where it stands, its data saved as on every end.
#pragma once

#include "platform/ForkGuard.h"

#include <sys/types.h>

#include <thread>
#include <vector>

namespace zav::platform {

class MessageBoxWatch {
public:
    // Needs SessionSignals installed; without its wake descriptor, or when
    // the watching thread cannot start, the box is only kept from
    // outliving the engine.
    MessageBoxWatch();
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

private:
    void Watch();
    void TakeReportedChildren();
    void EndChildren() const;

    ChildrenDieWithEngine m_childrenDie;
    int m_children[2] = {-1, -1}; // the children's reports of their ids
    int m_stop[2] = {-1, -1};     // written when the box call has returned
    std::vector<pid_t> m_pids;
    std::thread m_thread;
};

} // namespace zav::platform
