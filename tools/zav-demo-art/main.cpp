// zav-demo-art: draws the demo game's pictures as PNG files.
//
//   zav-demo-art OUT_DIR [NAME...]
//
// Writes every picture (or only the named ones) as OUT_DIR/NAME.png. The
// drawing is fixed: every run writes the same files.
#include "PngFile.h"
#include "Pictures.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: zav-demo-art OUT_DIR [NAME...]\npictures:");
    for (const auto& picture : zav::demoart::AllPictures())
        std::fprintf(stderr, " %.*s", static_cast<int>(picture.name.size()), picture.name.data());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zav::demoart;
    if (argc < 2 || argv[1][0] == '-')
        return Usage();
    const std::string outDir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& name : wanted) {
        bool known = false;
        for (const auto& picture : AllPictures())
            known = known || picture.name == name;
        if (!known) {
            std::fprintf(stderr, "zav-demo-art: no picture named \"%s\"\n", name.c_str());
            return Usage();
        }
    }
    if (!zav::platform::CreateDirectories(outDir)) {
        std::fprintf(stderr, "zav-demo-art: cannot create the folder %s\n", outDir.c_str());
        return 1;
    }
    for (const auto& picture : AllPictures()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), picture.name) == wanted.end())
            continue;
        const std::string path = zav::platform::JoinPath(outDir, std::string(picture.name) + ".png");
        std::string error;
        if (!WritePng(path, picture.paint(), picture.alpha, error)) {
            std::fprintf(stderr, "zav-demo-art: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
