/*
 * Scans the arguments from left to right and answers the first request found, so "--version
 * --help" prints only the version.
 */
#include "engine/ProgramInfo.h"

#include <cstdio>

namespace zav {

std::optional<int> AnswerInfoRequest(int argc, char** argv, std::string_view program, std::string_view help)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            std::fwrite(help.data(), 1, help.size(), stdout);
            return 0;
        }
        if (arg == "--version") {
            // String views need not end in a null character, so each is printed with its explicit
            // length.
            std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                        static_cast<int>(kEngineVersion.size()), kEngineVersion.data());
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace zav
