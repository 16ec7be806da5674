// zav-img: the picture author's tool.
//   zav-img convert IN.png OUT.(abm|bmp|cmp|msk) [--kind K] [--frames N] [--groups LIST]
//       writes a picture in the engine's formats; --frames splits a vertical
//       strip into N frames (kinds 1 and 3), --groups gives its animation
//       records ("0,1,2;2:3,4": records by ';', an optional "MODE:" prefix)
//   zav-img export IN.(abm|bmp|cmp|msk) OUT.png [--frame N]
//       writes one frame of a strip (or one block of a part set) as PNG
//   zav-img info FILE
//       prints kind, size, frames and animation groups
#include "ImageCommands.h"

#include "engine/ProgramInfo.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zav::img;

// The usage lines must come first and end at the text's first blank line, because Usage prints
// only what stands before it. The kind names repeat kPictureKindNames, so a change there has to be
// made here too.
constexpr std::string_view kHelp =
    "usage: zav-img convert IN.png OUT.(abm|bmp|cmp|msk) [--kind K] [--frames N] [--groups LIST] [-v]\n"
    "       zav-img export IN.(abm|bmp|cmp|msk) OUT.png [--frame N]\n"
    "       zav-img info FILE\n"
    "\n"
    "Converts PNG pictures into the engine's picture files and back.\n"
    "\n"
    "Options:\n"
    "  --kind K       the kind to write, by name or number:\n"
    "                   rgb24 (24)          true colour, no alpha (.bmp default)\n"
    "                   alpha32 (32)        true colour with alpha (.abm, .cmp default)\n"
    "                   indexed8 (8)        256 colours (.bmp), or a wipe mask (.msk default)\n"
    "                   indexed-alpha (248) 256 colours with alpha\n"
    "                   frames (3)          an animation strip, every frame with alpha\n"
    "                   frames-raw (1)      an animation strip, the first frame without alpha\n"
    "  --frames N     split a vertical strip into N frames (frames, frames-raw)\n"
    "  --groups LIST  animation records: \"0,1,2;2:3,4\" (records by ';', frames by\n"
    "                 ',', an optional MODE: prefix)\n"
    "  --frame N      the frame (or part) export writes\n"
    "  -v, --verbose  say what a conversion dropped (alpha, colours)\n"
    "  -h, --help     this text\n"
    "  --version      the engine's version\n"
    "\n"
    "Examples:\n"
    "  zav-img convert art/bg_slope.png grp/bg_slope.bmp\n"
    "  zav-img convert art/koharu.png grp/koharu.abm\n"
    "  zav-img convert art/wave.png grp/wave.abm --kind frames --frames 4\n"
    "  zav-img info grp/koharu.abm\n";

// Prints the reason and then only the usage lines of kHelp: find gives the newline that ends the
// last of them, and the + 1 keeps it in the output. The precision of %.*s must be an int, hence
// the cast.
int Usage(const std::string& why)
{
    std::fprintf(stderr, "zav-img: %s\n", why.c_str());
    std::fprintf(stderr, "%.*s", static_cast<int>(kHelp.find("\n\n")) + 1, kHelp.data());
    return kExitUsage;
}

// Accepts the text only when from_chars uses all of it: "4" gives 4, while "4x", "+4" and an empty
// text are refused. A minus sign passes, and no range is checked here.
bool ParseInt(std::string_view text, int& value)
{
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && p == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before the argument count is checked, so a request answered here needs no command.
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-img", kHelp))
        return *answered;
    if (argc < 2)
        return Usage("no command given");
    const std::string_view command = argv[1];
    std::vector<std::string> files;
    ConvertOptions convert;
    int frame = 0;
    // Options and file names may be mixed in any order after the command, and a repeated option
    // keeps its last value. A branch that takes a value moves i past it, or the value would be
    // read again as a file name.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--kind") {
            // hasValue comes first because argv ends in a null pointer, which cannot become a
            // string_view. A missing value and an unknown kind share one message.
            const auto kind = hasValue ? KindFromName(argv[i + 1]) : std::nullopt;
            if (!kind)
                return Usage("--kind needs a kind name or number (see --help)");
            convert.kind = *kind;
            ++i;
        } else if (arg == "-v" || arg == "--verbose") {
            SetVerbose(true);
        } else if (arg == "--frames" || arg == "--frame") {
            int value = 0;
            if (!hasValue || !ParseInt(argv[i + 1], value))
                return Usage(std::string(arg) + " needs a number");
            if (arg == "--frames")
                convert.frames = value;
            else
                frame = value;
            ++i;
        } else if (arg == "--groups") {
            if (!hasValue)
                return Usage("--groups needs a list");
            auto groups = ParseGroups(argv[++i]);
            if (!groups)
                return Usage("--groups: expected numbers like 0,1,2;2:3,4");
            convert.groups = std::move(*groups);
        } else if (arg.starts_with("--")) {
            return Usage("unknown option " + std::string(arg));
        } else {
            files.emplace_back(arg);
        }
    }
    // The file count must match exactly, so a surplus name is refused rather than ignored. With
    // "convert art/wave.png grp/wave.abm --kind frames --frames 4", files holds the two paths,
    // convert.kind is 3 and convert.frames is 4.
    if (command == "convert" && files.size() == 2)
        return Convert(files[0], files[1], convert);
    if (command == "export" && files.size() == 2)
        return Export(files[0], files[1], frame);
    if (command == "info" && files.size() == 1)
        return Info(files[0]);
    return Usage("unknown command or wrong number of files");
}
