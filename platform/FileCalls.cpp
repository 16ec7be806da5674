#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace zav::platform {

namespace {

// Null while the system's calls are in force.
std::atomic<const FileCalls*> g_override{nullptr};

} // namespace

const FileCalls& SystemFileCalls()
{
    // Built on first use, so that a file read by another file's static
    // initialiser finds the table whole.
    static const FileCalls calls{
        [](const char* path, int flags, int mode) { return ::open(path, flags, static_cast<mode_t>(mode)); },
        [](int fd, void* bytes, size_t size) -> std::ptrdiff_t { return ::read(fd, bytes, size); },
        [](int fd, const void* bytes, size_t size) -> std::ptrdiff_t { return ::write(fd, bytes, size); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](const char* path, int mode) { return ::mkdir(path, static_cast<mode_t>(mode)); },
    };
    return calls;
}

const FileCalls& ActiveFileCalls()
{
    const FileCalls* calls = g_override.load(std::memory_order_acquire);
    return calls ? *calls : SystemFileCalls();
}

FileCallsOverride::FileCallsOverride(FileCalls calls)
    : m_calls(std::move(calls)), m_previous(g_override.exchange(&m_calls, std::memory_order_acq_rel))
{
}

FileCallsOverride::~FileCallsOverride()
{
    g_override.store(m_previous, std::memory_order_release);
}

} // namespace zav::platform
