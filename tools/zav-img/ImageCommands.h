// The commands of zav-img. Each returns the process exit code and reports
// to stdout (results) and stderr (notes and errors).
#pragma once

#include "graphics/PictureFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace zav::img {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct ConvertOptions {
    std::optional<int> kind;
    int frames = 1;
    // Animation records for kinds 1 and 3; empty: one record of every frame.
    std::vector<AnimationRecord> groups;
};

int Convert(const std::string& input, const std::string& output, const ConvertOptions& options);
int Export(const std::string& input, const std::string& output, int frame);
int Info(const std::string& input);

// "0,1,2;3,4": records separated by ';', entries by ','; a record may start
// with "MODE:" to set the high byte of its first word. nullopt when malformed.
std::optional<std::vector<AnimationRecord>> ParseGroups(const std::string& text);

} // namespace zav::img
