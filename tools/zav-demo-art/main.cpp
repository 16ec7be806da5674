// zav-demo-art: draws the demo game's pictures as PNG files.
//
//   zav-demo-art OUT_DIR [NAME...]
//
// Writes every picture (or only the named ones) as OUT_DIR/NAME.png. The
// drawing is fixed: every run writes the same files.
#include "CanvasPng.h"
#include "Pictures.h"

#include "engine/ProgramInfo.h"
#include "platform/Files.h"
#include "tools/common/ParallelRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kHelp =
    "usage: zav-demo-art OUT_DIR [NAME...]\n"
    "\n"
    "Draws the demo game's pictures (or only the named ones) as OUT_DIR/NAME.png\n"
    "and prints the path of each file written. The drawing is fixed: every run\n"
    "writes the same files. Run it without arguments for the list of names.\n"
    "\n"
    "Options:\n"
    "  -h, --help   this text\n"
    "  --version    the engine's version\n"
    "\n"
    "Example:\n"
    "  zav-demo-art work/art bg_slope koharu\n";

// Lists the names straight from the catalogue, so a picture added there appears here by itself.
// Returns 2, which main passes on as the exit code for a wrong command line.
int Usage()
{
    std::fprintf(stderr, "usage: zav-demo-art OUT_DIR [NAME...]\npictures:");
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    for (const auto& picture : zav::demoart::AllPictures())
        std::fprintf(stderr, " %.*s", static_cast<int>(picture.name.size()), picture.name.data());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zav::demoart;
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-demo-art", kHelp))
        return *answered;
    // The count is tested first, so argv[1] is not read when it is absent. A folder whose name
    // begins with a dash has to be given as ./-name.
    if (argc < 2 || argv[1][0] == '-')
        return Usage();
    const std::string outDir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    // Names are checked before the folder is made or anything is drawn, so one misspelt name stops
    // the run with nothing written.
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
    // Walking the catalogue instead of the wanted names keeps its order and draws a name given
    // twice only once. The pointers refer to entries of the static catalogue, which outlives the
    // threads.
    std::vector<const PictureSpec*> jobs;
    for (const auto& picture : AllPictures())
        if (wanted.empty() || std::find(wanted.begin(), wanted.end(), picture.name) != wanted.end())
            jobs.push_back(&picture);

    // The pictures are independent: draw them on several threads, then
    // report in catalogue order.
    std::vector<std::string> errors(jobs.size());
    // Each next++ hands out a different index, so no picture is drawn twice and each errors slot
    // has a single writer, with no lock needed. With three jobs, the worker that draws 3 stops.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const std::string path = zav::platform::JoinPath(outDir, std::string(jobs[i]->name) + ".png");
            std::string error;
            if (!zav::art::WriteCanvasPng(path, jobs[i]->paint(), jobs[i]->alpha, error))
                errors[i] = path + ": " + error;
        }
    };
    zav::tools::RunOnThreads(work);

    // A failed picture does not hold back the others: its message goes to stderr, the written
    // paths go to stdout, and the exit code is 1 if at least one failed.
    int status = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!errors[i].empty()) {
            std::fprintf(stderr, "zav-demo-art: %s\n", errors[i].c_str());
            status = 1;
        } else {
            std::printf("%s\n", zav::platform::JoinPath(outDir, std::string(jobs[i]->name) + ".png").c_str());
        }
    }
    return status;
}
