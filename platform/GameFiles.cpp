/*
 * Resolves a script's file name to a loose file on disk or, failing that, to an archive entry.
 * Open comes first, since it sets the folder that loose lookups search and the paths that archives
 * are reopened from. Find and Read then try the loose file and fall back to the archive under the
 * bare name. Archive lookups pass through Ready, which may reopen a file and so change state,
 * while loose lookups change nothing.
 */
#include "platform/GameFiles.h"

#include "base/Cp932.h"
#include "platform/Files.h"

namespace zav::platform {

std::string_view ArchiveFileName(ArchiveId id)
{
    // Indexed by the enum's value, so the order must match ArchiveId.
    static constexpr std::string_view kNames[kArchiveCount] = {"GRP.AOS", "SCR.AOS", "CV.AOS", "BGM.AOS", "SE.AOS"};
    return kNames[static_cast<size_t>(id)];
}

std::string_view BareFileName(std::string_view cp932Path)
{
    size_t start = 0;
    // Steps by whole characters, so a trail byte 0x5C is never tested as a separator. For
    // "grp\bg01.bmp" start ends at 4; a path ending in a separator gives an empty name.
    for (size_t i = 0; i < cp932Path.size(); i += cp932::CharLength(cp932Path, i))
        if (cp932Path[i] == '\\' || cp932Path[i] == '/')
            start = i + 1;
    return cp932Path.substr(start);
}

void GameFiles::Open(std::string gameFolder)
{
    m_gameFolder = std::move(gameFolder);
    for (size_t i = 0; i < kArchiveCount; ++i) {
        const auto id = static_cast<ArchiveId>(i);
        CArc& arc = Archive(id);
        arc.Open(JoinPath(m_gameFolder, ArchiveFileName(id)));
        if (id == ArchiveId::Cv)
            arc.Close();
    }
}

std::optional<std::string> GameFiles::FindLoose(std::string_view relative) const
{
    if (m_gameFolder.empty())
        return std::nullopt;
    auto path = FindFileCaseInsensitive(m_gameFolder, NativePath(relative));
    if (!path || !FileExists(*path))
        return std::nullopt;
    return path;
}

std::optional<std::vector<uint8_t>> GameFiles::ReadLoose(std::string_view relative) const
{
    const auto path = FindLoose(relative);
    if (!path)
        return std::nullopt;
    return ReadFile(*path);
}

CArc& GameFiles::Ready(ArchiveId id)
{
    CArc& arc = Archive(id);
    // An empty path means there is no file to reopen.
    if (arc.State() == ArcState::Closed && !arc.Path().empty())
        arc.Reopen();
    return arc;
}

std::optional<FileRegion> GameFiles::FindEntry(ArchiveId id, std::string_view entryName)
{
    return Ready(id).SeekEntry(entryName);
}

std::optional<std::vector<uint8_t>> GameFiles::ReadEntry(ArchiveId id, std::string_view entryName)
{
    CArc& arc = Ready(id);
    const int32_t hit = arc.Find(entryName);
    if (hit < 0)
        return std::nullopt;
    const ArcEntry entry = *arc.Entry(static_cast<uint32_t>(hit));
    // Checked before the buffer is allocated, so a damaged index cannot demand more memory than
    // the file could fill.
    if (!arc.EntryInsideFile(entry))
        return std::nullopt;
    // CArc reads nothing for an empty entry; an empty file is still a file.
    if (entry.size == 0)
        return std::vector<uint8_t>();
    std::vector<uint8_t> bytes(entry.size);
    if (arc.ReadEntry(entryName, bytes) != static_cast<int64_t>(bytes.size()))
        return std::nullopt;
    return bytes;
}

std::optional<FileRegion> GameFiles::Find(ArchiveId id, std::string_view relative)
{
    const std::string one[] = {std::string(relative)};
    std::optional<FoundFile> found = FindFirst(id, one);
    if (!found)
        return std::nullopt;
    return std::move(found->region);
}

std::optional<GameFiles::FoundFile> GameFiles::FindFirst(ArchiveId id, std::span<const std::string> relatives)
{
    for (size_t i = 0; i < relatives.size(); ++i) {
        const auto path = FindLoose(relatives[i]);
        if (!path)
            continue;
        if (auto file = SharedFile::Open(*path)) {
            // Read before the call below, whose arguments may be evaluated in any order, with file
            // already moved from.
            const uint64_t size = file->Size();
            return FoundFile{i, FileRegion(std::move(file), 0, size)};
        }
    }
    // A separate pass, reached only when no name gave a loose file that opens.
    for (size_t i = 0; i < relatives.size(); ++i) {
        if (auto region = FindEntry(id, BareFileName(relatives[i])))
            return FoundFile{i, std::move(*region)};
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> GameFiles::Read(ArchiveId id, std::string_view relative)
{
    // A loose file that exists but cannot be read also falls through to the archive.
    if (auto bytes = ReadLoose(relative))
        return bytes;
    return ReadEntry(id, BareFileName(relative));
}

} // namespace zav::platform
