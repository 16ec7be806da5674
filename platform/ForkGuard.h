// What a child forked from the engine (without exec) inherits. The window
// system's message box runs in such a child; it must neither keep the
// engine's instance lock nor outlive the engine.
#pragma once

namespace zav::platform {

class ForkGuard {
public:
    // `fd` is closed in every child forked from now on, so the child holds
    // no reference to its open file (and so no lock on it).
    static void KeepFromChildren(int fd);
    static void Forget(int fd);
    // Every child forked from now on writes its process id (a pid_t) into
    // `fd` first thing; -1 stops it.
    static void ReportChildrenTo(int fd);
};

// While one exists, a child forked by this thread is killed when the thread
// (the engine's main thread) ends, however it ends.
class ChildrenDieWithEngine {
public:
    ChildrenDieWithEngine();
    ~ChildrenDieWithEngine();
    ChildrenDieWithEngine(const ChildrenDieWithEngine&) = delete;
    ChildrenDieWithEngine& operator=(const ChildrenDieWithEngine&) = delete;
};

} // namespace zav::platform
