// Read-only files shared between readers, and byte ranges of them.
//
// Every read is positioned (pread): no reader moves a file position that
// another reader relies on, so a sound thread can stream an archive entry
// while the main thread reads other entries of the same archive. A file stays
// open as long as any archive or region still holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zav::platform {

class SharedFile {
public:
    // Opens a regular file for reading; null when it cannot be opened or is
    // not a regular file.
    static std::shared_ptr<const SharedFile> Open(const std::string& path);

    explicit SharedFile(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // Size of the file when it was opened.
    uint64_t Size() const { return m_size; }

    // Reads up to `count` bytes at absolute `offset`. Returns the bytes read
    // (0 at the end of the file), or -1 on a read error. Safe from any thread.
    int64_t ReadAt(uint64_t offset, void* dst, size_t count) const;

private:
    int m_fd;
    uint64_t m_size;
};

// A byte range of a shared file: a whole loose file or one archive entry.
// A value type; copies share the file.
class FileRegion {
public:
    FileRegion(std::shared_ptr<const SharedFile> file, uint64_t start, uint64_t size)
        : m_file(std::move(file)), m_start(start), m_size(size)
    {
    }

    // Absolute offset of the first byte in the file, and the length.
    uint64_t Start() const { return m_start; }
    uint64_t Size() const { return m_size; }

    // Reads up to `count` bytes at `position` inside the region, never past
    // its end. Returns the bytes read (0 at or past the end), or -1 on a read
    // error. Safe from any thread.
    int64_t ReadAt(uint64_t position, void* dst, size_t count) const;

    // The whole region; nullopt when any byte of it cannot be read.
    std::optional<std::vector<uint8_t>> ReadAll() const;

private:
    std::shared_ptr<const SharedFile> m_file;
    uint64_t m_start;
    uint64_t m_size;
};

} // namespace zav::platform
