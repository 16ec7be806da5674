// File access for the engine: whole-file reads, case-insensitive lookup of
// loose game files, atomic writes of persistent files, and folder helpers.
// Paths handed in may use "\\", the folder separator game scripts write;
// it is mapped to "/". Names are UTF-8 on the file system; callers holding CP932
// names convert them with NativePath.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {

// A CP932 relative path with "\\" separators, as game scripts write them,
// turned into a UTF-8 path with "/".
std::string NativePath(std::string_view cp932Path);

// Joins two path parts with one "/".
std::string JoinPath(std::string_view base, std::string_view name);

// Finds `relative` (UTF-8, "/" or "\\" separated) below `base`, matching each
// component case-insensitively when there is no exact match. Returns the
// real path, or nullopt when nothing matches.
std::optional<std::string> FindFileCaseInsensitive(std::string_view base, std::string_view relative);

bool FileExists(const std::string& path);
// True when anything has the name: a file, a folder, or a link, even one
// that points nowhere.
bool EntryExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder (and missing parents); true when it exists afterwards.
bool CreateDirectories(const std::string& path);
std::optional<uint64_t> FileSize(const std::string& path);

// Whether a link at the name is followed to the file it points to, or
// refused, for files the engine made itself and never makes as links.
enum class Links { Follow, Refuse };

// Opens a regular file for reading: its descriptor, or -1 for a missing
// file and for anything else (a FIFO or a device never blocks the open).
int OpenRegularFile(const std::string& path, Links links = Links::Follow);

// Reads a whole regular file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, Links links = Links::Follow);

// Result of a write, with the step that failed for the message.
struct WriteResult {
    bool ok = false;
    std::string error; // empty on success
};

// Writes `bytes` to `path` so that no failure leaves it cut short: a
// temporary file beside it is written, flushed to disk, renamed over the
// target, and the folder is flushed. Every step's result is checked. A
// failure before the rename keeps the old file; when only the folder's
// flush fails, the new file is in place but might not outlast a power loss,
// and the write is reported failed. The temporary, "NAME.tmp.XXXXXX", gets a
// name of its own and is created afresh, so that neither a file left there
// nor a link planted there is ever written through. When `path` itself is a
// link, the rename replaces the link.
[[nodiscard]] WriteResult AtomicWrite(const std::string& path, const void* bytes, size_t size);

// Removes the temporaries that atomic writes of `path` left behind when
// they were cut short (a crash, a kill), and links planted under their
// names. Call it only while no other writer of `path` can be at work.
void RemoveLeftoverTemporaries(const std::string& path);

// Creates `path` and writes `bytes` to it, flushed to disk before returning;
// on failure the partial file is removed. Fails when anything has the name
// already: a file left there is not written over and a link there is not
// followed. Not atomic: it is for staging files that a later rename commits,
// and a crash can leave one partly written.
[[nodiscard]] WriteResult WriteFlushed(const std::string& path, const void* bytes, size_t size);

// Removes a file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);
// The file's last-write time in nanoseconds since the epoch.
std::optional<int64_t> ModificationTimeNs(const std::string& path);

// Renames `from` to `to`, replacing `to`, and flushes the folder.
[[nodiscard]] WriteResult MoveFile(const std::string& from, const std::string& to);
// Renames `from` to `to`, replacing `to`, without flushing the folder, for a
// caller that commits several renames and then flushes once.
[[nodiscard]] WriteResult RenameFile(const std::string& from, const std::string& to);
// Flushes the folder itself, so that the renames and removals made in it
// survive a crash or a power loss. A file system that cannot flush folders
// at all counts as flushed.
[[nodiscard]] WriteResult SyncFolder(const std::string& folder);

// Writes a new file; fails when anything has the name already (never
// overwrites, never follows a link).
[[nodiscard]] WriteResult WriteNewFile(const std::string& path, const void* bytes, size_t size);

// The folder that holds the running executable.
std::string ExecutableFolder();

// The folder for runtime files of this user ($XDG_RUNTIME_DIR, else
// $TMPDIR, else /tmp).
std::string RuntimeFolder();

// A name for a folder that tells folders of the same name apart: its last
// component and a short hash of its full canonical path ("game-1a2b3c4d").
std::string FolderKey(const std::string& path);

// The last component of the folder's full path ("game" for "./game/", the
// folder's own name for "."); what stays when a folder is moved elsewhere.
std::string FolderName(const std::string& path);

} // namespace zav::platform

namespace zav::platform {

// True when files can be created in the folder.
bool CanWriteIn(const std::string& folder);

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share).
std::string DataHomeFolder();

} // namespace zav::platform
