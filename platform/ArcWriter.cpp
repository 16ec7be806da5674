/*
 * Packs loose files into one archive. The names are checked first, then every source is opened and
 * measured, so that header and index can be built whole in memory. These are written first,
 * followed by each file's bytes in the same order, into a temporary file that takes the target's
 * name at the end. Failures come back as text, and an early return leaves the cleanup to the
 * temporary's destructor.
 */
#include "platform/ArcWriter.h"

#include "platform/Arc.h"
#include "base/Cp932.h"
#include "platform/FileCalls.h"
#include "platform/FileRegion.h"
#include "platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <unordered_map>

namespace zav::platform {

namespace {

constexpr size_t kCopyChunk = 1 << 20;

// Stores the low byte first whatever the host's byte order: 353 (0x161) becomes 61 01 00 00.
void PutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        const std::ptrdiff_t n = ActiveFileCalls().write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return counts as failure too, since retrying it could loop forever; a short write
        // just goes on with the rest.
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

ArcWriteResult Failure(std::string error)
{
    return {false, std::move(error), 0};
}

// The temporary file, removed unless Commit renamed it over the target.
class TempOutput {
public:
    explicit TempOutput(const std::string& target) : m_target(target), m_path(target + ".XXXXXX")
    {
        // mkstemp fills in the X's inside m_path itself, so the later rename and removal use the
        // real name. Being beside the target, the file can be renamed without crossing file
        // systems.
        m_fd = ::mkstemp(m_path.data());
    }
    ~TempOutput()
    {
        if (m_fd >= 0)
            ActiveFileCalls().close(m_fd);
        if (!m_committed)
            (void)RemoveFile(m_path);
    }
    TempOutput(const TempOutput&) = delete;
    TempOutput& operator=(const TempOutput&) = delete;

    int Fd() const { return m_fd; }

    std::string Commit()
    {
        // mkstemp makes the file accessible to its owner alone, hence the wider mode. The flush
        // has to come before the rename, or a crash could leave the target's name on incomplete
        // data.
        if (::fchmod(m_fd, 0644) != 0 || ActiveFileCalls().fsync(m_fd) != 0)
            return std::string("cannot flush ") + m_path + ": " + std::strerror(errno);
        const int fd = m_fd;
        // Cleared before the close, so that the destructor does not close the same number again
        // when this close reports an error.
        m_fd = -1;
        if (ActiveFileCalls().close(fd) != 0)
            return std::string("cannot close ") + m_path + ": " + std::strerror(errno);
        if (!RenameFile(m_path, m_target).ok)
            return std::string("cannot rename to ") + m_target + ": " + std::strerror(errno);
        m_committed = true;
        // The archive is in place; a folder that will not flush only makes
        // the rename less certain to outlast a power loss.
        (void)SyncFolder(std::filesystem::path(m_target).parent_path().string());
        return {};
    }

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;
    bool m_committed = false;
};

// Copies exactly `size` bytes of `file` to `fd`.
std::string CopyFile(const SharedFile& file, uint64_t size, int fd, const std::string& path)
{
    std::vector<uint8_t> buffer(kCopyChunk);
    uint64_t done = 0;
    // The size is the one already written in the index: a file that has grown since is cut there,
    // and one that shrank is an error, because a short entry would shift those after it.
    while (done < size) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - done));
        const int64_t n = file.ReadAt(done, buffer.data(), want);
        if (n <= 0)
            return "cannot read " + path + (n == 0 ? ": it shrank while being packed" : "");
        if (!WriteAll(fd, buffer.data(), static_cast<size_t>(n)))
            return std::string("cannot write the archive: ") + std::strerror(errno);
        done += static_cast<uint64_t>(n);
    }
    return {};
}

} // namespace

