// `zav-scr check GAME_DIR [SCRIPT...] | FILE.txt [-v]`: the static check of
// a game's scripts (every script of the game when none is named), or of one
// source file with the scripts beside it. Prints one
// "file:line:column: error|warning: message" line (UTF-8) per finding; the
// exit status is 1 when there was an error, 2 for a usage error.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace zav::tools {

// `args` are the words after "check".
int RunCheck(int argc, char** argv);

// Checks the source file `path` with the scripts beside it (all UTF-8 when
// `utf8Sources`), printing the findings to `out`; the number of errors.
size_t CheckSourceFile(const std::string& path, bool utf8Sources, bool verbose, FILE* out);

} // namespace zav::tools
