// `zav-scr check GAME_DIR [SCRIPT...]`: the static check of a game's
// scripts (every script of the game when none is named). Prints one
// "file:line: message" line (UTF-8) per problem; the exit status is 1 when
// there was one, 2 for a usage error.
#pragma once

namespace zav::tools {

// `args` are the words after "check".
int RunCheck(int argc, char** argv);

} // namespace zav::tools
