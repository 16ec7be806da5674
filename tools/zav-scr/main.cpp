// zav-scr: the script author's tool.
//   zav-scr compile IN.txt -o OUT.scr [--from utf-8|cp932] [--force] [-v]
//       compresses a script (converted from UTF-8 to CP932 when asked);
//       refuses a script the check finds errors in unless forced
//   zav-scr decompile IN.scr -o OUT.txt [--to utf-8|cp932]
//       expands a compressed script into a UTF-8 source with the UTF-8
//       mark, which the engine reads as a loose script (CP932 when asked)
//   zav-scr lines IN.txt|IN.scr [--from utf-8|cp932] [--play-mode N]
//       prints the numbered logical lines, labels and macros exactly as the
//       engine's loader indexes them
//   zav-scr check GAME_DIR [SCRIPT...] | FILE.txt
//       checks scripts for jumps, blocks, commands, constants, variables
//       and files that would fail at run time (CheckCommand.h)
#include "CheckCommand.h"
#include "ScriptListing.h"

#include "engine/ProgramInfo.h"

#include "base/Cp932.h"
#include "platform/Files.h"
#include "base/Huffman.h"
#include "script/ScriptSource.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Used once the command line was understood but the work failed; RunCheck returns the same two
// numbers as literals.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Usage prints this text up to its first blank line, so the synopsis has to stay the first
// paragraph.
constexpr std::string_view kHelp =
    "usage: zav-scr compile IN.txt -o OUT.scr [--from utf-8|cp932] [--force] [-v]\n"
    "       zav-scr decompile IN.scr -o OUT.txt [--to utf-8|cp932]\n"
    "       zav-scr lines IN.txt|IN.scr [--from utf-8|cp932] [--play-mode N]\n"
    "       zav-scr check GAME_DIR [SCRIPT...] | FILE.txt [-v]\n"
    "\n"
    "The script author's tool. compile packs a script into the engine's\n"
    "compressed form (for SCR.AOS or the SCR folder) after checking it; check\n"
    "looks through a game's scripts (or one source file and the scripts beside\n"
    "it) for what would fail at run time and prints file:line:column: error|\n"
    "warning: message; lines prints the logical lines, labels and macros as the\n"
    "engine numbers them.\n"
    "\n"
    "Options:\n"
    "  --from ENC      the source's encoding: cp932 (default) or utf-8; a source\n"
    "                  that starts with the UTF-8 mark is UTF-8 whatever it says\n"
    "  --to ENC        decompile's output encoding: utf-8 with the UTF-8 mark\n"
    "                  (default) or cp932\n"
    "  --force         compile a script even when the check finds errors\n"
    "  --play-mode N   number lines as play mode N does (2: every line its own)\n"
    "  -v, --verbose   say what was done (sizes, counts)\n"
    "  -h, --help      this text\n"
    "  --version       the engine's version\n"
    "\n"
    "Exit status: 0 done, 1 errors found or failed, 2 usage.\n"
    "\n"
    "Examples:\n"
    "  zav-scr compile demo/src/START.TXT -o work/scr/START.SCR --from utf-8\n"
    "  zav-scr decompile SCR/START.scr -o txt/START.TXT\n"
    "  zav-scr check game\n"
    "  zav-scr check demo/src/START.TXT\n"
    "  zav-scr lines demo/src/START.TXT --from utf-8\n";

int Usage(const std::string& why)
{
    std::fprintf(stderr, "zav-scr: %s\n", why.c_str());
    // find gives the position of the first of the two line ends, and the 1 added keeps that one in
    // the output. The length is passed as precision because only part of the text is wanted.
    std::fprintf(stderr, "%.*s", static_cast<int>(kHelp.find("\n\n")) + 1, kHelp.data());
    return kExitUsage;
}

// For failures of the work itself: the reason is printed without the synopsis, which would not
// help here.
int Fail(const std::string& why)
{
    std::fprintf(stderr, "zav-scr: %s\n", why.c_str());
    return kExitFailure;
}

enum class Encoding { Cp932, Utf8 };

struct Arguments {
    std::string command;
    std::string input;
    std::string output;
    std::optional<Encoding> encoding; // as given; each command has its default
    int32_t playMode = 0;
    bool force = false;
    bool verbose = false;
};

// Only these spellings are known; another mix of case, such as "Utf-8", gives no value and Parse
// reports it.
std::optional<Encoding> ParseEncoding(std::string_view name)
{
    if (name == "cp932" || name == "CP932" || name == "shift_jis" || name == "sjis")
        return Encoding::Cp932;
    if (name == "utf-8" || name == "UTF-8" || name == "utf8")
        return Encoding::Utf8;
    return std::nullopt;
}

