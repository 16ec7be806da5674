// The static check an author runs before shipping: every script of a game
// indexed as the engine's loader indexes it, then each line looked at for
// what would go wrong at run time:
//   - a ^jp / ^jsb target that is not a local label of its section (and
//     whether any file of the game defines it);
//   - a ^go / ^gsb target file that does not exist, or a label missing in it;
//   - a block (^if, ^sw, ^wh) never closed, a closing or branch line without
//     its block, ^cont / ^brk outside a loop;
//   - a command or macro name that is neither, an unknown keyword;
//   - a named constant (MIDDLE for CENTER, say) that does not exist;
//   - a name used with "%", "!" or "$" that no var or def declares (in any
//     script; `reg`, `dbg` and `bgm` exist from the start);
//   - a picture, sound or movie named by a literal that the game does not
//     hold;
//   - (warnings) a script whose last line the story can run past; a
//     variable used where no way from ::START of START declares it first;
//     a ^jp to a local label of a section the story only runs into (the
//     jump looks in the section last jumped to);
//   - a script that never sets its play mode (without `mode`, a click never
//     advances the text);
//   - whatever the loader itself reports (malformed text lines, choices
//     that are never closed, macro names), each with a plain explanation;
//   - a file written in UTF-8 instead of Shift-JIS.
// Warnings: commands that do nothing by design.
// Findings are placed by the line and column of the author's file (for a
// compressed script, of the text it expands to, which is the file it was
// compiled from).
#pragma once

#include "script/CommandSpec.h"
#include "script/CommandTable.h"
#include "script/ScriptFiles.h"
#include "script/ScriptSource.h"
#include "script/SymbolList.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zav::script {

enum class CheckSeverity { Error, Warning };

struct CheckFinding {
    std::string file;   // where the script was found ("txt/START.TXT"), UTF-8
    int32_t line = 0;   // line of the file, from 1; 0 for the file as a whole
    int32_t column = 0; // character on that line, from 1; 0 with line 0
    CheckSeverity severity = CheckSeverity::Error;
    std::string message; // UTF-8
};

// The pictures and sounds a script may name (the command rows say which
// arguments name them); the check leaves them alone when a script is
// checked without its game.
class IAssetFiles {
public:
    virtual ~IAssetFiles() = default;
    // Whether the game holds `name` (CP932, as the script writes it).
    virtual bool Exists(AssetKind kind, std::string_view name) const = 0;
};

class ScriptChecker {
public:
    // `scripts`: the base names (CP932) of every script of the game, which
    // targets of ^go / ^gsb may name.
    ScriptChecker(IScriptFiles& files, const std::vector<std::string>& scripts, const IAssetFiles* assets = nullptr);
    ~ScriptChecker();

    // Checks one script (CP932 base name) and appends its findings.
    void Check(std::string_view name);
    // After the last Check: what concerns the scripts together (no script
    // sets a play mode).
    void Finish();
    const std::vector<CheckFinding>& Findings() const { return m_findings; }
    size_t ErrorCount() const;

private:
    struct Script;
    struct Blocks;

    Script* Find(std::string_view name);
    Script& Load(const std::string& name);
    void CollectDeclarations(std::string_view line);
    void CheckLine(Script& script, size_t at, std::string_view line, Blocks& blocks, bool inMacro);
    void CheckKeyword(Script& script, size_t at, std::string_view line, Blocks& blocks, bool inMacro);
    void CheckGoTarget(Script& script, size_t at, std::string_view argument, std::string_view keyword);
    void CheckCommand(Script& script, size_t at, std::string_view line);
    void CheckArguments(Script& script, size_t at, std::string_view line, const CommandSpec& command, size_t start);
    void CheckStringTerms(Script& script, size_t at, std::string_view line);
    void CheckVariables(Script& script, size_t at, std::string_view line, bool textLine);
    void CloseBlocks(Script& script, Blocks& blocks);
    // The ways through all scripts: a script that can run past its end, a
    // variable used where no way from the start has declared it.
    void CheckFlow();
    void CheckRunIntoSection(Script& script, int32_t labelLine);
    // For a jump to a missing label: where the label is, if anywhere.
    std::string NowhereNote(std::string_view label) const;
    // A finding at the line starting at `at` in the script's text; `within`
    // is the byte of the stored (blank-free) statement it points at.
    void Add(const Script& script, size_t at, std::string message, CheckSeverity severity = CheckSeverity::Error,
             size_t within = 0);

    IScriptFiles& m_files;
    const IAssetFiles* m_assets;
    CommandTable m_commands;
    SymbolList m_constants;
    std::map<std::string, std::unique_ptr<Script>> m_scripts;
    std::set<std::string> m_macros;
    std::set<std::string, std::less<>> m_declared;
    bool m_setsPlayMode = false;
    std::vector<CheckFinding> m_findings;
    // "macro NAME: " while a macro's lines are checked.
    std::string m_macroPrefix;
};

} // namespace zav::script
