// How the program was started: the game folder and the settings that the
// runner and the tests give in place of a command line.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace zav {

// The start-up steps that can fail, each with its own message.
enum class StartupStep {
    WindowObject,
    DisplayObject,
    DisplayInit,
    KeyManager,
    KeyManagerInit,
    CharaIdCheck,
    DrawRect,
    ZavBase,
    ScreenBuffer,
};

struct EngineOptions {
    // The game folder: archives, loose folders, and by default the saves.
    std::string gameDir;
    // Where saves go; empty: chosen at start-up (see SaveFolderFor). The
    // single-instance lock is scoped to this folder.
    std::string saveDir;
    // Seed of the engine's random generator.
    uint32_t seed = 1;
    // Skip the brand-logo screen.
    bool noLogo = false;
    // Where to write the player's inputs as a zav-run scenario; empty: not
    // recorded.
    std::string recordPath;
    // Steps a test makes fail, to check each failure path.
    std::set<StartupStep> failSteps;
};

} // namespace zav
