// zav-new: writes the source folder of a new game that plays at once, with a
// title page, a short scene and every menu screen's pictures and sounds.
//
//   zav-new DIR [--title TEXT]
//   zav-new --update DIR
#include "GameFolder.h"

#include "base/Cp932.h"
#include "engine/ProgramInfo.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kHelp =
    "usage: zav-new DIR [--title TEXT]\n"
    "       zav-new --update DIR\n"
    "\n"
    "Writes the source folder of a new game into DIR (missing or empty): its\n"
    "scripts, pictures, sounds, ending titles, a build file (build.cmake) and a\n"
    "README.md saying what each file is. The game plays at once: a title page,\n"
    "one short scene, and the save, load, confirmation, configuration, gallery,\n"
    "music room, ending list, logo and status screens.\n"
    "--update adds what DIR lacks and refreshes the files zav-new wrote there\n"
    "that were not changed since; a file you changed is kept.\n"
    "\n"
    "Options:\n"
    "  --title TEXT  the game's title (UTF-8), on the title page and the logo;\n"
    "                by default the folder's name\n"
    "  -h, --help    this text\n"
    "  --version     the engine's version\n"
    "\n"
    "Example:\n"
    "  zav-new mygame --title \"夏の灯り\" && cmake -P mygame/build.cmake && zav mygame/game\n";

int Usage()
{
    std::fprintf(stderr, "usage: zav-new DIR [--title TEXT]\n       zav-new --update DIR\n");
    return 2;
}

// The title must fit the engine's title command: one line of Shift-JIS text
// without quotes.
bool CheckTitle(const std::string& title)
{
    std::string cp932;
    if (title.empty() || title.find_first_of("\"\r\n\t") != std::string::npos ||
        !zav::cp932::TryFromUtf8(title, cp932) || cp932.size() > 64) {
        std::fprintf(stderr,
                     "zav-new: the title must be one line of up to 64 bytes of Japanese or ASCII text "
                     "without quotes\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-new", kHelp))
        return *answered;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--update")
        return zav::newgame::UpdateGame(args[1]);
    if (args.empty() || args[0].starts_with("-"))
        return Usage();
    std::string title = zav::platform::FolderName(args[0]);
    if (args.size() == 3 && args[1] == "--title")
        title = args[2];
    else if (args.size() != 1)
        return Usage();
    if (!CheckTitle(title))
        return 1;
    return zav::newgame::CreateGame(args[0], title);
}
