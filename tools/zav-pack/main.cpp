// zav-pack: makes and inspects .AOS archives.
//
//   zav-pack create OUT.AOS FILE|FOLDER...   pack files (a folder: the files in it)
//   zav-pack list A.AOS                      name, file offset and size of every entry
//   zav-pack extract A.AOS [NAME...] [-C DIR]
//   zav-pack verify A.AOS                    every entry inside the file, no repeats,
//                                            every sound's headers readable
//   zav-pack cglist LIST.txt OUT.dat         a picture gallery list from its text
//   zav-pack hmlist LIST.txt OUT.dat         a scene gallery list from its text
//
// File names are UTF-8 on the command line and on disk, CP932 inside the
// archive. Exit status: 0 done, 1 failed (the reason on stderr), 2 usage.
#include "audio/OggHeaderCheck.h"
#include "audio/OggSource.h"
#include "audio/WavReader.h"
#include "engine/ProgramInfo.h"
#include "platform/Arc.h"
#include "platform/ArcWriter.h"
#include "base/Cp932.h"
#include "platform/Files.h"
#include "tools/zav-pack/GalleryListText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zav::platform::CArc;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kHelp =
    "usage: zav-pack create OUT.AOS FILE|FOLDER... [-v]\n"
    "       zav-pack list A.AOS\n"
    "       zav-pack extract A.AOS [NAME...] [-C DIR]\n"
    "       zav-pack verify A.AOS [-v]\n"
    "       zav-pack cglist|hmlist LIST.txt OUT.dat\n"
    "\n"
    "Makes and inspects the engine's .AOS archives (GRP.AOS, SCR.AOS, BGM.AOS,\n"
    "SE.AOS, CV.AOS). A folder argument packs the files directly inside it.\n"
    "Names are UTF-8 here and CP932 inside the archive, 31 bytes at most.\n"
    "verify also reads the headers of every .ogg and .wav entry as the engine\n"
    "would before playing it, and names each sound it would refuse.\n"
    "cglist and hmlist write a gallery list (cglist00.dat ... for pictures,\n"
    "hmlist00.dat ... for scenes) from a text file, UTF-8, one record a line:\n"
    "a number, white space and a name (31 bytes at most in CP932); blank lines\n"
    "and lines starting with # are skipped. For cglist the number is the\n"
    "picture's group: consecutive lines of one group make one cell. For hmlist\n"
    "it is the scene number the gallery hands to the script in reg.\n"
    "\n"
    "Options:\n"
    "  -C DIR         extract into DIR (default: the current folder)\n"
    "  -v, --verbose  create, verify, cglist and hmlist say what they did\n"
    "  -h, --help     this text\n"
    "  --version      the engine's version\n"
    "\n"
    "Exit status: 0 done, 1 failed (the reason on standard error), 2 usage.\n"
    "\n"
    "Examples:\n"
    "  zav-pack create game/GRP.AOS work/grp\n"
    "  zav-pack list game/SCR.AOS\n"
    "  zav-pack extract game/GRP.AOS bg_beach.bmp -C /tmp/out\n"
    "  zav-pack cglist demo/src/cglist00.txt work/scr/cglist00.dat\n";

// Create and verify report success only when asked.
bool g_verbose = false;

// Prints only the usage lines of kHelp: the search finds the newline before the first blank line,
// and the + 1 keeps that newline. The help text must therefore keep a blank line after its usage
// part.
int Usage()
{
    std::fprintf(stderr, "%.*s", static_cast<int>(kHelp.find("\n\n")) + 1, kHelp.data());
    return kExitUsage;
}

// Returns the exit status so that a caller can end with it at once, or, as Extract does, remember
// it and go on with the next entry.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "zav-pack: %s\n", message.c_str());
    return kExitFailed;
}

// Entry name of a file given in UTF-8, or the reason it cannot be one.
bool EntryNameOf(const fs::path& file, std::string& name, std::string& error)
{
    // Only the last part of the path becomes the entry name: work/grp/bg.bmp is packed as bg.bmp.
    const std::string utf8 = file.filename().string();
    if (!zav::cp932::TryFromUtf8(utf8, name)) {
        error = "\"" + utf8 + "\" cannot be written in CP932";
        return false;
    }
    return true;
}

