// zav-run [options] GAME_DIR SCENARIO: plays a game from a scenario on the
// headless back-end and reports what happened as JSON Lines.
#include "ImageOut.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

#include "engine/ProgramInfo.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The same value as kExitCannotStart in ScenarioRunner.h; the help text describes both under
// status 2.
constexpr int kExitUsage = 2;

// The limits named here repeat the ones main applies, 600000 ms for --max-ms and 60 s on top for
// the real clock, so a change has to be made in both places.
constexpr std::string_view kHelp =
    "usage: zav-run [options] GAME_DIR SCENARIO\n"
    "\n"
    "Plays the game in GAME_DIR without a window, on a virtual clock, driven by\n"
    "the commands of the SCENARIO file (click, key, wheel, until, expect, shot,\n"
    "print ...; docs/zav-run.md lists them). Output is JSON Lines on standard\n"
    "output: every message box, every print, and a \"fail\" object when a check\n"
    "fails. Paths in the scenario (shot FILE) are relative to the current folder.\n"
    "\n"
    "Options:\n"
    "  --save-dir DIR        keep the save folder there (default: a temporary one)\n"
    "  --seed N              seed the script's random numbers\n"
    "  --audio-out FILE.wav  write the mixed sound (44.1 kHz stereo 16-bit)\n"
    "  --no-logo             leave out the brand logo\n"
    "  --system-speech       read aloud through the system's speech-dispatcher\n"
    "                        (default: recorded for the spoken conditions)\n"
    "  --max-ms N            fail when the run passes N ms of engine time (600000)\n"
    "  --max-real-s N        fail when the run takes N s of real time (default:\n"
    "                        the --max-ms budget and 60 s more)\n"
    "  -h, --help            this text\n"
    "  --version             the engine's version\n"
    "\n"
    "Exit status: 0 every check held, 1 a check failed or time ran out, 2 the\n"
    "scenario is malformed or the game cannot start.\n"
    "\n"
    "Example:\n"
    "  zav-run build/release/demo-game demo/tests/sea.scn\n";

// Returns the usage status, so that main can print the reason and leave in one return statement.
int Usage(const char* why)
{
    std::fprintf(stderr, "zav-run: %s\n", why);
    std::fprintf(stderr,
                 "usage: zav-run [--save-dir DIR] [--seed N] [--audio-out FILE.wav] [--no-logo] [--max-ms N]\n"
                 "               [--max-real-s N] [--system-speech] GAME_DIR SCENARIO\n");
    return kExitUsage;
}

// Accepts a whole decimal number and writes `out` only on success, so a refused value leaves the
// caller's variable as it was.
bool ParseNumber(const char* text, uint64_t& out)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // end == text catches text without digits, *end a tail as in "12x", and errno an overflow. The
    // minus needs its own test because strtoull accepts "-1" and returns 18446744073709551615.
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-')
        return false;
    out = v;
    return true;
}

// A save folder made for one run and removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer. When it fails the
        // path stays empty, which main tests before using it.
        std::string pattern = (std::filesystem::temp_directory_path() / "zav-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        if (!m_path.empty()) {
            // With an error code a failed removal is reported there instead of being thrown out of
            // the destructor.
            std::error_code ec;
            std::filesystem::remove_all(m_path, ec);
        }
    }
    // A copy would remove the folder a second time, possibly while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

