/*
 * Checks scripts without running them and prints what is found. The first argument selects a whole
 * game folder, a script inside a game's txt folder, which is checked with its game, or a lone
 * source file, which is checked with the scripts beside it. Each way first collects the names of
 * the known scripts in a sorted set, then hands them with a source of files to a ScriptChecker,
 * and Report runs it, prints and counts the errors. Script names are CP932 without extension
 * throughout, while paths and output are UTF-8, so names are converted where they enter from disk
 * or the command line.
 */
#include "CheckCommand.h"

#include "base/Cp932.h"
#include "engine/MovieCommands.h"
#include "platform/Files.h"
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
    // tolower is undefined for negative values, which a plain char gives for bytes above 127 where
    // it is signed; hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Base names (CP932) of the files in `folder` whose extension is
// `extension` (any case).
void AddScriptsIn(const fs::path& folder, std::string_view extension, std::set<std::string>& names)
{
    // A folder that cannot be opened gives an empty iteration here, so it adds no names instead of
    // raising an exception.
    std::error_code error;
    for (const auto& file : fs::directory_iterator(folder, error)) {
        // `extension` must come in lower case with its dot, because only the file's side is
        // lowered. "Start.TXT" matches ".txt" and is stored as "Start", its own case kept.
        if (file.is_regular_file() && Lower(file.path().extension().string()) == extension)
            names.insert(cp932::FromUtf8(file.path().stem().string()));
    }
}

// The same in the sub-folder `folder` (any case) of the game folder.
void AddLooseScripts(const fs::path& gameDir, std::string_view folder, std::string_view extension,
                     std::set<std::string>& names)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(gameDir, error)) {
        // The scan goes on after a match, so on a file system that tells case apart both "TXT" and
        // "txt" are read.
        if (entry.is_directory() && Lower(entry.path().filename().string()) == folder)
            AddScriptsIn(entry.path(), extension, names);
    }
}

// Entry names go into the set without conversion, as they are already in the CP932 form the loose
// names are converted to.
void AddArchiveScripts(platform::GameFiles& files, std::set<std::string>& names)
{
    const platform::CArc& archive = files.Archive(platform::ArchiveId::Scr);
    for (uint32_t i = 0; i < archive.GetCount(); ++i) {
        const auto entry = archive.Entry(i);
        if (!entry || !entry->NameTerminated())
            continue;
        const std::string_view name = entry->Name();
        // More than four characters are required, so an entry named just ".scr" does not add an
        // empty name; "START.SCR" adds "START".
        if (name.size() > 4 && Lower(std::string(name.substr(name.size() - 4))) == ".scr")
            names.emplace(name.substr(0, name.size() - 4));
    }
}

// A game's pictures and sounds, loose or packed, found as the engine finds
// them: a name without an extension tries the engine's extensions in order.
class GameAssets final : public script::IAssetFiles {
public:
    explicit GameAssets(platform::GameFiles& files) : m_files(files) {}

    // Pictures, music, effects and voices are searched through Any, each kind in its own archive
    // and folder, with ambience sharing that of the effects. The two film kinds are looked up as
    // loose files only.
    bool Exists(script::AssetKind kind, std::string_view name) const override
    {
        using Kind = script::AssetKind;
        using platform::ArchiveId;
        switch (kind) {
        case Kind::Picture: return Any(ArchiveId::Grp, "GRP", name, {".abm", ".bmp", ".cmp"});
        case Kind::Music: return Any(ArchiveId::Bgm, "bgm", name, {".ogg", ".wav"});
        case Kind::Ambience:
        case Kind::Effect: return Any(ArchiveId::Se, "se", name, {".ogg", ".wav"});
        case Kind::Voice: return Any(ArchiveId::Cv, "cv", name, {".ogg", ".wav"});
        case Kind::Movie: return m_files.FindLoose(MovieFileName(name)).has_value();
        case Kind::Avi: return m_files.FindLoose(std::string(name) + ".avi").has_value();
        }
        // Reached only by a kind that has no case above; such an asset counts as absent.
        return false;
    }

private:
    bool Any(platform::ArchiveId archive, std::string_view folder, std::string_view name,
             std::initializer_list<std::string_view> extensions) const
    {
        // "sea" as a picture is tried as GRP\sea.abm, then .bmp, then .cmp, and the first hit ends
        // the search. "sea.bmp" is tried only as it stands, because a dot anywhere in the name
        // counts as its extension.
        const std::string base = std::string(folder) + "\\" + std::string(name);
        if (name.find('.') != std::string_view::npos)
            return m_files.Find(archive, base).has_value();
        return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view extension) {
            return m_files.Find(archive, base + std::string(extension)).has_value();
        });
    }

    // A reference, so the opened game files must outlive this object; it also lets the const
    // Exists call them.
    platform::GameFiles& m_files;
};

