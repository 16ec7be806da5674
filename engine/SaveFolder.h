// Where a game's saves go, decided once at start-up before the instance
// lock (which is scoped to it) is taken.
#pragma once

#include "engine/EngineOptions.h"

#include <string>

namespace zav {

// The folder given in the options; else "save" in the game folder when it
// can be written there; else the user's data folder, keyed by the game
// folder's full path so that two games in folders of the same name keep
// their saves apart ($XDG_DATA_HOME/zav/<name>-<hash>/save).
std::string SaveFolderFor(const EngineOptions& options);

} // namespace zav
