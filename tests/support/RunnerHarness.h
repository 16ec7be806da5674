// Runs the built zav-run on a game folder and a scenario text, for tests
// that check the runner's output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zav::test {

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output
    std::string error;  // standard error
};

// Writes `scenario` to a file in `workDir` and runs zav-run on it with the
// extra options given.
RunResult RunScenario(const std::string& gameDir, const std::string& scenario, const std::string& workDir,
                      const std::string& options = "");

// A folder under the build tree for one test's files, emptied first.
std::string TestWorkDir(const std::string& name);

// Writes a file of a test game, making its folders.
void WriteGameFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Writes `utf8` as the game's txt/START.TXT: CP932 with CR LF line ends,
// as the engine reads scripts.
void WriteGameScript(const std::filesystem::path& game, const std::string& utf8);

} // namespace zav::test