// The files of one argument: the file itself, or the files directly inside a
// folder in name order (sub-folders are skipped: entries are bare names).
bool CollectSources(const fs::path& arg, const fs::path& outPath, std::vector<zav::platform::ArcSource>& sources,
                    std::string& error)
{
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(arg, ec)) {
        for (const auto& item : fs::directory_iterator(arg, ec)) {
            if (item.is_regular_file())
                files.push_back(item.path());
            else
                std::fprintf(stderr, "zav-pack: skipping %s: only the files directly inside a folder are packed\n",
                             item.path().c_str());
        }
        // A folder that cannot be opened gives a loop without items and leaves the reason in ec;
        // without this test it would pass for an empty folder.
        if (ec) {
            error = "cannot list " + arg.string() + ": " + ec.message();
            return false;
        }
        // The order in which a folder is listed is unspecified, so sorting keeps the order of
        // entries the same from run to run.
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(arg, ec)) {
        files.push_back(arg);
    } else {
        error = "no such file or folder: " + arg.string();
        return false;
    }
    for (const auto& file : files) {
        // This compares the files themselves, so a different spelling of the same path is still
        // recognised. When the archive does not exist yet, the call returns false and the file is
        // packed; the error left in ec is of no interest.
        if (fs::equivalent(file, outPath, ec))
            continue; // never pack the old archive into the new one
        zav::platform::ArcSource source;
        if (!EntryNameOf(file, source.entryName, error))
            return false;
        source.path = file.string();
        sources.push_back(std::move(source));
    }
    return true;
}

// Gathers the sources of every argument before the archive is written, so a wrong argument ends
// the command before WriteArchive is called.
int Create(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Usage();
    const fs::path outPath = args[0];
    std::vector<zav::platform::ArcSource> sources;
    std::string error;
    for (size_t i = 1; i < args.size(); ++i)
        if (!CollectSources(args[i], outPath, sources, error))
            return Fail(error);
    const auto result = zav::platform::WriteArchive(outPath.string(), sources);
    if (!result.ok)
        return Fail(result.error);
    if (g_verbose)
        std::printf("%s: %zu entries, %llu bytes\n", outPath.c_str(), sources.size(),
                static_cast<unsigned long long>(result.archiveSize));
    return 0;
}

// Only a result of 1 counts as opened. On failure the archive's own reason is put behind the path,
// ready for Fail.
bool OpenArchive(CArc& arc, const std::string& path, std::string& error)
{
    if (arc.Open(path) == 1)
        return true;
    error = path + ": " + arc.FailureReason();
    return false;
}

int List(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage();
    CArc arc;
    std::string error;
    if (!OpenArchive(arc, args[0], error))
        return Fail(error);
    std::printf("# %u entries, data base %u; name, file offset, size\n", arc.GetCount(), arc.DataBase());
    for (uint32_t i = 0; i < arc.GetCount(); ++i) {
        // The entry is dereferenced without a test because i stays below GetCount().
        const auto entry = *arc.Entry(i);
        std::printf("%s\t%llu\t%u\n", zav::cp932::ToUtf8(entry.Name()).c_str(),
                    static_cast<unsigned long long>(arc.EntryStart(entry)), entry.size);
    }
    return 0;
}

// The file name an entry is extracted to, or empty when the entry's name
// could lead anywhere but a plain file in the target folder.
std::string SafeOutputName(const zav::platform::ArcEntry& entry)
{
    // An unterminated name is turned away before its text is judged. The empty result is the sign
    // by which Extract skips the entry.
    if (!entry.NameTerminated() || !zav::platform::EntryNameProblem(entry.Name()).empty())
        return {};
    const std::string utf8 = zav::cp932::ToUtf8(entry.Name());
    // Tested after the conversion because this UTF-8 text is what gets joined to the target
    // folder; a name of ".." would otherwise lead out of it.
    if (utf8 == "." || utf8 == ".." || utf8.find('/') != std::string::npos)
        return {};
    return utf8;
}

