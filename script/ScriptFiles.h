// Where the script loader finds script bytes: loose files below the game
// folder and entries of the script archive SCR.AOS. Names are CP932.
#pragma once

#include "base/Cp932.h"

#include <cstddef>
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

// Where a script was found, in the order the places are tried.
enum class ScriptOrigin {
    TextFile,       // "txt\\NAME.TXT"
    CompressedFile, // "SCR\\NAME.scr"
    Archive,        // entry "NAME.SCR" of SCR.AOS
    Fallback,       // nowhere; the loader runs its fallback script (as for a missing label)
};

struct ScriptText {
    ScriptOrigin origin = ScriptOrigin::Fallback;
    // The script's text; nullopt when it is missing or, found at `origin`,
    // damaged.
    std::optional<std::vector<uint8_t>> bytes;
    // A loose text that opens with the UTF-8 mark was read as UTF-8 and
    // converted; `unconvertible` lists the characters CP932 has no form for.
    bool utf8Marked = false;
    std::vector<cp932::Unconvertible> unconvertible;

    bool Damaged() const { return origin != ScriptOrigin::Fallback && !bytes; }
};

// The script `name` (CP932) as the loader and the checker both read it: the
// first place that has the file decides (a loose text with the UTF-8 mark is
// converted to CP932), so a damaged compressed file hides
// the archive entry as any loose file does. A text is cut to `textMax`
// bytes; so is a compressed script whose stored length is larger: its first
// `textMax` bytes decode as they would from a shorter file, and only a
// stream that ends early is damaged.
ScriptText ReadScriptText(IScriptFiles& files, std::string_view name, size_t textMax);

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
