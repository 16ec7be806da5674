// zav [GAME_DIR]: plays the game in GAME_DIR (default: the executable's folder).
#include "engine/AppBase.h"
#include "engine/ProgramInfo.h"
#include "platform/Files.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>

namespace {

constexpr std::string_view kHelp =
    "usage: zav [GAME_DIR]\n"
    "\n"
    "Plays the visual novel in GAME_DIR (default: the folder of this program).\n"
    "Saves go to GAME_DIR/save when it is writable, else under\n"
    "$XDG_DATA_HOME/zav/.\n"
    "\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  --version      the engine's version\n"
    "\n"
    "Playing: left click or Enter advances the text, right click hides the\n"
    "message window (or closes the backlog), the wheel up opens the backlog,\n"
    "Ctrl held skips read text. docs/script-reference.md lists every control.\n"
    "\n"
    "Example:\n"
    "  zav build/release/demo-game\n";

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav", kHelp))
        return *answered;
    zav::EngineOptions options;
    options.gameDir = argc > 1 ? argv[1] : zav::platform::ExecutableFolder();
    if (!zav::platform::DirectoryExists(options.gameDir)) {
        std::fprintf(stderr, "zav: game folder '%s' does not exist\n", options.gameDir.c_str());
        return 1;
    }
    auto backend = std::make_unique<zav::platform::SdlBackend>(zav::kMenuBarHeight);
    if (!backend->Initialised()) {
        std::fprintf(stderr, "zav: no display available\n");
        return 1;
    }
    zav::platform::Platform platform(std::move(backend));
    return zav::RunProgram(platform, options);
}
