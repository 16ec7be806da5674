/*
 * Reads and writes the manifest as plain lines: a fixed header, then a key and a value separated
 * by a tab. The title line has the key `title`; each other line has a hash of 16 hex digits as key
 * and a path as value. Save and Load must agree on this form.
 */
#include "Manifest.h"

#include "platform/Files.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace zav::newgame {

namespace {

constexpr std::string_view kHeader = "zav-new 1";

} // namespace

uint64_t ContentHash(std::span<const uint8_t> bytes)
{
    // An empty input returns this starting value. Changing the algorithm would make every recorded
    // file look edited by its author, and updates would stop refreshing it.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

std::optional<Manifest> Manifest::Load(const std::string& folder, std::string& error)
{
    const std::string path = platform::JoinPath(folder, kFileName);
    const auto bytes = platform::ReadFile(path);
    if (!bytes) {
        error = path + " is missing: the folder was not made by zav-new";
        return std::nullopt;
    }
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        error = path + " is not a zav-new record";
        return std::nullopt;
    }
    Manifest manifest;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        // Lines without a tab are skipped, not treated as errors.
        if (tab == std::string::npos)
            continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        uint64_t hash = 0;
        if (key == "title")
            manifest.title = value;
        else if (std::sscanf(key.c_str(), "%16" SCNx64, &hash) == 1 && !value.empty())
            manifest.written[value] = hash;
    }
    return manifest;
}

bool Manifest::Save(const std::string& folder) const
{
    std::string text = std::string(kHeader) + "\ntitle\t" + title + "\n";
    // Sixteen digits and the terminating null.
    char hex[17];
    for (const auto& [path, hash] : written) {
        std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
        text += std::string(hex) + "\t" + path + "\n";
    }
    return platform::AtomicWrite(platform::JoinPath(folder, kFileName), text.data(), text.size()).ok;
}

} // namespace zav::newgame