// Parses the command line; an error text on failure.
std::optional<std::string> Parse(int argc, char** argv, Arguments& args)
{
    // The least that can work is the program, a command and an input.
    if (argc < 3)
        return "missing command or input";
    args.command = argv[1];
    // check is missing here because main hands it to RunCheck before parsing.
    if (args.command != "compile" && args.command != "decompile" && args.command != "lines")
        return "unknown command \"" + args.command + "\"";
    const std::string_view encodingOption = args.command == "decompile" ? "--to" : "--from";
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "-o" && args.command != "lines") {
            if (!hasValue)
                return "-o needs a file name";
            // ++i moves onto the value, so the loop does not take it for the input; hasValue was
            // tested first to keep the index in range.
            args.output = argv[++i];
        } else if (arg == encodingOption) {
            if (!hasValue)
                return std::string(arg) + " needs utf-8 or cp932";
            const auto encoding = ParseEncoding(argv[++i]);
            if (!encoding)
                return "unknown encoding \"" + std::string(argv[i]) + "\"";
            args.encoding = *encoding;
        } else if (arg == "--force" && args.command == "compile") {
            args.force = true;
        } else if (arg == "-v" || arg == "--verbose") {
            // Accepted with each command, though only Compile prints anything more for it.
            args.verbose = true;
        } else if (arg == "--play-mode" && args.command == "lines") {
            if (!hasValue)
                return "--play-mode needs a number";
            char* end = nullptr;
            const long mode = std::strtol(argv[++i], &end, 10);
            // An empty word and a tail as in "2x" are both refused; strtol alone would read them
            // as 0 and 2.
            if (*argv[i] == '\0' || *end != '\0')
                return "--play-mode needs a number";
            args.playMode = static_cast<int32_t>(mode);
        } else if (!arg.empty() && arg[0] == '-') {
            // Options that belong to another command also end here, since their branches above
            // test the command as well.
            return "unknown option " + std::string(arg);
        } else if (args.input.empty()) {
            // An empty input means none was seen yet, so a second plain word is an error.
            args.input = arg;
        } else {
            return "more than one input";
        }
    }
    if (args.input.empty())
        return "missing input";
    // lines prints to standard output and is the one command here without an output file.
    if (args.command != "lines" && args.output.empty())
        return "missing -o OUT";
    // No value means success; main treats a value as the error text.
    return std::nullopt;
}

bool EndsWithScr(std::string_view path)
{
    // Keeps the subtraction below from wrapping around on a shorter path.
    if (path.size() < 4)
        return false;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".scr";
}

// The CP932 text of a source file, converted from UTF-8 when asked.
std::optional<std::vector<uint8_t>> ReadSource(const Arguments& args, std::string& error)
{
    auto bytes = zav::platform::ReadFile(args.input);
    if (!bytes) {
        error = "cannot read " + args.input;
        return std::nullopt;
    }
    // The mark is tested before the encoding option and wins over it. Without this order a marked
    // source would be returned unconverted under the CP932 default.
    if (zav::cp932::StartsWithUtf8Mark(*bytes)) {
        const std::string_view utf8(reinterpret_cast<const char*>(bytes->data()) + zav::cp932::kUtf8Mark.size(),
                                    bytes->size() - zav::cp932::kUtf8Mark.size());
        // Collects each place that has no CP932 form. One is enough to refuse the source, because
        // the script would otherwise differ from what its author wrote.
        std::vector<zav::cp932::Unconvertible> missing;
        const std::string converted = zav::cp932::FromUtf8Source(utf8, missing);
        if (!missing.empty()) {
            const auto& first = missing.front();
            // Points at the first place as file:line:column and counts the rest, so three places
            // end in "(and 2 more)". An empty character stands for a byte that does not decode as
            // UTF-8.
            error = args.input + ":" + std::to_string(first.line) + ":" + std::to_string(first.column) + ": " +
                    (first.character.empty() ? "a byte that is not UTF-8"
                                             : "the character \"" + first.character + "\" has no Shift-JIS (CP932) form") +
                    (missing.size() > 1 ? " (and " + std::to_string(missing.size() - 1) + " more)" : "");
            return std::nullopt;
        }
        return std::vector<uint8_t>(converted.begin(), converted.end());
    }
    // CP932 text is passed on byte for byte, without a check of its characters.
    if (args.encoding.value_or(Encoding::Cp932) == Encoding::Cp932)
        return bytes;
    std::string converted;
    // This conversion reports only success or failure, so unlike for a marked source the message
    // cannot name a line.
    if (!zav::cp932::TryFromUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                 converted)) {
        error = args.input + " is not UTF-8 that CP932 can hold";
        return std::nullopt;
    }
    return std::vector<uint8_t>(converted.begin(), converted.end());
}

// The text of a compressed script; an error for a damaged one.
std::optional<std::vector<uint8_t>> Expand(const std::vector<uint8_t>& compressed, const std::string& name,
                                           std::string& error)
{
    // The limit is the one Compile applies to its source, so a script it packed fits here again.
    auto decoded = zav::huffman::DecodeToVector(compressed, zav::script::kScriptTextMax);
    switch (decoded.result.status) {
    case zav::huffman::DecodeStatus::Ok:
        // The bytes are a member of a local object, which a plain return would copy; the move
        // hands over the buffer.
        return std::move(decoded.bytes);
    case zav::huffman::DecodeStatus::NoHeader:
        error = name + " is too short to be a compressed script";
        break;
    case zav::huffman::DecodeStatus::StreamEnded:
        error = name + " is damaged: its data ends before " + std::to_string(decoded.result.length) + " bytes";
        break;
    case zav::huffman::DecodeStatus::DestinationFull:
        error = name + " expands beyond the largest script the engine reads";
        break;
    }
    // The failures above come here with `error` filled in, which the callers print.
    return std::nullopt;
}

