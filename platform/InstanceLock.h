// The lock that admits one engine per game's saves: an flock'ed file that
// holds the owner's process id. It is this process's alone: a child forked
// without exec (the window system's message box) does not keep it, so it
// ends with the process however the process ends.
#pragma once

#include <string>

namespace zav::platform {

enum class LockOutcome {
    Taken,       // this process holds the lock
    HeldByOther, // another process holds it (its id in `owner`)
    NotAFile,    // a link, a folder or a device has the lock's name
    Unavailable, // the lock file cannot be made; nothing is held
};

struct LockResult {
    LockOutcome outcome = LockOutcome::Unavailable;
    long owner = 0; // the holder's process id when HeldByOther (0: unknown)
    std::string path;
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock of the saves in `saveFolder`: a file in that folder when it
    // can be written, else one named after it in this user's runtime folder.
    static std::string PathFor(const std::string& saveFolder);

    // Takes the lock at `path`, creating the file when missing.
    LockResult Acquire(const std::string& path);
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace zav::platform
