// zav [GAME_DIR]: plays the game in GAME_DIR (default: the executable's folder).
#include "engine/AppBase.h"
#include "platform/Files.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>

int main(int argc, char** argv)
{
    zav::EngineOptions options;
    options.gameDir = argc > 1 ? argv[1] : zav::platform::ExecutableFolder();
    if (!zav::platform::DirectoryExists(options.gameDir)) {
        std::fprintf(stderr, "zav: game folder '%s' does not exist\n", options.gameDir.c_str());
        return 1;
    }
    auto backend = std::make_unique<zav::platform::SdlBackend>();
    if (!backend->Initialised()) {
        std::fprintf(stderr, "zav: no display available\n");
        return 1;
    }
    zav::platform::Platform platform(std::move(backend));
    return zav::RunProgram(platform, options);
}