// The scripts of a folder of sources (an author's own, with TITLE.TXT beside
// START.TXT), read as if they were the game's txt folder.
class SourceFolderFiles final : public script::IScriptFiles {
public:
    SourceFolderFiles(fs::path folder, bool utf8) : m_folder(std::move(folder)), m_utf8(utf8) {}

    // Answers "txt\START.TXT" from START.TXT directly in the folder, ignoring case. Requests for
    // other folders find nothing.
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override
    {
        constexpr std::string_view kTxt = "txt\\";
        if (!relative.starts_with(kTxt))
            return std::nullopt;
        // The request is CP932 and the directory gives UTF-8, so the wanted name is converted once
        // before the comparison.
        const std::string wanted = Lower(cp932::ToUtf8(relative.substr(kTxt.size())));
        std::error_code error;
        for (const auto& file : fs::directory_iterator(m_folder, error)) {
            if (!file.is_regular_file() || Lower(file.path().filename().string()) != wanted)
                continue;
            // The result goes back as read when the read failed, when no conversion was asked for,
            // when the source carries the mark, or when its text cannot be converted.
            auto bytes = platform::ReadFile(file.path().string());
            std::string converted;
            // A source with the UTF-8 mark is converted as the engine does.
            if (!bytes || !m_utf8 || cp932::StartsWithUtf8Mark(*bytes) ||
                !cp932::TryFromUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                    converted))
                return bytes;
            return std::vector<uint8_t>(converted.begin(), converted.end());
        }
        return std::nullopt;
    }
    // A folder of sources has no compressed scripts, so the checker is left with the loose text.
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view) override { return std::nullopt; }

private:
    fs::path m_folder;
    // Applies to each source read from the folder, not only to the one being checked.
    bool m_utf8;
};

void Print(FILE* out, const script::CheckFinding& finding, const std::string& shownFile)
{
    const char* severity = finding.severity == script::CheckSeverity::Error ? "error" : "warning";
    // A finding without a line concerns the file as a whole and is printed without position.
    if (finding.line > 0)
        std::fprintf(out, "%s:%d:%d: %s: %s\n", shownFile.c_str(), finding.line, finding.column, severity,
                    finding.message.c_str());
    else
        std::fprintf(out, "%s: %s: %s\n", shownFile.c_str(), severity, finding.message.c_str());
}

// Checks `wanted` with the findings printed to `out`; the number of errors.
size_t Report(FILE* out, script::ScriptChecker& checker, const std::vector<std::string>& wanted, bool verbose,
              const std::string& shownFolder, const std::string& sourceFile)
{
    // All wanted scripts are checked before Finish, and the findings are read only after it.
    for (const std::string& name : wanted)
        checker.Check(name);
    checker.Finish();
    for (const script::CheckFinding& finding : checker.Findings()) {
        // A single source file is named as the author gave it.
        std::string shown = finding.file;
        // With the path "src/A.TXT" a finding in "txt/A.TXT" is shown as "src/A.TXT"; with the
        // folder "game" it becomes "game/txt/A.TXT".
        if (!sourceFile.empty() && finding.file.starts_with("txt/"))
            shown = sourceFile;
        else if (!shownFolder.empty())
            shown = shownFolder + "/" + finding.file;
        Print(out, finding, shown);
    }
    const size_t errors = checker.ErrorCount();
    // Goes to standard error, so standard output carries findings alone. Warnings are counted as
    // the findings that are not errors.
    if (verbose)
        std::fprintf(stderr, "zav-scr: %zu script(s) checked: %zu error(s), %zu warning(s)\n", wanted.size(), errors,
                     checker.Findings().size() - errors);
    return errors;
}

} // namespace

