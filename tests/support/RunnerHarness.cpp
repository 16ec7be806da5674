/*
 * Prepares a game folder on disk and plays it with zav-run through the shell, collecting what the
 * run prints. A test takes an emptied work folder, writes its game files and script into it, then
 * runs a scenario there. The functions share no state except those paths.
 */
#include "tests/support/RunnerHarness.h"

#include "base/Cp932.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zav::test {

std::string TestWorkDir(const std::string& name)
{
    const auto dir = std::filesystem::path(ZAV_BINARY_DIR) / "test-work" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void WriteGameFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void WriteGameScript(const std::filesystem::path& game, const std::string& utf8)
{
    std::string text;
    for (const char c : utf8) {
        // Input lines must end in a bare "\n"; a "\r\n" already there would become "\r\r\n".
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    std::filesystem::create_directories(game / "txt");
    std::ofstream(game / "txt" / "START.TXT", std::ios::binary) << cp932::FromUtf8(text);
}

RunResult RunScenario(const std::string& gameDir, const std::string& scenario, const std::string& workDir,
                      const std::string& options)
{
    const std::string scenarioPath = workDir + "/scenario.scn";
    const std::string errorPath = workDir + "/stderr.txt";
    std::ofstream(scenarioPath) << scenario;
    // Paths stand in single quotes, so they must contain none; `options` stays unquoted so the
    // shell splits it into separate arguments.
    const std::string command = "cd '" + workDir + "' && '" ZAV_BINARY_DIR "/zav-run' " + options + " '" + gameDir +
                                "' '" + scenarioPath + "' 2>'" + errorPath + "'";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Standard error goes to a file, so draining this one pipe to its end is enough to keep the
    // child from blocking.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream error(errorPath, std::ios::binary);
    result.error.assign(std::istreambuf_iterator<char>(error), std::istreambuf_iterator<char>());
    return result;
}

} // namespace zav::test
