/*
 * Serves script bytes by forwarding to the game's file access, and, once a read has found nothing,
 * tells a damaged script archive from an absent one.
 */
#include "script/ScriptFiles.h"

#include "platform/Files.h"
#include "platform/GameFiles.h"

namespace zav::script {

std::optional<std::vector<uint8_t>> GameScriptFiles::ReadLoose(std::string_view relative)
{
    return m_files.ReadLoose(relative);
}

std::optional<std::vector<uint8_t>> GameScriptFiles::ReadScriptEntry(std::string_view entryName)
{
    return m_files.ReadEntry(platform::ArchiveId::Scr, entryName);
}

} // namespace zav::script

namespace zav::script {

bool GameScriptFiles::ScriptArchiveDamaged(std::string_view entryName)
{
    platform::CArc& archive = m_files.Archive(platform::ArchiveId::Scr);
    // A failed archive counts as damaged only if its file exists; otherwise it is merely absent.
    if (archive.State() == platform::ArcState::Failed)
        return platform::FileExists(
            platform::JoinPath(m_files.GameFolder(), platform::ArchiveFileName(platform::ArchiveId::Scr)));
    return archive.Find(entryName) >= 0;
}

} // namespace zav::script
