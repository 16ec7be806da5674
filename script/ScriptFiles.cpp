#include "script/ScriptFiles.h"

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
