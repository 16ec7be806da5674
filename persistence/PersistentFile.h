// One file of the save folder that outlives a play: read whole, written
// atomically under the folder's write lock with its check record
// (FileCheck.h), and never written over while it holds data that could not
// be read. A damaged file is moved aside as "NAME.bad" before anything could
// replace it, and the player is told; the copies set aside before it move on
// to "NAME.bad.1", "NAME.bad.2" and so on, the oldest dropped beyond a few.
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zav::persistence {

// The messages of one file, shown in a plain OK box.
struct FileMessages {
    // Shown with the caption "エラー" when the file exists but cannot be read.
    const char* loadFailed;
    // Shown with the caption "確認" when a write fails.
    const char* saveFailed;
};

class PersistentFile {
public:
    PersistentFile(std::string folder, std::string name, FileMessages messages, platform::IMessageSink& sink);

    // Damaged: the check record does not match, or the file is larger than
    // any image of it; the bytes are what can be salvaged (the image without
    // its record, nothing of a file too large), and the file is to be set
    // aside.
    enum class ReadStatus { Missing, Read, Damaged, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        // The file's image, without its check record.
        std::vector<uint8_t> bytes;
    };
    // Reads the whole file. A file that exists but cannot be read shows the
    // load-failure message and blocks later writes, since they would replace
    // data nobody could read.
    ReadResult Read();
    // Moves a damaged file aside as "NAME.bad", the earlier copies one age
    // on, and tells the player. When it cannot be moved without writing
    // over a copy, later writes are blocked instead.
    void SetAside();
    // Writes the image and its check record atomically under the write
    // lock. On failure the save-failure message is shown and the result is
    // false; the old file stays as it was, unless only the last flush of the
    // folder failed (then the new file is in place but might not outlast a
    // power loss). An image the file already holds, as this object last
    // read or wrote it and untouched since, is not written again: a save
    // flushes only the files it changes.
    bool Write(std::span<const uint8_t> image);

    const std::string& Path() const { return m_path; }

private:
    bool MakeRoomForDamagedCopy() const;
    // Whether the file holds `bytes` as last read or written, unchanged
    // since (same size and modification time).
    bool Holds(std::span<const uint8_t> bytes) const;
    void Remember(std::vector<uint8_t> bytes);

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    FileMessages m_messages;
    platform::IMessageSink& m_sink;
    bool m_writesBlocked = false;
    // The file's bytes and modification time when last read whole or written.
    std::vector<uint8_t> m_known;
    std::optional<int64_t> m_knownTime;
};

// Damaged copies kept of one file, the newest as "NAME.bad".
inline constexpr int kKeptDamagedCopies = 5;

// The name of the damaged copy of `name` set aside `age` copies ago: 0 is
// "NAME.bad", then "NAME.bad.1" up to kKeptDamagedCopies - 1.
std::string DamagedCopyName(const std::string& name, int age);

// The lock file every writer of a save folder holds while it writes.
std::string WriteLockPath(const std::string& folder);

// Writes `image` to `path` atomically while holding the folder's write lock;
// false (and nothing replaced) on any failure.
[[nodiscard]] bool WriteLocked(const std::string& folder, const std::string& path, std::span<const uint8_t> image);

} // namespace zav::persistence
