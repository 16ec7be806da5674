// zav [GAME_DIR]: plays the game in GAME_DIR (default: the executable's folder).
#include "platform/Files.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const std::string gameDir = argc > 1 ? argv[1] : zav::platform::ExecutableFolder();
    if (!zav::platform::DirectoryExists(gameDir)) {
        std::fprintf(stderr, "zav: game folder '%s' does not exist\n", gameDir.c_str());
        return 1;
    }
    return 0;
}
