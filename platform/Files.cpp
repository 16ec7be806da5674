#include "platform/Files.h"

#include "base/Cp932.h"
#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace zav::platform {

namespace {

std::string Slashes(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Finds one component inside `dir`: the exact name, else the first entry that
// equals it ignoring ASCII case (sorted, so the choice does not depend on the
// order the file system lists).
std::optional<std::string> FindComponent(const std::string& dir, const std::string& name)
{
    // An empty `dir` stands for the current folder, and the result then stays relative without a
    // leading slash.
    const std::string exact = dir.empty() ? name : dir + "/" + name;
    struct stat st{};
    if (::stat(exact.c_str(), &st) == 0)
        return exact;
    DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!handle)
        return std::nullopt;
    std::optional<std::string> best;
    while (dirent* entry = ::readdir(handle)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            // Keeps the smallest name by byte order: of DATA.BIN and Data.bin, the first wins, as
            // 'A' sorts before 'a'.
            if (!best || std::string(entry->d_name) < *best)
                best = entry->d_name;
        }
    }
    ::closedir(handle);
    if (!best)
        return std::nullopt;
    return dir.empty() ? *best : dir + "/" + *best;
}

bool WriteAll(int fd, const void* bytes, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        const std::ptrdiff_t n = ActiveFileCalls().write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Errno(const char* step)
{
    // Reads errno, so it must run before any cleanup call that could change it.
    return std::string(step) + ": " + std::strerror(errno);
}

// An atomic write's temporary is "NAME.tmp." and six letters or digits.
constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kSuffixLength = 6;
// Names tried before giving up, each taken by someone else already.
constexpr int kTemporaryAttempts = 100;

std::string UniqueSuffix()
{
    // Seeded once per process; a forked child that repeats its parent's
    // names only finds them taken and tries the next.
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
    static std::mutex guard;
    const std::lock_guard lock(guard);
    std::uniform_int_distribution<size_t> pick(0, kSuffixLetters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix)
        c = kSuffixLetters[pick(generator)];
    return suffix;
}

// True for the temporaries an atomic write of `name` makes, and for
// "NAME.tmp", the one fixed name that earlier writes used.
bool IsTemporaryOf(std::string_view entry, std::string_view name)
{
    if (!entry.starts_with(name))
        return false;
    entry.remove_prefix(name.size());
    if (entry == ".tmp")
        return true;
    if (!entry.starts_with(kTemporaryMark) || entry.size() != kTemporaryMark.size() + kSuffixLength)
        return false;
    entry.remove_prefix(kTemporaryMark.size());
    return entry.find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

// Creates `path` for writing. Exclusive creation never opens what already
// has the name, and never follows a link there to make a file elsewhere.
int CreateExclusive(const std::string& path)
{
    return ActiveFileCalls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

} // namespace

std::string NativePath(std::string_view cp932Path)
{
    // The conversion has to come first: in CP932 a backslash byte may be the second half of a
    // character, while in UTF-8 it is always a real backslash.
    return Slashes(cp932::ToUtf8(cp932Path));
}

std::string JoinPath(std::string_view base, std::string_view name)
{
    if (base.empty())
        return std::string(name);
    std::string out(base);
    if (out.back() != '/')
        out.push_back('/');
    out.append(name);
    return out;
}

std::optional<std::string> FindFileCaseInsensitive(std::string_view base, std::string_view relative)
{
    const std::string rel = Slashes(relative);
    std::string current(base);
    while (current.size() > 1 && current.back() == '/')
        current.pop_back();
    size_t pos = 0;
    // Each round takes the part up to the next slash. For "a//b" the parts are "a", "" and "b",
    // and the empty one is skipped. The result of one round is the folder searched in the next, so
    // every level may differ in letter case.
    while (pos <= rel.size()) {
        size_t next = rel.find('/', pos);
        if (next == std::string::npos)
            next = rel.size();
        const std::string part = rel.substr(pos, next - pos);
        pos = next + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt; // lookups never leave the base folder
        auto found = FindComponent(current, part);
        if (!found)
            return std::nullopt;
        current = *found;
    }
    return current;
}

bool FileExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EntryExists(const std::string& path)
{
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool DirectoryExists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path)
{
    // Each missing folder from the top down; one that appears meanwhile
    // (another process making it) is as good as made.
    for (size_t end = path.find('/', 1); !DirectoryExists(path); end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        if (!DirectoryExists(folder) && ActiveFileCalls().mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    return DirectoryExists(path);
}

std::optional<uint64_t> FileSize(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

int OpenRegularFile(const std::string& path, Links links)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer, forever.
    const FileCalls& calls = ActiveFileCalls();
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow, 0);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        calls.close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, Links links)
{
    const int fd = OpenRegularFile(path, links);
    if (fd < 0)
        return std::nullopt;
    const FileCalls& calls = ActiveFileCalls();
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    for (;;) {
        const std::ptrdiff_t n = calls.read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            calls.close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.insert(data.end(), buffer, buffer + n);
    }
    calls.close(fd);
    return data;
}

WriteResult SyncFolder(const std::string& folder)
{
    const FileCalls& calls = ActiveFileCalls();
    const int dirFd = calls.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0)
        return {false, Errno("open folder")};
    // A file system that cannot flush folders at all says so with EINVAL;
    // its renames last as well as it can make them, and reporting that as
    // a failure would fail every write made there.
    const bool synced = calls.fsync(dirFd) == 0 || errno == EINVAL;
    WriteResult r{synced, synced ? std::string() : Errno("fsync folder")};
    calls.close(dirFd);
    return r;
}

// Flushes the folder holding `path`, so a rename in it survives a crash.
static WriteResult SyncFolderOf(const std::string& path)
{
    return SyncFolder(std::filesystem::path(path).parent_path().string());
}

// Writes, flushes and closes `fd`, the new file at `path`; the file is
// removed again on any failure.
static WriteResult FillNewFile(int fd, const std::string& path, const void* bytes, size_t size)
{
    const FileCalls& calls = ActiveFileCalls();
    WriteResult r{true, {}};
    if (!WriteAll(fd, bytes, size))
        r = {false, Errno("write")};
    else if (calls.fsync(fd) != 0)
        r = {false, Errno("fsync")};
    if (calls.close(fd) != 0 && r.ok)
        r = {false, Errno("close")};
    if (!r.ok)
        calls.unlink(path.c_str());
    return r;
}

WriteResult WriteFlushed(const std::string& path, const void* bytes, size_t size)
{
    const int fd = CreateExclusive(path);
    if (fd < 0)
        return {false, Errno("open")};
    return FillNewFile(fd, path, bytes, size);
}

WriteResult AtomicWrite(const std::string& path, const void* bytes, size_t size)
{
    std::string temp;
    int fd = -1;
    // A name already taken (a leftover, or a link planted there) is passed
    // over for another.
    for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
        temp = std::string(path).append(kTemporaryMark).append(UniqueSuffix());
        fd = CreateExclusive(temp);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return {false, Errno("open")};
    if (WriteResult written = FillNewFile(fd, temp, bytes, size); !written.ok)
        return written;
    if (WriteResult renamed = RenameFile(temp, path); !renamed.ok) {
        (void)RemoveFile(temp);
        return renamed;
    }
    return SyncFolderOf(path);
}

void RemoveLeftoverTemporaries(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    const std::string name = target.filename().string();
    DIR* handle = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!handle)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(handle)) {
        if (IsTemporaryOf(entry->d_name, name))
            leftovers.push_back(JoinPath(folder, entry->d_name));
    }
    ::closedir(handle);
    // Unlinking removes a link itself, never what it points to.
    for (const std::string& leftover : leftovers)
        (void)RemoveFile(leftover);
}

