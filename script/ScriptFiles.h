// Where the script loader finds script bytes: loose files below the game
// folder and entries of the script archive SCR.AOS. Names are CP932.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zav::platform {
class GameFiles;
}

namespace zav::script {

class IScriptFiles {
public:
    virtual ~IScriptFiles() = default;
    // The loose file at `relative` ("txt\\START.TXT"), or nullopt.
    virtual std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) = 0;
    // The entry `entryName` ("START.SCR") of the script archive, or nullopt.
    virtual std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view entryName) = 0;
    // After ReadScriptEntry found nothing: true when the script archive is
    // there but damaged (an index that cannot be read, or an entry of that
    // name that lies past the end of a truncated file). Sources without an
    // archive have none damaged.
    virtual bool ScriptArchiveDamaged(std::string_view /*entryName*/) { return false; }
};

// The game's own files.
class GameScriptFiles final : public IScriptFiles {
public:
    explicit GameScriptFiles(platform::GameFiles& files) : m_files(files) {}

    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override;
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view entryName) override;
    bool ScriptArchiveDamaged(std::string_view entryName) override;

private:
    platform::GameFiles& m_files;
};

} // namespace zav::script
