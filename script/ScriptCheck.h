// The static check an author runs before shipping: every script of a game
// indexed as the engine's loader indexes it, then each line looked at for
// what would go wrong at run time:
//   - a ^jp / ^jsb target that is not a local label of its section;
//   - a ^go / ^gsb target file that does not exist, or a label missing in it;
//   - a block (^if, ^sw, ^wh) never closed, a closing or branch line without
//     its block, ^cont / ^brk outside a loop;
//   - a command or macro name that is neither, an unknown keyword;
//   - a name used with "%", "!" or "$" that no var or def declares (in any
//     script; `reg`, `dbg` and `bgm` exist from the start);
//   - whatever the loader itself reports (malformed text lines, macro names).
// Line numbers are the engine's logical line numbers, as `zav-scr lines`
// prints them and as the engine's own messages give them.
#pragma once

#include "script/CommandTable.h"
#include "script/ScriptFiles.h"
#include "script/ScriptSource.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zav::script {

struct CheckFinding {
    std::string file; // where the script was found ("txt/START.TXT"), UTF-8
    int32_t line = 0; // logical line; 0 for the file as a whole or a macro
    std::string message; // UTF-8
};

class ScriptChecker {
public:
    // `scripts`: the base names (CP932) of every script of the game, which
    // targets of ^go / ^gsb may name.
    ScriptChecker(IScriptFiles& files, const std::vector<std::string>& scripts);
    ~ScriptChecker();

    // Checks one script (CP932 base name) and appends its findings.
    void Check(std::string_view name);
    const std::vector<CheckFinding>& Findings() const { return m_findings; }

private:
    struct Script;
    struct Blocks;

    Script* Find(std::string_view name);
    Script& Load(const std::string& name);
    void CollectDeclarations(std::string_view line);
    void CheckLine(Script& script, int32_t number, std::string_view line, Blocks& blocks, bool inMacro);
    void CheckKeyword(Script& script, int32_t number, std::string_view line, Blocks& blocks, bool inMacro);
    void CheckGoTarget(Script& script, int32_t number, std::string_view argument, std::string_view keyword);
    void CheckCommand(Script& script, int32_t number, std::string_view line);
    void CheckVariables(Script& script, int32_t number, std::string_view line, bool textLine);
    void CloseBlocks(Script& script, int32_t number, Blocks& blocks);
    void Add(const Script& script, int32_t number, std::string message);

    IScriptFiles& m_files;
    CommandTable m_commands;
    std::map<std::string, std::unique_ptr<Script>> m_scripts;
    std::set<std::string> m_macros;
    std::set<std::string> m_declared;
    std::vector<CheckFinding> m_findings;
    // "macro NAME: " while a macro's lines are checked.
    std::string m_macroPrefix;
};

} // namespace zav::script
