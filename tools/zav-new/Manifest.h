// The record zav-new keeps in a game's source folder (".zav-new"): the game's
// title and the content hash of every file it wrote, so that an update can
// tell a file the author changed from one it may refresh.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace zav::newgame {

// A 64-bit FNV-1a hash of `bytes`, enough to notice any edit.
uint64_t ContentHash(std::span<const uint8_t> bytes);

struct Manifest {
    std::string title;                       // UTF-8
    std::map<std::string, uint64_t> written; // folder-relative path -> hash of what zav-new wrote

    static constexpr const char* kFileName = ".zav-new";

    // The manifest of `folder`; nullopt with `error` set when it is missing
    // or not one.
    static std::optional<Manifest> Load(const std::string& folder, std::string& error);
    bool Save(const std::string& folder) const;
};

} // namespace zav::newgame