int main(int argc, char** argv)
{
    // Asked before the arguments are parsed, so --help and --version need neither folder nor
    // scenario; a value here is the exit status.
    if (const auto answered = zav::AnswerInfoRequest(argc, argv, "zav-run", kHelp))
        return *answered;
    zav::EngineOptions options;
    std::string audioOut;
    uint64_t maxMs = 600000;
    std::optional<uint64_t> maxRealS;
    bool systemSpeech = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i onto the option's value, so the loop does not read that word again as an
        // argument; null when the option is the last word.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--save-dir") {
            const char* v = value();
            if (!v)
                return Usage("--save-dir needs a folder");
            options.saveDir = v;
        } else if (arg == "--seed") {
            const char* v = value();
            uint64_t seed = 0;
            // The range is tested on 64 bits, because the cast below would turn 4294967296 into 0.
            if (!v || !ParseNumber(v, seed) || seed > 0xFFFFFFFFu)
                return Usage("--seed needs a number from 0 to 4294967295");
            options.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--audio-out") {
            const char* v = value();
            if (!v)
                return Usage("--audio-out needs a file");
            audioOut = v;
        } else if (arg == "--no-logo") {
            options.noLogo = true;
        } else if (arg == "--system-speech") {
            systemSpeech = true;
        } else if (arg == "--max-ms") {
            const char* v = value();
            if (!v || !ParseNumber(v, maxMs))
                return Usage("--max-ms needs a number");
        } else if (arg == "--max-real-s") {
            const char* v = value();
            uint64_t seconds = 0;
            // The upper bound keeps the later multiplication by 1000 well inside 64 bits.
            if (!v || !ParseNumber(v, seconds) || seconds > UINT32_MAX)
                return Usage("--max-real-s needs a number of seconds");
            maxRealS = seconds;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here; it counts as a positional argument.
            return Usage(("unknown option " + arg).c_str());
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        return Usage("expected GAME_DIR and SCENARIO");
    options.gameDir = positional[0];
    if (!zav::platform::DirectoryExists(options.gameDir))
        return Usage(("game folder '" + options.gameDir + "' does not exist").c_str());

    const auto scenarioBytes = zav::platform::ReadFile(positional[1]);
    if (!scenarioBytes)
        return Usage(("cannot read scenario '" + positional[1] + "'").c_str());
    std::vector<zav::run::Command> commands;
    zav::run::ParseError error;
    if (!zav::run::ParseScenario(std::string(scenarioBytes->begin(), scenarioBytes->end()), commands, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", positional[1].c_str(), error.line, error.why.c_str());
        return kExitUsage;
    }

    // Declared before the backend, the platform and the runner, so it is destroyed after them and
    // the folder outlasts its users. The usage errors up to this point return before any folder is
    // made.
    TemporaryFolder temporarySaves;
    if (options.saveDir.empty()) {
        if (temporarySaves.Path().empty())
            return Usage("cannot make a temporary save folder");
        options.saveDir = temporarySaves.Path();
    }
    // The instance lock lives in the save folder: runs on their own
    // temporary saves go side by side and leave no lock file behind.

    auto backend = std::make_unique<zav::platform::HeadlessBackend>();
    // Taken before the move below gives `backend` away; the audio capture and the runner still
    // need the headless type.
    auto* headless = backend.get();
    std::vector<int16_t> audio;
    if (!audioOut.empty())
        headless->SetAudioCapture(&audio);
    zav::platform::Platform platform(std::move(backend));

    // By default a run may take as long in real time as its engine-time
    // budget, and a minute more for a slow machine.
    const uint64_t maxRealMs = maxRealS ? *maxRealS * 1000 : maxMs + 60'000;
    // With the defaults the real limit is 600000 + 60000 = 660000 ms; --max-real-s 30 makes it
    // 30000 ms whatever the engine-time budget is.
    zav::run::ScenarioRunner runner(std::move(commands), maxMs, maxRealMs, stdout);
    if (systemSpeech)
        runner.UseSystemSpeech();
    const int status = runner.Run(*headless, platform, options);
    // Written whatever the status of the run, so a failed scenario leaves its sound too; a failed
    // write replaces that status with 1.
    if (!audioOut.empty()) {
        std::string why;
        if (!zav::run::WriteWav(audioOut, audio, why)) {
            std::fprintf(stderr, "zav-run: cannot write %s: %s\n", audioOut.c_str(), why.c_str());
            return 1;
        }
    }
    return status;
}
