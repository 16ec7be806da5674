// Every section of docs/how-to.md is a game: its ```zav NAME blocks are the
// scripts (with those of the sections before it), its ```scn block the
// scenario that plays it, its ```output block lines the run must print.
// Each is played with zav-run on the demo's pictures and sounds, so the
// page stays true.
#include "tests/support/RunnerHarness.h"

#include "base/Cp932.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zav::test {
namespace {

namespace fs = std::filesystem;

struct HowTo {
    std::string title;
    std::map<std::string, std::string> scripts; // every script so far, by name
    std::string scenario;
    std::vector<std::string> output;
};

std::vector<HowTo> ReadHowTos(const fs::path& page)
{
    std::ifstream in(page);
    std::vector<HowTo> sections;
    std::map<std::string, std::string> scripts;
    std::string line;
    std::string block; // the info string of the open fence, empty outside
    std::string text;
    while (std::getline(in, line)) {
        if (block.empty() && line.starts_with("## ")) {
            sections.push_back({line.substr(3), scripts, "", {}});
        } else if (block.empty() && line.starts_with("```") && line.size() > 3) {
            block = line.substr(3);
            text.clear();
        } else if (!block.empty() && line == "```") {
            if (!sections.empty()) {
                HowTo& section = sections.back();
                if (block.starts_with("zav ")) {
                    scripts[block.substr(4)] = text;
                    section.scripts = scripts;
                } else if (block == "scn") {
                    section.scenario = text;
                } else if (block == "output") {
                    std::istringstream lines(text);
                    for (std::string expected; std::getline(lines, expected);)
                        section.output.push_back(expected);
                }
            }
            block.clear();
        } else if (!block.empty()) {
            text += line + "\n";
        }
    }
    return sections;
}

// The demo's pictures and sounds (and, with `demoScripts`, its script
// archive for endlist.txt) and a txt folder of the section's scripts,
// written as UTF-8 with the mark and CR LF line ends, as an editor saves
// them.
void MakeGame(const fs::path& game, const HowTo& howTo, const fs::path& demo, bool demoScripts)
{
    fs::create_directories(game / "txt");
    for (const char* archive : {"GRP.AOS", "BGM.AOS", "SE.AOS", "CV.AOS", "SCR.AOS"})
        if (demoScripts || std::string_view(archive) != "SCR.AOS")
            fs::create_symlink(demo / archive, game / archive);
    for (const auto& [name, text] : howTo.scripts) {
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(game / "txt" / (name + ".TXT"), std::ios::binary) << cp932::kUtf8Mark << crlf;
    }
}

TEST(HowTo, EveryScriptOfThePagePlaysAsItsScenarioSays)
{
    const fs::path demo = fs::path(ZAV_BINARY_DIR) / "demo-game";
    if (!fs::exists(demo / "GRP.AOS"))
        GTEST_SKIP() << "the demo game is not built";
    const std::vector<HowTo> howTos = ReadHowTos(fs::path(ZAV_SOURCE_DIR) / "docs" / "how-to.md");
    ASSERT_EQ(howTos.size(), 5u);
    for (size_t i = 0; i < howTos.size(); ++i) {
        const HowTo& howTo = howTos[i];
        SCOPED_TRACE(howTo.title);
        ASSERT_FALSE(howTo.scenario.empty());
        const std::string work = TestWorkDir("how-to-" + std::to_string(i));
        MakeGame(fs::path(work) / "game", howTo, demo, true);
        const RunResult result = RunScenario(work + "/game", howTo.scenario, work, "--no-logo");
        EXPECT_EQ(result.exitCode, 0) << result.output << result.error;
        EXPECT_EQ(result.output.find("\"msgbox\""), std::string::npos) << result.output;
        for (const std::string& expected : howTo.output)
            EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
        // The check finds nothing to say about the scripts (the demo's own
        // scripts left out: they jump to labels of its START).
        MakeGame(fs::path(work) / "check", howTo, demo, false);
        const std::string command = "'" ZAV_BINARY_DIR "/zav-scr' check '" + work + "/check' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string said;
        std::array<char, 4096> buffer{};
        for (size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            said.append(buffer.data(), n);
        EXPECT_EQ(::pclose(pipe), 0) << said;
        EXPECT_EQ(said, "");
    }
}

} // namespace
} // namespace zav::test