std::string EntryNameProblem(std::string_view name)
{
    if (name.empty())
        return "an entry name is empty";
    const std::string shown = "\"" + cp932::ToUtf8(name) + "\"";
    if (name.size() > kArcMaxNameLength)
        return shown + " is " + std::to_string(name.size()) + " bytes in CP932; entry names hold at most 31";
    // Steps by whole characters because the second byte of a CP932 pair may equal a backslash:
    // 0x95 0x5C is one character, not a separator.
    for (size_t i = 0; i < name.size(); i += cp932::CharLength(name, i)) {
        if (name[i] == '\0')
            return shown + " holds a NUL byte";
        if (name[i] == '/' || name[i] == '\\')
            return shown + " holds a folder separator; entries are bare file names";
    }
    return {};
}

std::string EntryNamesProblem(const std::vector<std::string>& names)
{
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        if (auto problem = EntryNameProblem(names[i]); !problem.empty())
            return problem;
        // The map keeps the position of the first name under each folded key, so "a.OGG" after
        // "A.ogg" finds its key taken and the message can quote both spellings.
        const auto [it, fresh] = seen.emplace(ArcNameKey(names[i]), i);
        if (!fresh)
            return "\"" + cp932::ToUtf8(names[i]) + "\" repeats \"" + cp932::ToUtf8(names[it->second]) +
                   "\" (names are compared ignoring letter case)";
    }
    return {};
}

ArcWriteResult WriteArchive(const std::string& outPath, const std::vector<ArcSource>& sources)
{
    std::vector<std::string> names;
    for (const auto& source : sources)
        names.push_back(source.entryName);
    if (auto problem = EntryNamesProblem(names); !problem.empty())
        return Failure(problem);

    // Open every file first: their sizes fix the layout.
    std::vector<std::shared_ptr<const SharedFile>> files;
    // For two files of 10 and 5 bytes the index takes 80 bytes, the data base is 273 + 80 = 353,
    // the entry offsets are 0 and 10, and the archive is 368 bytes long.
    const uint64_t indexLength = uint64_t{sources.size()} * kArcEntrySize;
    const uint64_t dataBase = kArcHeaderSize + indexLength;
    uint64_t offset = 0;
    std::vector<uint8_t> head(static_cast<size_t>(dataBase), 0);
    for (size_t i = 0; i < sources.size(); ++i) {
        auto file = SharedFile::Open(sources[i].path);
        if (!file)
            return Failure("cannot open " + sources[i].path);
        // Offsets and sizes are 32-bit, and readers add the data base in 32
        // bits: the whole archive must stay below 4 GiB.
        if (dataBase + offset + file->Size() > std::numeric_limits<uint32_t>::max())
            return Failure("the archive would reach 4 GiB at " + sources[i].path);
        uint8_t* record = head.data() + kArcHeaderSize + i * kArcEntrySize;
        // The name check allows at most 31 bytes, so the zero-filled field keeps a NUL after the
        // name.
        std::memcpy(record, sources[i].entryName.data(), sources[i].entryName.size());
        PutU32(record + kArcNameField, static_cast<uint32_t>(offset));
        PutU32(record + kArcNameField + 4, static_cast<uint32_t>(file->Size()));
        offset += file->Size();
        // Kept open until copied, so the bytes come from the file that was measured even if its
        // path is replaced meanwhile.
        files.push_back(std::move(file));
    }
    PutU32(head.data() + 4, static_cast<uint32_t>(dataBase));
    PutU32(head.data() + 8, static_cast<uint32_t>(indexLength));

    TempOutput out(outPath);
    if (out.Fd() < 0)
        return Failure("cannot create a file beside " + outPath + ": " + std::strerror(errno));
    if (!WriteAll(out.Fd(), head.data(), head.size()))
        return Failure(std::string("cannot write the archive: ") + std::strerror(errno));
    for (size_t i = 0; i < files.size(); ++i)
        if (auto error = CopyFile(*files[i], files[i]->Size(), out.Fd(), sources[i].path); !error.empty())
            return Failure(error);
    if (auto error = out.Commit(); !error.empty())
        return Failure(error);
    return {true, {}, dataBase + offset};
}

} // namespace zav::platform