bool RemoveFile(const std::string& path)
{
    return ActiveFileCalls().unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::optional<int64_t> ModificationTimeNs(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

WriteResult RenameFile(const std::string& from, const std::string& to)
{
    if (ActiveFileCalls().rename(from.c_str(), to.c_str()) != 0)
        return {false, Errno("rename")};
    return {true, {}};
}

WriteResult MoveFile(const std::string& from, const std::string& to)
{
    if (WriteResult renamed = RenameFile(from, to); !renamed.ok)
        return renamed;
    return SyncFolderOf(to);
}

WriteResult WriteNewFile(const std::string& path, const void* bytes, size_t size)
{
    const FileCalls& calls = ActiveFileCalls();
    const int fd = CreateExclusive(path);
    if (fd < 0)
        return {false, Errno("open")};
    const bool written = size > 0 && WriteAll(fd, bytes, size);
    WriteResult r{written, written ? std::string() : Errno("write")};
    if (calls.close(fd) != 0 && r.ok)
        r = {false, Errno("close")};
    if (!r.ok)
        calls.unlink(path.c_str());
    return r;
}

std::string ExecutableFolder()
{
    std::error_code ec;
    // The link /proc/self/exe is Linux's path to the running program; without it the current
    // folder serves instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    return exe.parent_path().string();
}

std::string RuntimeFolder()
{
    // Tried in this order; a variable that is unset, empty or does not name an existing folder is
    // passed over.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(variable);
        if (folder && *folder && DirectoryExists(folder))
            return folder;
    }
    return "/tmp";
}

std::string FolderKey(const std::string& path)
{
    std::error_code ec;
    // Makes the path absolute and resolves links in the part that exists, so different spellings
    // of one folder give the same key.
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec)
        full = path;
    // A path such as "/" has no last component, which is why a fixed word steps in below.
    std::string name = full.filename().string();
    if (name.empty())
        name = "game";
    // FNV-1a over the path's bytes: stable across runs and builds.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : full.string()) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char digits[9];
    // Folds the upper half into the lower, so all 64 bits count: 0x1234567800000001 gives
    // "12345679". Eight digits and the NUL fill the array exactly.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
    return name + "-" + digits;
}

std::string FolderName(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec)
        full = path;
    // "game/" names the folder by an empty last component.
    return (full.has_filename() ? full : full.parent_path()).filename().string();
}

} // namespace zav::platform

namespace zav::platform {

bool CanWriteIn(const std::string& folder)
{
    // Creating a file in a folder takes both write and search permission on it.
    return DirectoryExists(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string DataHomeFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        return dataHome;
    const char* home = std::getenv("HOME");
    // With HOME set to /home/user this gives /home/user/.local/share. The folder is not created or
    // checked here.
    return JoinPath(home && *home ? home : "/tmp", ".local/share");
}

} // namespace zav::platform
