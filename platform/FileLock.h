// An exclusive lock between processes over a folder's persistent files: an
// flock'ed lock file. Every write of the save folder's files happens while
// the lock is held, so two engines sharing one save folder never interleave
// their writes.
#pragma once

#include <string>

namespace zav::platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `lockPath` (created when absent), waiting a short
    // while for another holder to let go. False when it stays taken, when
    // the file cannot be made, or when a link has its name.
    [[nodiscard]] bool Acquire(const std::string& lockPath);
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Holds a FileLock for one scope.
class FileLockScope {
public:
    explicit FileLockScope(const std::string& lockPath) { m_held = m_lock.Acquire(lockPath); }
    bool Held() const { return m_held; }

private:
    FileLock m_lock;
    bool m_held = false;
};

} // namespace zav::platform
