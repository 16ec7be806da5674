// Builds an archive for a test from named byte blocks: the archive writer
// packs files, so each entry is first written to a staging folder.
#pragma once

#include "platform/ArcWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zav::test {

using ArchiveEntries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Writes `entries` in order into the archive at `archive`, staged in the
// existing folder `staging`.
inline void WriteStagedArchive(const std::filesystem::path& staging, const std::filesystem::path& archive,
                               const ArchiveEntries& entries)
{
    std::vector<platform::ArcSource> sources;
    for (const auto& [name, bytes] : entries) {
        const std::string path = (staging / name).string();
        ASSERT_TRUE(platform::AtomicWrite(path, bytes.data(), bytes.size()).ok);
        sources.push_back({name, path});
    }
    ASSERT_TRUE(platform::WriteArchive(archive.string(), sources).ok);
}

} // namespace zav::test
