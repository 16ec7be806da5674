// zav [--record FILE.scn] [GAME_DIR]: plays the game in GAME_DIR (default:
// the executable's folder), writing what the player does as a zav-run
// scenario when asked.
#include "engine/AppBase.h"
#include "engine/ProgramInfo.h"
#include "platform/Files.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Printed through AnswerInfoRequest. An option added to the loop in main has to be added to this
// text by hand.
constexpr std::string_view kHelp =
    "usage: zav [--record FILE.scn] [GAME_DIR]\n"
    "\n"
    "Plays the visual novel in GAME_DIR (default: the folder of this program).\n"
    "Saves go to GAME_DIR/save when it is writable, else under\n"
    "$XDG_DATA_HOME/zav/.\n"
    "\n"
    "Options:\n"
    "  --record FILE  write what the player does (clicks, keys, wheel) as a\n"
    "                 zav-run scenario that replays the same route headless\n"
    "                 (docs/zav-run.md)\n"
    "  -h, --help     this text\n"
    "  --version      the engine's version\n"
    "\n"
    "Playing: left click or Enter advances the text, right click hides the\n"
    "message window (or closes the backlog), the wheel up opens the backlog,\n"
    "Ctrl held skips read text, A turns auto mode on and off, F5 reading the\n"
    "text aloud (speech-dispatcher), F11 or Alt with Enter switches full\n"
    "screen, Print Screen saves the picture as a PNG in the pictures folder.\n"
    "A game controller plays too: A advances, B hides the window, Start opens\n"
    "the configuration. docs/script-reference.md lists every control.\n"
    "\n"
    "Examples:\n"
    "  zav build/release/demo-game\n"
    "  zav --record route.scn build/release/demo-game\n";

} // namespace

// Exit status 2 means a bad command line and 1 a missing game folder or display; otherwise the
// status comes from AnswerInfoRequest or RunProgram.
int main(int argc, char** argv)
{
    // Has to come before the loop below, which knows only --record and would reject -h or
    // --version as unknown options.
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav", kHelp))
        return *answered;
    zav::EngineOptions options;
    std::string gameDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--record") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zav: --record needs a file name\n");
                return 2;
            }
            // Stepping i past the file name keeps the loop from taking it as the game folder: with
            // "--record route.scn demo", i goes from 1 to 2 here and the next pass reads "demo".
            // The name is taken as it stands, even if it starts with a dash.
            options.recordPath = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "zav: unknown option %s\n", argv[i]);
            return 2;
        } else if (gameDir.empty()) {
            // An empty argument leaves gameDir empty, so it counts as no folder and a later
            // argument can still set it.
            gameDir = arg;
        } else {
            std::fprintf(stderr, "zav: more than one game folder\n");
            return 2;
        }
    }
    options.gameDir = gameDir.empty() ? zav::platform::ExecutableFolder() : gameDir;
    // Tested before the backend is created, so a mistyped path is reported even without a display.
    if (!zav::platform::DirectoryExists(options.gameDir)) {
        std::fprintf(stderr, "zav: game folder '%s' does not exist\n", options.gameDir.c_str());
        return 1;
    }
    auto backend = std::make_unique<zav::platform::SdlBackend>(zav::kMenuBarHeight);
    // Asked before the move below, which leaves this pointer null.
    if (!backend->Initialised()) {
        std::fprintf(stderr, "zav: no display available\n");
        return 1;
    }
    zav::platform::Platform platform(std::move(backend));
    platform.SetSpeech(zav::platform::OpenSystemSpeech());
    return zav::RunProgram(platform, options);
}
