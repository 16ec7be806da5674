#include "platform/InstanceLock.h"

#include "platform/FileCalls.h"
#include "platform/Files.h"
#include "platform/ForkGuard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace zav::platform {

namespace {

constexpr const char* kLockFileName = "zav.lock";

// The process id the lock file holds, 0 when it holds none.
long ReadOwner(int fd)
{
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    return std::strtol(text, nullptr, 10);
}

void WriteOwner(int fd)
{
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
        return;
    // The id is only for the second start's message; the lock holds anyway.
}

} // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

std::string InstanceLock::PathFor(const std::string& saveFolder)
{
    if (CanWriteIn(saveFolder))
        return JoinPath(saveFolder, kLockFileName);
    // The user's id keeps users apart should the runtime folder be the
    // shared temporary folder.
    return JoinPath(RuntimeFolder(), "zav-" + std::to_string(::getuid()) + "-" + FolderKey(saveFolder) + ".lock");
}

LockResult InstanceLock::Acquire(const std::string& path)
{
    Release();
    const FileCalls& calls = ActiveFileCalls();
    // A link is never followed: whatever it points to, the lock would not be
    // the one the next start finds.
    const int fd = calls.open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const bool foreign = errno == ELOOP || errno == EISDIR;
        return {foreign ? LockOutcome::NotAFile : LockOutcome::Unavailable, 0, path};
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        calls.close(fd);
        return {LockOutcome::NotAFile, 0, path};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        const long owner = held ? ReadOwner(fd) : 0;
        calls.close(fd);
        return {held ? LockOutcome::HeldByOther : LockOutcome::Unavailable, owner, path};
    }
    ForkGuard::KeepFromChildren(fd);
    WriteOwner(fd);
    m_fd = fd;
    return {LockOutcome::Taken, 0, path};
}

void InstanceLock::Release()
{
    if (m_fd < 0)
        return;
    ForkGuard::Forget(m_fd);
    ::flock(m_fd, LOCK_UN);
    ActiveFileCalls().close(m_fd);
    m_fd = -1;
}

} // namespace zav::platform
