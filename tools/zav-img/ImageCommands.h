// The commands of zav-img. Each returns the process exit code and reports
// to stdout (results) and stderr (notes and errors).
#pragma once

#include "graphics/PictureFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav::img {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The picture kinds by the names the command line takes (the numbers are
// accepted too).
struct PictureKindName {
    std::string_view name;
    int number;
    const char* description;
};
inline constexpr PictureKindName kPictureKindNames[] = {
    {"frames-raw", 1, "frame strip, first frame raw"},
    {"parts", 2, "part set"},
    {"frames", 3, "frame strip"},
    {"indexed8", 8, "palettized bitmap"},
    {"rgb24", 24, "true-colour bitmap"},
    {"alpha32", 32, "alpha image"},
    {"indexed-alpha", 248, "palettized alpha image"},
};

// A kind given by name or by number; nullopt for anything else.
std::optional<int> KindFromName(std::string_view text);

// Notes on what a conversion dropped or changed are printed only when set.
void SetVerbose(bool verbose);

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
