/*
 * Opens files for shared positioned reading and serves bounded ranges of them. A region turns its
 * own positions into file offsets and passes the read to the shared file, whose descriptor is
 * closed with its last holder.
 */
#include "platform/FileRegion.h"

#include "platform/FileCalls.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace zav::platform {

std::shared_ptr<const SharedFile> SharedFile::Open(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        ActiveFileCalls().close(fd);
        return nullptr;
    }
    return std::make_shared<const SharedFile>(fd, static_cast<uint64_t>(st.st_size));
}

SharedFile::~SharedFile()
{
    ActiveFileCalls().close(m_fd);
}

int64_t SharedFile::ReadAt(uint64_t offset, void* dst, size_t count) const
{
    // A larger offset would turn negative as off_t; it is treated as past the end.
    if (offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
        return 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, dst, count, static_cast<off_t>(offset));
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -1;
    }
}

int64_t FileRegion::ReadAt(uint64_t position, void* dst, size_t count) const
{
    if (position >= m_size || count == 0)
        return 0;
    // The check above keeps this from wrapping. In a 100-byte region, 64 bytes asked at 90 become
    // 10.
    const uint64_t left = m_size - position;
    const size_t wanted = left < count ? static_cast<size_t>(left) : count;
    return m_file->ReadAt(m_start + position, dst, wanted);
}

std::optional<std::vector<uint8_t>> FileRegion::ReadAll() const
{
    // Subtracting avoids overflow in start plus size, and checking first avoids allocating for a
    // range the file cannot hold.
    if (m_start > m_file->Size() || m_size > m_file->Size() - m_start)
        return std::nullopt;
    if (m_size > std::numeric_limits<size_t>::max())
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(m_size));
    uint64_t done = 0;
    while (done < m_size) {
        const int64_t n = ReadAt(done, bytes.data() + done, static_cast<size_t>(m_size - done));
        // Zero here means the file has shrunk since it was opened.
        if (n <= 0)
            return std::nullopt;
        done += static_cast<uint64_t>(n);
    }
    return bytes;
}

} // namespace zav::platform
