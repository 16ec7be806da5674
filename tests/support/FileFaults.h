// A table of file calls for a test: the system's own calls, with every
// rename and every flush recorded by what it touched, and one of them made
// to fail. A test counts the calls of a clean run first, then fails each one
// in turn.
#pragma once

#include "platform/FileCalls.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zav::test {

enum class FileCall { Flush, Rename };

// A flushed file or the file a rename made, by its name; "folder" for the
// flush of a folder.
struct TouchedFile {
    FileCall call;
    std::string name;
    friend bool operator==(const TouchedFile&, const TouchedFile&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const TouchedFile& touched)
{
    return os << (touched.call == FileCall::Flush ? "flush " : "rename to ") << touched.name;
}

class FileFaults {
public:
    // Records only.
    FileFaults() : m_override(Calls()) {}
    // Fails the `ordinal`-th call (from 1) of `call` with `error`.
    FileFaults(FileCall call, int ordinal, int error = EIO)
        : m_failCall(call), m_failOrdinal(ordinal), m_error(error), m_override(Calls())
    {
    }

    const std::vector<TouchedFile>& Touched() const { return m_touched; }
    // True once the chosen call was reached and failed.
    bool Failed() const { return m_failed; }

private:
    platform::FileCalls Calls()
    {
        const platform::FileCalls& system = platform::SystemFileCalls();
        platform::FileCalls calls = system;
        calls.open = [this, &system](const char* path, int flags, int mode) {
            const int fd = system.open(path, flags, mode);
            if (fd >= 0)
                m_names[fd] = std::filesystem::is_directory(path) ? "folder" : Recorded(path);
            return fd;
        };
        calls.fsync = [this, &system](int fd) {
            return Fails(FileCall::Flush, m_names[fd]) ? -1 : system.fsync(fd);
        };
        calls.rename = [this, &system](const char* from, const char* to) {
            return Fails(FileCall::Rename, std::filesystem::path(to).filename().string()) ? -1
                                                                                          : system.rename(from, to);
        };
        return calls;
    }

    // A file by its name; an atomic write's temporary as "NAME.tmp", without
    // the letters that make each one's name unique, so that runs compare.
    static std::string Recorded(const char* path)
    {
        std::string name = std::filesystem::path(path).filename().string();
        const size_t mark = name.rfind(".tmp.");
        if (mark != std::string::npos)
            name.resize(mark + 4);
        return name;
    }

    bool Fails(FileCall call, const std::string& name)
    {
        m_touched.push_back({call, name});
        if (call != m_failCall || ++m_seen != m_failOrdinal)
            return false;
        m_failed = true;
        errno = m_error;
        return true;
    }

    FileCall m_failCall = FileCall::Flush;
    int m_failOrdinal = 0;
    int m_error = EIO;
    int m_seen = 0;
    bool m_failed = false;
    std::map<int, std::string> m_names;
    std::vector<TouchedFile> m_touched;
    platform::FileCallsOverride m_override;
};

} // namespace zav::test