// `error` is written only on failure, so the callers read it only after false.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    const auto result = zav::platform::AtomicWrite(path, bytes.data(), bytes.size());
    if (!result.ok)
        error = "cannot write " + path + ": " + result.error;
    return result.ok;
}

// Reads, checks, packs and verifies in that order and writes last, so a refused script leaves the
// output file as it was.
int Compile(const Arguments& args)
{
    std::string error;
    const auto text = ReadSource(args, error);
    if (!text)
        return Fail(error);
    if (text->size() > zav::script::kScriptTextMax)
        return Fail(args.input + " is larger than the engine reads");
    // The check reads the file again from its path, together with the scripts beside it. It stands
    // before the test of --force, so the findings are printed even when they do not stop the
    // compile.
    if (zav::tools::CheckSourceFile(args.input, args.encoding == Encoding::Utf8, false, stderr) > 0 && !args.force)
        return Fail(args.input + " has errors: not compiled (--force compiles it anyway)");
    const std::vector<uint8_t> compressed = zav::huffman::Encode(*text);
    // The engine must read back exactly what was given.
    std::vector<uint8_t> check(text->size());
    // Both tests are needed: the decoder may report success and still give other bytes than the
    // source.
    if (!zav::huffman::Decode(compressed, check).Ok() || check != *text)
        return Fail("internal error: the compressed form does not expand to the source");
    if (!Write(args.output, compressed, error))
        return Fail(error);
    // Printed on standard error like the findings, so compile leaves standard output empty.
    if (args.verbose)
        std::fprintf(stderr, "%s: %zu bytes -> %zu bytes\n", args.output.c_str(), text->size(), compressed.size());
    return 0;
}

int Decompile(const Arguments& args)
{
    const auto compressed = zav::platform::ReadFile(args.input);
    if (!compressed)
        return Fail("cannot read " + args.input);
    std::string error;
    auto text = Expand(*compressed, args.input, error);
    if (!text)
        return Fail(error);
    // Here a missing option means UTF-8, the opposite of ReadSource. With cp932 the block is
    // skipped and the expanded bytes are written unchanged.
    if (args.encoding.value_or(Encoding::Utf8) == Encoding::Utf8) {
        // A view into the buffer of `text`, so the comparison below has to come before `text` is
        // refilled with the UTF-8 form.
        const std::string_view cp932(reinterpret_cast<const char*>(text->data()), text->size());
        const std::string utf8 = zav::cp932::ToUtf8(cp932);
        // Converts back to see whether the text survives both ways. A difference only warns, and
        // the file is still written.
        if (zav::cp932::FromUtf8(utf8) != cp932)
            std::fprintf(stderr, "zav-scr: warning: some characters of %s do not convert to UTF-8 and back unchanged\n",
                         args.input.c_str());
        // The mark tells the engine (and editors) that the source is UTF-8.
        text->assign(zav::cp932::kUtf8Mark.begin(), zav::cp932::kUtf8Mark.end());
        // The converted text follows the mark that assign has just put in place of the old
        // content.
        text->insert(text->end(), utf8.begin(), utf8.end());
    }
    if (!Write(args.output, *text, error))
        return Fail(error);
    return 0;
}

int Lines(const Arguments& args)
{
    std::string error;
    std::optional<std::vector<uint8_t>> text;
    // The name alone decides: a path ending in .scr is expanded and any other is read as source.
    // The encoding option has no effect on a compressed script.
    if (EndsWithScr(args.input)) {
        const auto compressed = zav::platform::ReadFile(args.input);
        if (!compressed)
            return Fail("cannot read " + args.input);
        text = Expand(*compressed, args.input, error);
    } else {
        text = ReadSource(args, error);
    }
    // Serves both branches, since Expand and ReadSource each fill `error` when they return
    // nothing.
    if (!text)
        return Fail(error);
    zav::tools::ListingOptions options;
    options.playMode = args.playMode;
    // Listing and loader messages go to separate streams, so the listing can be redirected alone.
    zav::tools::PrintListing(*text, options, stdout, stderr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first, because Parse would refuse --help as a missing or unknown command.
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-scr", kHelp))
        return *answered;
    // check takes several words and has no output file, which Parse does not allow. RunCheck gets
    // the words after the command, and with none its count is 0 and it prints its usage.
    if (argc >= 2 && std::string_view(argv[1]) == "check")
        return zav::tools::RunCheck(argc - 2, argv + 2);
    Arguments args;
    if (const auto error = Parse(argc, argv, args))
        return Usage(*error);
    if (args.command == "compile")
        return Compile(args);
    if (args.command == "decompile")
        return Decompile(args);
    // Parse lets only three commands through, so what is left here is lines.
    return Lines(args);
}
