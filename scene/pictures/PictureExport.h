// Exporting a picture for the player (the `bmp` command): what the
// picture shows first, as a 24-bit bitmap any viewer opens, into the "bmp" folder
// inside the save folder, never over an existing file.
#pragma once

#include "platform/GameFiles.h"
#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav::scene {

// True for a CP932 file name that names a file inside one folder: not
// empty, no folder separator, no drive, not "." or "..".
bool IsBareExportName(std::string_view cp932Name);

struct ExportablePicture {
    std::string name; // CP932, with its extension
    std::vector<uint8_t> bytes;
};

// The picture file as the loader looks it up, without the compressed form:
// name.abm, then name.bmp (a name with a period as it is); loose files in
// GRP first, then GRP.AOS. nullopt when there is none.
std::optional<ExportablePicture> FindExportablePicture(platform::GameFiles& files, std::string_view cp932Name);

// The name the export of `cp932Found` (a found picture file, with its
// extension) is written under: the same name ending in ".bmp".
std::string ExportName(std::string_view cp932Found);

// The picture file as a 24-bit bitmap file of what it shows first (alpha
// dropped): a strip's first frame, a part set's base with the frame of its
// first group over it; nullopt when the file does not decode.
std::optional<std::vector<uint8_t>> ExportBitmap(std::span<const uint8_t> file);

// Writes `bytes` to the file `cp932Name` in the save folder's "bmp" folder,
// made when missing. An existing file is left as it is and counts as done.
// Failures show their message through the warning box; true when the file
// exists afterwards.
bool ExportPicture(const std::string& saveFolder, std::string_view cp932Name, std::span<const uint8_t> bytes,
                   platform::IMessageSink& sink);

} // namespace zav::scene
