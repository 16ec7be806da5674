// Where every game file is read from: a loose file in the game folder when
// there is one, else the entry of the same bare name in one of the five
// archives. Loose files win everywhere, so a game can be patched or developed
// by dropping files into its folders.
//
// Names and relative paths are CP932 bytes as scripts form them, with "\\"
// or "/" between folders; loose files are matched case-insensitively, folder
// by folder, and a path never leads out of the game folder. Archive entries
// are looked up by the bare file name only (the folder part never takes part).
// Used from the main thread; the regions handed out may be read from any.
#pragma once

#include "platform/Arc.h"
#include "platform/FileRegion.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav::platform {

// The five archives, in the order start-up opens them.
enum class ArchiveId : uint8_t {
    Grp, // pictures
    Scr, // compressed scripts and gallery lists
    Cv,  // voices and their lip-sync companions
    Bgm, // music
    Se,  // sound effects and ambience
};
inline constexpr size_t kArchiveCount = 5;

// "GRP.AOS", "SCR.AOS", "CV.AOS", "BGM.AOS", "SE.AOS".
std::string_view ArchiveFileName(ArchiveId id);

// The bare file name of a CP932 path: what follows the last folder separator
// (a "\\" that is the second byte of a two-byte character is not one).
std::string_view BareFileName(std::string_view cp932Path);

class GameFiles {
public:
    // Opens the five archives of `gameFolder` (a native path) in the order
    // GRP, SCR, CV, BGM, SE. A missing or damaged archive is not an error:
    // its lookups answer "not found" and loose files still work. The voice
    // archive's file is closed again once its index is loaded; lookups in it
    // reopen it.
    void Open(std::string gameFolder);

    const std::string& GameFolder() const { return m_gameFolder; }
    CArc& Archive(ArchiveId id) { return m_archives[static_cast<size_t>(id)]; }
    const CArc& Archive(ArchiveId id) const { return m_archives[static_cast<size_t>(id)]; }

    // The loose file `relative` below the game folder: its real path, or
    // nullopt when there is none.
    std::optional<std::string> FindLoose(std::string_view relative) const;
    // The loose file's bytes; nullopt when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) const;

    // The archive entry `entryName` (a bare file name), for streaming;
    // nullopt when the archive has no such entry inside its file.
    std::optional<FileRegion> FindEntry(ArchiveId id, std::string_view entryName);
    // The entry's bytes (an entry of size 0 gives an empty vector); nullopt
    // when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> ReadEntry(ArchiveId id, std::string_view entryName);

    // Loose file first, then the archive entry named by the bare file name
    // of `relative`: "grp\\bg01.bmp" tries the file grp/bg01.bmp, then the
    // entry "bg01.bmp" of the given archive.
    std::optional<FileRegion> Find(ArchiveId id, std::string_view relative);
    std::optional<std::vector<uint8_t>> Read(ArchiveId id, std::string_view relative);

    // Find over alternative names ("se\\a.ogg", "se\\a.wav"): the first that
    // is a loose file, else the first whose bare name the archive holds, so a
    // loose file wins over every archived one whatever the order of the names.
    struct FoundFile {
        size_t index = 0; // into `relatives`
        FileRegion region;
    };
    std::optional<FoundFile> FindFirst(ArchiveId id, std::span<const std::string> relatives);

private:
    // The archive, reopened when it was closed after its index was read.
    CArc& Ready(ArchiveId id);

    std::string m_gameFolder;
    std::array<CArc, kArchiveCount> m_archives;
};

} // namespace zav::platform