// Writes the named entries, or the whole archive when no name is given. A missing name or a failed
// entry is reported and sets the status to 1, but the remaining entries are still extracted.
int Extract(const std::vector<std::string>& args)
{
    std::string archivePath;
    std::string folder = ".";
    std::vector<std::string> wanted;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-C") {
            // Steps onto the folder's name, so that it is not taken for the archive or an entry; a
            // -C at the end has no folder and is a usage error. As -C may stand anywhere, "-C out
            // A.AOS x" and "A.AOS x -C out" mean the same.
            if (++i == args.size())
                return Usage();
            folder = args[i];
        } else if (archivePath.empty()) {
            archivePath = args[i];
        } else {
            wanted.push_back(args[i]);
        }
    }
    if (archivePath.empty())
        return Usage();
    CArc arc;
    std::string error;
    if (!OpenArchive(arc, archivePath, error))
        return Fail(error);

    std::vector<uint32_t> numbers;
    int status = 0;
    for (const auto& name : wanted) {
        std::string cp932Name;
        // The archive is searched by CP932 name, so a name that cannot be converted is treated as
        // not found.
        const int32_t hit = zav::cp932::TryFromUtf8(name, cp932Name) ? arc.Find(cp932Name) : -1;
        if (hit < 0)
            status = Fail("no entry named \"" + name + "\"");
        else
            numbers.push_back(static_cast<uint32_t>(hit));
    }
    // The test is on wanted, not on numbers: if none of the requested names exists, nothing is
    // extracted instead of everything.
    if (wanted.empty())
        for (uint32_t i = 0; i < arc.GetCount(); ++i)
            numbers.push_back(i);
    // The folder is made only once there is an entry to put into it, so a mistyped archive or
    // entry name leaves no empty folder behind.
    if (!numbers.empty() && !zav::platform::CreateDirectories(folder))
        return Fail("cannot create " + folder);

    for (const uint32_t number : numbers) {
        const auto entry = *arc.Entry(number);
        const std::string outName = SafeOutputName(entry);
        const auto region = arc.EntryRegion(number);
        // An entry without a region and one whose reading fails both end up without bytes and
        // share one message below.
        const auto bytes = region ? region->ReadAll() : std::nullopt;
        // The name is judged first because the later messages print it; here only the entry's
        // number can identify it.
        if (outName.empty()) {
            status = Fail("entry #" + std::to_string(number) + " has a name that is not a plain file name");
        } else if (!bytes) {
            status = Fail("entry \"" + outName + "\" lies outside the archive or cannot be read");
        } else {
            const auto written = zav::platform::AtomicWrite(zav::platform::JoinPath(folder, outName),
                                                           bytes->data(), bytes->size());
            // Success does not touch status, so an earlier failure still decides the exit status.
            if (!written.ok)
                status = Fail("cannot write " + outName + ": " + written.error);
        }
    }
    return status;
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view tail)
{
    // The size test must come first, or the start of the comparison would lie before the name.
    // Only the name's letters are lowered, so the tail must be given in lower case: "A.OGG"
    // matches ".ogg", but no name would match ".OGG".
    return name.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Why the engine could not play a sound entry, or empty: its headers go
// through the checks and the decoder the engine opens sounds with.
std::string SoundProblem(const CArc& arc, uint32_t number, std::string_view name)
{
    const bool ogg = EndsWithIgnoringCase(name, ".ogg");
    // Entries that are neither .ogg nor .wav have no sound headers to check and count as having no
    // problem.
    if (!ogg && !EndsWithIgnoringCase(name, ".wav"))
        return {};
    auto region = arc.EntryRegion(number);
    if (!region)
        return {}; // reported as lying outside the archive
    const auto bytes = zav::audio::SoundBytes::FromRegion(std::move(*region));
    // The header check runs before the decoder is opened, so its more exact reason is the one
    // reported.
    if (ogg)
        if (std::string problem = zav::audio::OggHeaderProblem(bytes); !problem.empty())
            return "damaged sound: " + problem;
    const zav::audio::SourceOpening opening = ogg ? zav::audio::OpenOgg(bytes) : zav::audio::OpenWav(bytes);
    // Only whether a source came out matters here; it is dropped again on return, and nothing is
    // played.
    return opening.source ? std::string() : "damaged sound: " + opening.message;
}

// Collects the problems of the whole archive before printing, so one run shows them together. A
// single problem is enough for exit status 1.
int Verify(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage();
    CArc arc;
    std::string error;
    if (!OpenArchive(arc, args[0], error))
        return Fail(error);
    std::vector<std::string> problems;
    // A remainder means that the index ends in a partial entry: 100 bytes would be two entries and
    // 20 bytes over. The message spells out the 40, so it must change along with kArcEntrySize.
    if (arc.IndexLength() % zav::platform::kArcEntrySize != 0)
        problems.push_back("index length " + std::to_string(arc.IndexLength()) + " is not a multiple of 40");
    std::unordered_map<std::string, uint32_t> seen;
    for (uint32_t i = 0; i < arc.GetCount(); ++i) {
        const auto entry = *arc.Entry(i);
        const std::string shown = "entry #" + std::to_string(i) + " \"" + zav::cp932::ToUtf8(entry.Name()) + "\"";
        // The rules for names are applied only to a terminated name, so an entry gets one message
        // about its name, not two.
        if (!entry.NameTerminated())
            problems.push_back(shown + ": name is not NUL-terminated");
        else if (auto problem = zav::platform::EntryNameProblem(entry.Name()); !problem.empty())
            problems.push_back(shown + ": " + problem);
        if (!arc.EntryInsideFile(entry))
            problems.push_back(shown + ": bytes " + std::to_string(arc.EntryStart(entry)) + "+" +
                               std::to_string(entry.size) + " run past the end of the file (" +
                               std::to_string(arc.FileSize()) + " bytes)");
        // Names are compared by their archive key, not by their spelling. emplace keeps the first
        // holder of a key, so if entries 2, 5 and 7 share one, both 5 and 7 are reported as
        // repeating #2.
        const auto [it, fresh] = seen.emplace(zav::platform::ArcNameKey(entry.Name()), i);
        if (!fresh)
            problems.push_back(shown + ": repeats entry #" + std::to_string(it->second));
        if (auto problem = SoundProblem(arc, i, entry.Name()); !problem.empty())
            problems.push_back(shown + ": " + problem);
    }
    // Fail serves only to print here; its result is dropped because the status is settled below.
    for (const auto& problem : problems)
        Fail(args[0] + ": " + problem);
    if (!problems.empty())
        return kExitFailed;
    if (g_verbose)
        std::printf("%s: ok, %u entries\n", args[0].c_str(), arc.GetCount());
    return 0;
}

// Converts the whole text in memory before writing, so a text with an error leaves an existing
// output file as it was.
int GalleryList(zav::tools::GalleryListKind kind, const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return Usage();
    const auto text = zav::platform::ReadFile(args[0]);
    if (!text)
        return Fail("cannot read " + args[0]);
    // The view refers to the bytes held by text, which must stay alive during the call.
    const auto list =
        zav::tools::WriteGalleryList(kind, {reinterpret_cast<const char*>(text->data()), text->size()});
    if (!list.error.empty())
        return Fail(args[0] + ": " + list.error);
    // A warning does not stop the command: a list with 91 entries is still written, and the exit
    // status stays 0.
    if (!list.warning.empty())
        std::fprintf(stderr, "zav-pack: %s: %s\n", args[0].c_str(), list.warning.c_str());
    const auto written = zav::platform::AtomicWrite(args[1], list.bytes.data(), list.bytes.size());
    if (!written.ok)
        return Fail("cannot write " + args[1] + ": " + written.error);
    if (g_verbose)
        std::printf("%s: %zu records, %zu entries\n", args[1].c_str(), list.records, list.entries);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Help and version requests are answered before the arguments are counted or a command is
    // looked up.
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-pack", kHelp))
        return *answered;
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    std::vector<std::string> args;
    // The verbose switch is taken out wherever it stands after the command, so the commands can
    // count their arguments without regard to it. In front of the command it would itself be read
    // as the command and end in the usage text.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-v" || arg == "--verbose")
            g_verbose = true;
        else
            args.emplace_back(arg);
    }
    if (command == "create")
        return Create(args);
    if (command == "list")
        return List(args);
    if (command == "extract")
        return Extract(args);
    if (command == "verify")
        return Verify(args);
    if (command == "cglist")
        return GalleryList(zav::tools::GalleryListKind::Pictures, args);
    if (command == "hmlist")
        return GalleryList(zav::tools::GalleryListKind::Scenes, args);
    return Usage();
}