size_t CheckSourceFile(const std::string& path, bool utf8Sources, bool verbose, FILE* out)
{
    const fs::path file = path;
    // A bare "START.TXT" has an empty parent path, which cannot be listed; "." stands for the
    // current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    SourceFolderFiles files(folder, utf8Sources);
    std::set<std::string> all;
    AddScriptsIn(folder, ".txt", all);
    const std::string name = cp932::FromUtf8(file.stem().string());
    // Puts the file itself among the known scripts whatever the scan found; the set ignores a name
    // it already has.
    all.insert(name);
    script::ScriptChecker checker(files, std::vector<std::string>(all.begin(), all.end()));
    return Report(out, checker, {name}, verbose, "", path);
}

int RunCheck(int argc, char** argv)
{
    bool verbose = false;
    bool utf8Sources = false;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-v" || arg == "--verbose")
            verbose = true;
        else if (arg == "--from" && i + 1 < argc && std::string_view(argv[i + 1]) == "utf-8" && ++i)
            utf8Sources = true;
        else
            arguments.emplace_back(arg);
    }
    if (arguments.empty()) {
        std::fprintf(stderr, "usage: zav-scr check GAME_DIR [SCRIPT...] | FILE.txt\n");
        return 2;
    }
    fs::path target = arguments[0];
    std::vector<std::string> wanted;
    for (size_t i = 1; i < arguments.size(); ++i)
        wanted.push_back(cp932::FromUtf8(arguments[i]));
    if (fs::is_regular_file(target)) {
        // A script inside a game's txt folder is checked with its game.
        const fs::path parent = target.parent_path();
        // "game/txt/START.TXT" goes on as script START of "game". "txt/START.TXT" names no folder
        // above txt, so it is checked as a lone source.
        if (Lower(parent.filename().string()) != "txt" || !parent.has_parent_path())
            return CheckSourceFile(target.string(), utf8Sources, verbose, stdout) > 0 ? 1 : 0;
        wanted = {cp932::FromUtf8(target.stem().string())};
        target = parent.parent_path();
    }
    if (!fs::is_directory(target)) {
        std::fprintf(stderr, "zav-scr: %s is neither a game folder nor a script file\n", arguments[0].c_str());
        return 2;
    }
    // Opened before the two objects built on it, and destroyed after them.
    platform::GameFiles gameFiles;
    gameFiles.Open(target.string());
    script::GameScriptFiles files(gameFiles);
    GameAssets assets(gameFiles);

    std::set<std::string> all;
    AddLooseScripts(target, "txt", ".txt", all);
    AddLooseScripts(target, "scr", ".scr", all);
    AddArchiveScripts(gameFiles, all);
    // Without named scripts the whole set is checked, in its sorted order.
    if (wanted.empty())
        wanted.assign(all.begin(), all.end());
    if (wanted.empty()) {
        std::fprintf(stderr, "zav-scr: %s holds no scripts\n", arguments[0].c_str());
        return 1;
    }
    script::ScriptChecker checker(files, std::vector<std::string>(all.begin(), all.end()), &assets);
    // Findings name their files from where the author stands.
    std::string shownFolder = target.string();
    // "game//" becomes "game", so the joined names get a single slash; the root "/" is kept by the
    // size test.
    while (shownFolder.size() > 1 && shownFolder.back() == '/')
        shownFolder.pop_back();
    // For "." the prefix is dropped, so a finding reads "txt/START.TXT" and not "./txt/START.TXT".
    return Report(stdout, checker, wanted, verbose, shownFolder == "." ? "" : shownFolder, "") > 0 ? 1 : 0;
}

} // namespace zav::tools
