/*
 * Tries the candidate save folders in order and returns the first that fits.
 */
#include "engine/SaveFolder.h"

#include "platform/Files.h"

namespace zav {

std::string SaveFolderFor(const EngineOptions& options)
{
    if (!options.saveDir.empty())
        return options.saveDir;
    const std::string local = platform::JoinPath(options.gameDir, "save");
    // An existing "save" must itself be writable; a missing one needs a writable game folder.
    if (platform::DirectoryExists(local) ? platform::CanWriteIn(local) : platform::CanWriteIn(options.gameDir))
        return local;
    return platform::JoinPath(platform::DataHomeFolder(), "zav/" + platform::FolderKey(options.gameDir) + "/save");
}

} // namespace zav
