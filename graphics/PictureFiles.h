// Finding picture files: the loose file in the game's "grp" folder first,
// then the entry of that name in GRP.AOS; a .cmp (a whole picture file
// Huffman-compressed) is expanded in memory. The bytes returned are handed
// to the decoders of graphics/PictureDecoder.h. Main thread only.
#pragma once

#include "platform/GameFiles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

// Largest expanded picture: the size of the engine's shared expansion buffer.
inline constexpr size_t kMaxExpandedPicture = 235931648;

// The picture file a .cmp holds; nullopt when its stream is damaged or would
// expand past `maxLength`.
std::optional<std::vector<uint8_t>> ExpandCmp(std::span<const uint8_t> cmp, size_t maxLength = kMaxExpandedPicture);

// `name` with its extension (after the last period of the bare name)
// replaced by `extension` (which starts with its period), or appended when
// it has none.
std::string ReplaceExtension(std::string_view name, std::string_view extension);

// The loose file grp\<name>, else the GRP.AOS entry <name>, else the GRP.AOS
// entry <name> with the extension ".cmp", expanded. nullopt when none exists
// or the read (or the expansion) fails. Used by the menu screens and the
// message-window cell pictures.
std::optional<std::vector<uint8_t>> ReadPictureFile(platform::GameFiles& files, std::string_view name);

// The first two steps of ReadPictureFile only (no .cmp).
std::optional<std::vector<uint8_t>> ReadPictureFileNoCmp(platform::GameFiles& files, std::string_view name);

// grp\<baseName>.abm, else the GRP.AOS entry <baseName>.abm.
std::optional<std::vector<uint8_t>> LoadAbm(platform::GameFiles& files, std::string_view baseName);

// The picture lookup of sprites and masks: a name without a period tries
// <name>.abm, <name>.bmp and <name>.cmp, one with a period is tried as it
// is; loose files in GRP first (in that order), then GRP.AOS entries (in
// that order). A .cmp is expanded.
enum class PictureLookup {
    Found,
    NotFound,   // no candidate anywhere
    Unreadable, // a loose file exists but could not be read (`path` says which)
    Damaged,    // a .cmp candidate whose stream is damaged
};
struct PictureFile {
    PictureLookup status = PictureLookup::NotFound;
    std::string candidate; // the name that was found
    std::string path;      // the loose file's path, when it came from one
    std::vector<uint8_t> bytes;
};
PictureFile FindPictureFile(platform::GameFiles& files, std::string_view name);

} // namespace zav
