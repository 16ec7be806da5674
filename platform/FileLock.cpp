#include "platform/FileLock.h"

#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace zav::platform {

namespace {

// A writer holds the lock only for one file's write; this many tries 5 ms
// apart outlast it.
constexpr int kTries = 40;

} // namespace

FileLock::~FileLock()
{
    Release();
}

bool FileLock::Acquire(const std::string& lockPath)
{
    Release();
    // A link at the name is refused, not followed: following it would make
    // a file wherever it points.
    const int fd = ActiveFileCalls().open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return true;
        }
        const timespec pause{0, 5'000'000};
        ::nanosleep(&pause, nullptr);
    }
    ActiveFileCalls().close(fd);
    return false;
}

void FileLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ActiveFileCalls().close(m_fd);
        m_fd = -1;
    }
}

} // namespace zav::platform
