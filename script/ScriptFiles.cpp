/*
 * Finds a script's bytes by trying a loose text, a loose compressed file and the script archive in
 * turn, and brings what it finds to CP932 text no longer than the caller's limit. The lookup works
 * through the file interface alone; the class at the end implements that interface on the game's
 * own files.
 */
#include "script/ScriptFiles.h"

#include "base/Huffman.h"
#include "platform/Files.h"
#include "platform/GameFiles.h"

#include <string>

namespace zav::script {

namespace {

std::optional<std::vector<uint8_t>> Decode(const std::vector<uint8_t>& compressed, size_t textMax)
{
    huffman::DecodedBytes decoded = huffman::DecodeToVector(compressed, textMax);
    const auto status = decoded.result.status;
    // DestinationFull means the text is longer than textMax; the bytes decoded so far are kept,
    // the same cut a loose text gets.
    if (status != huffman::DecodeStatus::Ok && status != huffman::DecodeStatus::DestinationFull)
        return std::nullopt;
    return std::move(decoded.bytes);
}

} // namespace

ScriptText ReadScriptText(IScriptFiles& files, std::string_view name, size_t textMax)
{
    const std::string base(name);
    if (auto text = files.ReadLoose("txt\\" + base + ".TXT")) {
        ScriptText found{ScriptOrigin::TextFile, std::nullopt};
        if (cp932::StartsWithUtf8Mark(*text)) {
            const std::string_view utf8(reinterpret_cast<const char*>(text->data()) + cp932::kUtf8Mark.size(),
                                        text->size() - cp932::kUtf8Mark.size());
            const std::string converted = cp932::FromUtf8Source(utf8, found.unconvertible);
            text->assign(converted.begin(), converted.end());
            found.utf8Marked = true;
        }
        // The limit counts CP932 bytes, so the cut has to follow the conversion.
        if (text->size() > textMax)
            text->resize(textMax);
        found.bytes = std::move(text);
        return found;
    }
    if (auto compressed = files.ReadLoose("SCR\\" + base + ".scr"))
        return {ScriptOrigin::CompressedFile, Decode(*compressed, textMax)};
    const std::string entry = base + ".SCR";
    if (auto compressed = files.ReadScriptEntry(entry))
        return {ScriptOrigin::Archive, Decode(*compressed, textMax)};
    // With Archive as origin and no bytes, Damaged() is true; the plain return below keeps
    // Fallback, which means found nowhere.
    if (files.ScriptArchiveDamaged(entry))
        return {ScriptOrigin::Archive, std::nullopt};
    return {};
}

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
    // Failed alone does not settle it: the archive counts as damaged only if its file is there.
    if (archive.State() == platform::ArcState::Failed)
        return platform::FileExists(
            platform::JoinPath(m_files.GameFolder(), platform::ArchiveFileName(platform::ArchiveId::Scr)));
    // The read gave nothing although the index lists the name, so the entry itself is bad.
    return archive.Find(entryName) >= 0;
}

} // namespace zav::script
