#include "CheckCommand.h"

#include "base/Cp932.h"
#include "platform/GameFiles.h"
#include "script/ScriptCheck.h"
#include "script/ScriptFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zav::tools {

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Base names (CP932) of the files in `folder` below the game folder whose
// extension is `extension` (any case).
void AddLooseScripts(const fs::path& gameDir, std::string_view folder, std::string_view extension,
                     std::set<std::string>& names)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(gameDir, error)) {
        if (!entry.is_directory() || Lower(entry.path().filename().string()) != folder)
            continue;
        for (const auto& file : fs::directory_iterator(entry.path(), error)) {
            if (file.is_regular_file() && Lower(file.path().extension().string()) == extension)
                names.insert(cp932::FromUtf8(file.path().stem().string()));
        }
    }
}

void AddArchiveScripts(platform::GameFiles& files, std::set<std::string>& names)
{
    const platform::CArc& archive = files.Archive(platform::ArchiveId::Scr);
    for (uint32_t i = 0; i < archive.GetCount(); ++i) {
        const auto entry = archive.Entry(i);
        if (!entry || !entry->NameTerminated())
            continue;
        const std::string_view name = entry->Name();
        if (name.size() > 4 && Lower(std::string(name.substr(name.size() - 4))) == ".scr")
            names.emplace(name.substr(0, name.size() - 4));
    }
}

} // namespace

int RunCheck(int argc, char** argv)
{
    if (argc < 1) {
        std::fprintf(stderr, "usage: zav-scr check GAME_DIR [SCRIPT...]\n");
        return 2;
    }
    const fs::path gameDir = argv[0];
    if (!fs::is_directory(gameDir)) {
        std::fprintf(stderr, "zav-scr: %s is not a folder\n", argv[0]);
        return 2;
    }
    platform::GameFiles gameFiles;
    gameFiles.Open(gameDir.string());
    script::GameScriptFiles files(gameFiles);

    std::set<std::string> all;
    AddLooseScripts(gameDir, "txt", ".txt", all);
    AddLooseScripts(gameDir, "scr", ".scr", all);
    AddArchiveScripts(gameFiles, all);

    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i)
        wanted.push_back(cp932::FromUtf8(argv[i]));
    if (wanted.empty())
        wanted.assign(all.begin(), all.end());
    if (wanted.empty()) {
        std::fprintf(stderr, "zav-scr: %s holds no scripts\n", argv[0]);
        return 1;
    }

    script::ScriptChecker checker(files, std::vector<std::string>(all.begin(), all.end()));
    for (const std::string& name : wanted)
        checker.Check(name);
    for (const script::CheckFinding& finding : checker.Findings())
        std::printf("%s:%d: %s\n", finding.file.c_str(), finding.line, finding.message.c_str());
    if (checker.Findings().empty()) {
        std::fprintf(stderr, "zav-scr: %zu script(s) checked, no problems\n", wanted.size());
        return 0;
    }
    return 1;
}

} // namespace zav::tools
