// The `lines` view of zav-scr: a script as the engine's loader indexes it,
// printed for its author.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace zav::tools {

struct ListingOptions {
    int32_t playMode = 0; // 2 keeps lines of text apart, as `mode(2)` does
};

// Indexes `text` (CP932 script text) and prints its numbered logical lines,
// global labels, local labels per section and macros to `out` as UTF-8;
// the loader's messages go to `messages`. Returns the number of messages.
int PrintListing(std::span<const uint8_t> text, const ListingOptions& options, std::FILE* out, std::FILE* messages);

} // namespace zav::tools
