/*
 * Looks up picture files by name, in the loose "grp" folder and in the Grp archive, and hands back
 * their bytes, with .cmp files expanded through the Huffman decoder. Two lookups exist side by
 * side: ReadPictureFile reports only success or failure, while FindPictureFile tries several
 * extensions and says why it failed.
 */
#include "graphics/PictureFiles.h"

#include "platform/Files.h"
#include "base/Huffman.h"

namespace zav {

namespace {

using platform::ArchiveId;

std::string LoosePath(std::string_view name)
{
    return "grp\\" + std::string(name);
}

// Setting bit 0x20 turns an upper-case letter into lower case, so ".CMP" and ".cmp" both match.
bool IsCmp(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const std::string_view ext = name.substr(name.size() - 4);
    return ext[0] == '.' && (ext[1] | 0x20) == 'c' && (ext[2] | 0x20) == 'm' &&
           (ext[3] | 0x20) == 'p';
}

// The name alone decides, not the content; nullopt can therefore only mean a failed expansion.
std::optional<std::vector<uint8_t>> ExpandIfCmp(std::string_view name, std::vector<uint8_t> bytes)
{
    if (!IsCmp(name))
        return bytes;
    return ExpandCmp(bytes);
}

} // namespace

std::optional<std::vector<uint8_t>> ExpandCmp(std::span<const uint8_t> cmp, size_t maxLength)
{
    auto decoded = huffman::DecodeToVector(cmp, maxLength);
    if (!decoded.result.Ok())
        return std::nullopt;
    return std::move(decoded.bytes);
}

// The search for the period covers the bare name only, so a period in a folder stays. For
// "dir.x\pic.bmp" the kept length is 13 - 7 + 3 = 9, giving "dir.x\pic" plus the new extension.
std::string ReplaceExtension(std::string_view name, std::string_view extension)
{
    const std::string_view bare = platform::BareFileName(name);
    const size_t dot = bare.rfind('.');
    const size_t keep = dot == std::string_view::npos ? name.size() : name.size() - bare.size() + dot;
    return std::string(name.substr(0, keep)) + std::string(extension);
}

std::optional<std::vector<uint8_t>> ReadPictureFileNoCmp(platform::GameFiles& files, std::string_view name)
{
    return files.Read(ArchiveId::Grp, LoosePath(name));
}

std::optional<std::vector<uint8_t>> ReadPictureFile(platform::GameFiles& files, std::string_view name)
{
    if (auto bytes = ReadPictureFileNoCmp(files, name))
        return bytes;
    auto cmp = files.ReadEntry(ArchiveId::Grp, ReplaceExtension(platform::BareFileName(name), ".cmp"));
    if (!cmp)
        return std::nullopt;
    return ExpandCmp(*cmp);
}

// The base name must come without its extension, since ".abm" is always appended.
std::optional<std::vector<uint8_t>> LoadAbm(platform::GameFiles& files, std::string_view baseName)
{
    return files.Read(ArchiveId::Grp, LoosePath(std::string(baseName) + ".abm"));
}

PictureFile FindPictureFile(platform::GameFiles& files, std::string_view name)
{
    std::vector<std::string> candidates;
    if (name.find('.') != std::string_view::npos) {
        candidates.emplace_back(name);
    } else {
        for (std::string_view ext : {".abm", ".bmp", ".cmp"})
            candidates.push_back(std::string(name) + std::string(ext));
    }
    PictureFile result;
    // Missing bytes here mean that the candidate exists but did not expand.
    auto found = [&](const std::string& candidate, std::optional<std::vector<uint8_t>> bytes) {
        result.candidate = candidate;
        if (!bytes) {
            result.status = PictureLookup::Damaged;
            return;
        }
        result.status = PictureLookup::Found;
        result.bytes = std::move(*bytes);
    };
    // All loose candidates are tried before any archive entry, so a loose x.bmp wins over an
    // archived x.abm. The first file that exists ends the search, even if it is unreadable or
    // damaged.
    for (const std::string& candidate : candidates) {
        const auto path = files.FindLoose(LoosePath(candidate));
        if (!path)
            continue;
        result.path = *path;
        auto bytes = platform::ReadFile(*path);
        if (!bytes) {
            result.status = PictureLookup::Unreadable;
            result.candidate = candidate;
            return result;
        }
        found(candidate, ExpandIfCmp(candidate, std::move(*bytes)));
        return result;
    }
    for (const std::string& candidate : candidates) {
        auto bytes = files.ReadEntry(ArchiveId::Grp, platform::BareFileName(candidate));
        if (!bytes)
            continue;
        found(candidate, ExpandIfCmp(candidate, std::move(*bytes)));
        return result;
    }
    return result;
}

} // namespace zav
