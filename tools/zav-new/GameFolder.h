// Writing a new game's source folder, and bringing one up to date without
// touching what its author changed.
#pragma once

#include <string>

namespace zav::newgame {

// Writes every file of a new game titled `title` (UTF-8) into `folder`,
// which must be missing or empty. Prints what it wrote; 0 on success, 1
// with a message on stderr otherwise.
int CreateGame(const std::string& folder, const std::string& title);

// Adds the files `folder` lacks and refreshes those zav-new wrote and the
// author left as they were; a file the author changed is kept. Prints what
// it did; 0 on success, 1 with a message otherwise.
int UpdateGame(const std::string& folder);

} // namespace zav::newgame
