// Script files held in memory, for the loader and interpreter tests, the
// interpreter benchmark and its fuzz target.
#pragma once

#include "script/ScriptSource.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav::test {

inline std::vector<uint8_t> BytesOf(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Loose files by relative path and archive entries by name, as given.
class MemoryScriptFiles final : public script::IScriptFiles {
public:
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override
    {
        requests.emplace_back(relative);
        const auto it = loose.find(std::string(relative));
        return it == loose.end() ? std::nullopt : std::optional(BytesOf(it->second));
    }
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view entryName) override
    {
        requests.emplace_back(entryName);
        const auto it = archive.find(std::string(entryName));
        return it == archive.end() ? std::nullopt : std::optional(BytesOf(it->second));
    }

    std::map<std::string, std::string> loose;
    std::map<std::string, std::string> archive;
    std::vector<std::string> requests;
};

} // namespace zav::test
