// The system calls every file access of the engine goes through, gathered in
// one replaceable table. The engine always uses the system's own calls; a
// test installs a table of its own for a scope to make any one call fail
// (a refused rename, a flush that reports a disk error, a full disk) and
// watch what the code above does with the failure.
#pragma once

#include <cstddef>
#include <functional>

namespace zav::platform {

// Each call takes and returns what the system call of its name does: -1
// with errno set on failure.
struct FileCalls {
    std::function<int(const char* path, int flags, int mode)> open;
    std::function<std::ptrdiff_t(int fd, void* bytes, size_t size)> read;
    std::function<std::ptrdiff_t(int fd, const void* bytes, size_t size)> write;
    // Flushes a file, or a folder opened for reading, to the disk.
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, int mode)> mkdir;
};

// The system's own calls.
const FileCalls& SystemFileCalls();

// The table in force: the system's calls unless a FileCallsOverride is alive.
const FileCalls& ActiveFileCalls();

// Puts `calls` in force for its lifetime, then the table it replaced again.
// Install it while no other thread touches files.
class FileCallsOverride {
public:
    explicit FileCallsOverride(FileCalls calls);
    ~FileCallsOverride();
    FileCallsOverride(const FileCallsOverride&) = delete;
    FileCallsOverride& operator=(const FileCallsOverride&) = delete;

private:
    FileCalls m_calls;
    const FileCalls* m_previous;
};

} // namespace zav::platform
