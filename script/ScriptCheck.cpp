/*
 * Checks game scripts without running them and collects findings with file, line and column. The
 * constructor loads the listed scripts first and gathers their declared variables and macro names,
 * so that a check of one script knows what another declares. Check then walks one script's logical
 * lines and after them its macro bodies, sending each line by its kind to the checks for keywords,
 * commands, string terms and variables. Finish comes last, since it follows the story's flow
 * through the scripts loaded by then. Loaded scripts stay cached, and a jump to another file can
 * add to them in the middle of a check.
 */
#include "script/ScriptCheck.h"

#include "base/Cp932.h"
#include "script/KeywordSpec.h"
#include "script/LineVariables.h"
#include "script/NamedConstants.h"
#include "script/ScriptFlow.h"
#include "script/ScriptMessages.h"
#include "script/Tokens.h"

#include <algorithm>
#include <array>
#include <functional>

namespace zav::script {

namespace {

// The variables that exist from the start.
const std::set<std::string, std::less<>> kPredefined = {"reg", "dbg", "bgm"};

// What the loader's messages mean, for an author reading them in a
// terminal.
std::string ExplainLoaderMessage(std::string_view caption, std::string_view text)
{
    // This caption and the next differ only in the closing "。", yet stand for different problems,
    // so both are compared whole and not by prefix.
    if (caption == "表示文字列が不正です。")
        return "a text line holds only full-width characters and escapes: a half-width character ends it "
               "(write \"！\" for \"!\", \"？\" for \"?\")";
    if (caption == "表示文字列が不正です")
        return "an escape after \\ or @ in a text line is not one the engine knows (\\n \\p \\f \\i \\c \\s \\C "
               "\\0-\\9); the rest of the line is dropped";
    if (text == "名前表示指定が不正です。")
        return "a name label [NAME] must close with ] on its line and be followed by full-width text or the line end";
    // From here on the messages carry a name or other varying text, so a fixed part is matched
    // instead of the whole.
    if (text.starts_with("選択肢が"))
        return "a choice line /A/B// must end with // before the next ::label";
    if (text.starts_with("マクロ名にキーワード"))
        return "a macro may not take the name of a command";
    if (text.starts_with("マクロ名 "))
        return "a macro of this name is defined already";
    if (text.find("を閉じる ^endm がありません") != std::string_view::npos)
        return "the macro runs to the end of the script: close it with ^endm";
    if (text.starts_with("変数 "))
        return "the macro's name is taken from a string variable that is not declared";
    // Empty means no explanation is known; Check then shows the loader's own message alone.
    return {};
}

// Keeps what the loader reports while a script is indexed, with where in
// the text the problem lies.
class RecordingSink final : public platform::IMessageSink {
public:
    struct Message {
        std::string caption;
        std::string text;
        size_t at = 0;
    };

    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        // The offset is asked for at the moment of the report, because the source keeps just the
        // last problem's place and the next report replaces it. Without `where` the message is put
        // at offset 0.
        messages.push_back({std::string(caption), std::string(text), where ? where() : 0});
        // Answers at once, so indexing goes on and one pass gathers the later problems too.
        return platform::MsgBoxAnswer::Ok;
    }
    std::function<size_t()> where;
    std::vector<Message> messages;
};

// The loader's view of the engine: the command names (macros may not take
// them), no variables yet, play mode 0.
class CheckHost final : public IScriptHost {
public:
    explicit CheckHost(const CommandTable& commands) : m_commands(commands) {}
    bool IsCommandName(std::string_view name) const override { return m_commands.Find(name) >= 0; }
    // No script has run, so no string variable has a value while the loader works.
    std::optional<std::string> StringVariable(std::string_view) const override { return std::nullopt; }
    int32_t PlayMode() const override { return 0; }

private:
    const CommandTable& m_commands;
};

// Expects a line that begins with "^" and steps over that byte. Callers use the length of the
// result to find the argument: "^jp(LOOP)" gives "jp", and the argument starts at 1 + 2 = 3, with
// "(LOOP)".
std::string_view KeywordOf(std::string_view line)
{
    LineCursor cursor(line);
    cursor.Skip(1);
    return ReadCommandName(cursor);
}

// One argument of a command's list: where it starts in the line and its
// text up to the next top-level comma or the closing parenthesis.
struct ArgumentText {
    size_t start = 0;
    std::string_view text;
};

// `open` must be the index of the "("; with anything else there, the list is empty. For
// "foo(1,(2,3))" and open 3 the result is "1" at 4 and "(2,3)" at 6, as the comma at 8 lies one
// level deeper. "()" gives one empty argument, not none.
std::vector<ArgumentText> SplitArguments(std::string_view line, size_t open)
{
    std::vector<ArgumentText> arguments;
    if (open >= line.size() || line[open] != '(')
        return arguments;
    size_t start = open + 1;
    int depth = 0;
    for (size_t i = start; i < line.size(); ++i) {
        const char c = line[i];
        if (cp932::IsLeadByte(c)) {
            // The second byte of a character can itself have the value of a lead byte. Reading it
            // as one would swallow the byte after it, perhaps a comma, so the pair is passed as a
            // whole.
            ++i;
        } else if (c == '"' || c == '\'') {
            // Strings end at a double quote; a backslash keeps the next character.
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\' || cp932::IsLeadByte(line[i]))
                    ++i;
        } else if (c == '(') {
            ++depth;
        } else if ((c == ',' && depth == 0) || (c == ')' && depth-- == 0)) {
            // The test above also counts down: an inner ")" lowers `depth` and is passed over,
            // while the one met at depth 0 ends the last argument and the list.
            arguments.push_back({start, line.substr(start, i - start)});
            start = i + 1;
            if (c == ')')
                return arguments;
        }
    }
    // Reached when the list has no closing parenthesis: the rest of the line counts as the last
    // argument.
    arguments.push_back({start, line.substr(std::min(start, line.size()))});
    return arguments;
}

// The text of a quoted literal argument, else nullopt.
std::optional<std::string> LiteralText(std::string_view argument)
{
    // A variable or a number gives nullopt, which lets the caller skip names that can't be known
    // before the script runs.
    if (argument.empty() || (argument[0] != '"' && argument[0] != '\''))
        return std::nullopt;
    LineCursor cursor(argument.substr(1));
    // Takes the messages of ReadString and is then thrown away, so reading a literal here adds no
    // finding.
    RecordingSink quiet;
    ScriptMessages messages(quiet);
    return std::string(ReadString(cursor, messages));
}

// Where a script was read from, as a path an author recognises.
std::string DisplayPath(ScriptOrigin origin, const std::string& utf8Name)
{
    // Archive and Fallback leave the switch and share the archive path below it, so a script that
    // was not found still gets a path to show.
    switch (origin) {
    case ScriptOrigin::TextFile: return "txt/" + utf8Name + ".TXT";
    case ScriptOrigin::CompressedFile: return "SCR/" + utf8Name + ".scr";
    case ScriptOrigin::Archive:
    case ScriptOrigin::Fallback: break;
    }
    return "SCR.AOS/" + utf8Name + ".SCR";
}

std::string_view KindWord(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Picture: return "picture";
    case AssetKind::Music: return "music";
    case AssetKind::Ambience: return "ambience";
    case AssetKind::Effect: return "sound effect";
    case AssetKind::Voice: return "voice";
    case AssetKind::Movie:
    case AssetKind::Avi: return "movie";
    }
    return "file";
}

} // namespace

// One script as loaded, with what has been reported about it. `source` is built on
// `loaderMessages` and `host`, so it is declared after them and thus destroyed before them; keep
// that order.
struct ScriptChecker::Script {
    std::string name;    // CP932
    std::string display; // UTF-8 path of the file found
    bool found = false;
    // Set for text that looks like UTF-8 but has no mark. Check then reports this alone and leaves
    // the lines unchecked.
    bool utf8 = false;
    std::vector<cp932::Unconvertible> unconvertible; // of a source with the UTF-8 mark
    RecordingSink loaderMessages;
    std::unique_ptr<IScriptHost> host;
    std::unique_ptr<ScriptSource> source;
    // Undeclared variables already reported, so that a name used on many lines gives one finding
    // per script.
    std::set<std::string> reportedNames;
    std::vector<size_t> physicalLines; // where each line of the file begins

    // The line and column (from 1) of `offset` in the text; `within`
    // blank-free bytes further on for a statement.
    std::pair<int32_t, int32_t> Position(size_t offset, size_t within) const
    {
        const std::span<const uint8_t> text = source->Text();
        offset = std::min(offset, text.size());
        // Statement lines are stored without blanks, so `within` counts only the bytes that are
        // not blank. For "^jp ( X )" with offset 0 and within 4, the bytes "^", "j", "p" and "("
        // use up the count, the blank at 3 does not, and the blank at 5 is then skipped: the
        // result is "X" at 6. The walk stops at the physical line's end.
        while (within > 0 && offset < text.size() && text[offset] != '\r' && text[offset] != '\n') {
            if (text[offset] != ' ' && text[offset] != '\t')
                --within;
            ++offset;
        }
        while (offset < text.size() && (text[offset] == ' ' || text[offset] == '\t'))
            ++offset;
        const auto next = std::upper_bound(physicalLines.begin(), physicalLines.end(), offset);
        const size_t line = static_cast<size_t>(next - physicalLines.begin());
        const size_t lineStart = line > 0 ? physicalLines[line - 1] : 0;
        int32_t column = 1;
        // Counts characters and not bytes: after two full-width characters, four bytes, the column
        // is 3.
        for (size_t i = lineStart; i < offset; i += cp932::IsLeadByte(text[i]) && i + 1 < offset ? 2 : 1)
            ++column;
        return {static_cast<int32_t>(std::max<size_t>(line, 1)), column};
    }
};

// Where each open block began, by kind of block.
struct ScriptChecker::Blocks {
    // Byte offsets of the openers still waiting for their closer, the innermost last, with a
    // separate stack for each kind.
    std::array<std::vector<size_t>, 4> open;

    // The kind is used directly as an index, so its values must stay below the size of the array.
    // A new kind also has to be named in CloseBlocks, or its unclosed blocks go unreported.
    std::vector<size_t>& Of(BlockKind block) { return open[static_cast<size_t>(block)]; }
};

// The whole list is loaded before any check, because a variable or macro used in one script may be
// declared in another. A script that can't be found is passed over here; it is Check that reports
// it.
ScriptChecker::ScriptChecker(IScriptFiles& files, const std::vector<std::string>& scripts, const IAssetFiles* assets)
    : m_files(files), m_assets(assets)
{
    RegisterNamedConstants(m_constants);
    m_declared = kPredefined;
    for (const std::string& name : scripts) {
        Script& script = Load(name);
        if (!script.found)
            continue;
        for (int32_t n = 1; n <= script.source->LineCount(); ++n)
            CollectDeclarations(script.source->Line(n));
        // Macro bodies are kept apart from the script's lines and need their own pass, or a
        // variable declared inside a macro would count as undeclared.
        for (const Macro& macro : script.source->Macros().All()) {
            m_macros.insert(macro.name);
            for (const std::string& line : macro.lines)
                CollectDeclarations(line);
        }
    }
}

// Defined here, where Script is complete: destroying the pointers to it needs the full type.
ScriptChecker::~ScriptChecker() = default;

size_t ScriptChecker::ErrorCount() const
{
    // Warnings are left out, so a script with nothing but warnings counts as having no errors.
    return static_cast<size_t>(std::count_if(m_findings.begin(), m_findings.end(), [](const CheckFinding& f) {
        return f.severity == CheckSeverity::Error;
    }));
}

void ScriptChecker::CollectDeclarations(std::string_view line)
{
    if (KindOfLine(line) == LineKind::Command) {
        LineCursor cursor(line);
        // Once set it stays set: a single "mode" command in a script or macro body is enough to
        // drop the play mode warning in Finish. Its argument is not looked at.
        m_setsPlayMode = m_setsPlayMode || ReadCommandName(cursor) == "mode";
    }
    std::vector<std::string_view> names;
    DeclaredNames(line, names);
    for (const std::string_view name : names)
        m_declared.emplace(name);
}

// Loads the script if it is not held yet. Null means that no text could be read for it.
ScriptChecker::Script* ScriptChecker::Find(std::string_view name)
{
    Script& script = Load(std::string(name));
    return script.found ? &script : nullptr;
}

// Scripts that could not be read are cached as well, so their files are not looked for again. The
// reference stays good when more scripts are loaded, because the map holds pointers and the Script
// itself does not move; the checks rely on this when a ^go brings in another file.
ScriptChecker::Script& ScriptChecker::Load(const std::string& name)
{
    auto it = m_scripts.find(name);
    if (it != m_scripts.end())
        return *it->second;
    auto script = std::make_unique<Script>();
    script->name = name;
    ScriptText found = ReadScriptText(m_files, name, kScriptTextMax);
    script->display = DisplayPath(found.origin, Utf8(name));
    // Recorded before the text is looked at, since a damaged script may have no text at all. The
    // empty caption makes Check print it without brackets.
    if (found.Damaged())
        script->loaderMessages.messages.push_back({"", "the compressed script is damaged", 0});
    std::optional<std::vector<uint8_t>>& text = found.bytes;
    script->host = std::make_unique<CheckHost>(m_commands);
    script->source = std::make_unique<ScriptSource>(script->loaderMessages, m_files, *script->host);
    if (text) {
        script->found = true;
        // Text that carried the UTF-8 mark is already converted when it gets here, so only
        // unmarked text is tested.
        script->utf8 = !found.utf8Marked && cp932::LooksLikeUtf8(*text);
        script->unconvertible = std::move(found.unconvertible);
        const ScriptSource* source = script->source.get();
        // Set only while Index runs, so that each message of the loader gets the place of its own
        // problem.
        script->loaderMessages.where = [source] { return source->ProblemOffset(); };
        script->source->Index(*text);
        script->loaderMessages.where = nullptr;
        script->physicalLines.push_back(0);
        for (size_t i = 0; i < text->size(); ++i) {
            const uint8_t c = (*text)[i];
            // A CR LF pair counts once, at its LF, and a CR alone counts too. "a\r\nb\rc" gives
            // the starts 0, 3 and 5. The list is in rising order, as the search in Position needs.
            if (c == '\n' || (c == '\r' && (i + 1 == text->size() || (*text)[i + 1] != '\n')))
                script->physicalLines.push_back(i + 1);
        }
    }
    Script& result = *script;
    m_scripts.emplace(name, std::move(script));
    return result;
}

// `at` is an offset in the script's text and `within` the number of non-blank bytes to go on from
// there. The macro prefix is empty except while Check walks a macro body.
void ScriptChecker::Add(const Script& script, size_t at, std::string message, CheckSeverity severity, size_t within)
{
    const auto [line, column] = script.Position(at, within);
    m_findings.push_back({script.display, line, column, severity, m_macroPrefix + std::move(message)});
}

void ScriptChecker::Check(std::string_view name)
{
    Script& script = Load(std::string(name));
    // A script that was not found but left a message, such as a damaged one, goes on to have that
    // message reported instead of being called missing.
    if (!script.found && script.loaderMessages.messages.empty()) {
        m_findings.push_back({Utf8(name), 0, 0, CheckSeverity::Error,
                              "no such script (txt\\" + Utf8(name) + ".TXT, SCR\\" + Utf8(name) + ".scr or " +
                                  Utf8(name) + ".SCR in SCR.AOS)"});
        return;
    }
    if (script.utf8) {
        // The engine reads Shift-JIS: every Japanese character would come
        // out garbled, so the reasons below would only repeat this one.
        m_findings.push_back({script.display, 1, 1, CheckSeverity::Error,
                              "the file is UTF-8, but the engine reads Shift-JIS (CP932): convert it with "
                              "`zav-scr compile " + script.display + " -o SCR/" + Utf8(name) +
                                  ".scr --from utf-8` (and remove the .TXT) or `iconv -f UTF-8 -t CP932`"});
        return;
    }
    for (const cp932::Unconvertible& place : script.unconvertible)
        m_findings.push_back({script.display, place.line, place.column, CheckSeverity::Error,
                              (place.character.empty() ? std::string("a byte that is not UTF-8")
                                                       : "the character \"" + place.character + "\"") +
                                  " has no Shift-JIS (CP932) form: the engine shows ？ in its place"});
    for (const RecordingSink::Message& message : script.loaderMessages.messages) {
        const std::string explanation = ExplainLoaderMessage(message.caption, message.text);
        std::string text = message.caption.empty() ? message.text : "[" + message.caption + "] " + message.text;
        if (!explanation.empty())
            text += ": " + explanation;
        if (script.found)
            Add(script, message.at, text);
        else
            m_findings.push_back({script.display, 0, 0, CheckSeverity::Error, text});
    }
    if (!script.found)
        return;

    ScriptSource& source = *script.source;
    Blocks blocks;
    // The source remembers the section it is in, and local labels are looked up there. Starting at
    // 0 clears what an earlier walk left behind.
    source.EnterSection(0);
    for (int32_t n = 1; n <= source.LineCount(); ++n) {
        const std::string_view line = source.Line(n);
        // Must come before the lines of the section are checked, or their ^jp and ^jsb targets
        // would be looked up among the previous section's labels.
        if (line.starts_with("::"))
            source.EnterSection(n);
        CheckLine(script, source.LineStart(n), line, blocks, false);
    }
    // The blocks are carried across global labels, so one is called unclosed only after the
    // script's last line.
    CloseBlocks(script, blocks);

    for (const Macro& macro : source.Macros().All()) {
        m_macroPrefix = "macro " + Utf8(macro.name) + ": ";
        // Each macro starts with no open blocks: one that opens in a macro must also close in it,
        // whatever the script around the call does.
        Blocks macroBlocks;
        // A line with no recorded start is reported at the macro's own offset.
        for (size_t i = 0; i < macro.lines.size(); ++i)
            CheckLine(script, i < macro.lineStarts.size() ? macro.lineStarts[i] : macro.offset, macro.lines[i],
                      macroBlocks, true);
        CloseBlocks(script, macroBlocks);
        // Findings made after this macro would otherwise carry its name.
        m_macroPrefix.clear();
    }
}

// Call after the scripts have been checked, as scripts loaded through ^go and ^gsb targets then
// take part in the flow as well.
void ScriptChecker::Finish()
{
    CheckFlow();
    if (m_setsPlayMode || m_scripts.empty())
        return;
    // The finding belongs to no single line, so it goes to the top of START, or of the first
    // script held when START was not loaded.
    const auto start = m_scripts.find("START");
    const Script& script = start != m_scripts.end() ? *start->second : *m_scripts.begin()->second;
    if (!script.found)
        return;
    Add(script, 0,
        "no script sets the play mode: until mode(1) (or 2) runs, a click never advances the text",
        CheckSeverity::Warning);
}

void ScriptChecker::CheckFlow()
{
    std::vector<FlowScript> scripts;
    // Filled in step with `scripts`, so the script index in a FlowPlace fits both. Scripts without
    // text are left out of both.
    std::vector<Script*> byIndex;
    // The names declared in the body of each macro. Macros of the same name in several scripts
    // have their names put together.
    std::map<std::string, std::vector<std::string>, std::less<>> macroDeclarations;
    for (auto& [name, script] : m_scripts) {
        if (!script->found)
            continue;
        scripts.push_back({name, script->source.get()});
        byIndex.push_back(script.get());
        for (const Macro& macro : script->source->Macros().All())
            for (const std::string& line : macro.lines)
                if (KindOfLine(line) == LineKind::Command) {
                    std::vector<std::string_view> names;
                    DeclaredNames(line, names);
                    macroDeclarations[macro.name].insert(macroDeclarations[macro.name].end(), names.begin(),
                                                         names.end());
                }
    }
    const ScriptFlow flow(scripts);
    for (const FlowPlace& place : flow.RunsPastEnd()) {
        Script& script = *byIndex[place.script];
        Add(script, script.source->LineStart(place.line),
            "the story can run past the last line of the script after this line: end it with ^jp, ^go, ^ret, "
            "backtitle or exit",
            CheckSeverity::Warning);
    }

    for (const FlowPlace& place : flow.SectionsOnlyRunInto())
        CheckRunIntoSection(*byIndex[place.script], place.line);

    // Gives the names that exist once this line has run: its own, and for a macro call also those
    // declared in the macro's body. Without the second part, variables set up through a macro
    // would be warned about.
    auto declares = [&](std::string_view line, ScriptFlow::NameList& names) {
        if (KindOfLine(line) != LineKind::Command)
            return;
        std::vector<std::string_view> declared;
        DeclaredNames(line, declared);
        names.assign(declared.begin(), declared.end());
        LineCursor cursor(line);
        if (const auto macro = macroDeclarations.find(ReadCommandName(cursor)); macro != macroDeclarations.end())
            names.insert(names.end(), macro->second.begin(), macro->second.end());
    };
    // Keeps the warnings to one for each name and script, at the first place visited.
    std::set<std::pair<size_t, std::string>> reported;
    auto visit = [&](FlowPlace place, const std::vector<bool>& declared, const std::vector<std::string>& names) {
        Script& script = *byIndex[place.script];
        const std::string_view line = script.source->Line(place.line);
        const LineKind kind = KindOfLine(line);
        if (kind == LineKind::Empty || kind == LineKind::Selection || kind == LineKind::GlobalLabel ||
            kind == LineKind::LocalLabel || kind == LineKind::Ignored)
            return;
        const bool textLine = kind == LineKind::Text;
        for (const VariableUse& use : VariableUses(line, textLine)) {
            const std::string name(use.name);
            if (kPredefined.count(name) || !m_declared.count(name))
                continue; // predefined, or the check above reports it
            const auto known = std::find(names.begin(), names.end(), name);
            // `declared` runs parallel to `names`. A name that is missing from `names` is treated
            // like one not yet declared.
            if (known != names.end() && declared[static_cast<size_t>(known - names.begin())])
                continue;
            if (!reported.emplace(place.script, name).second)
                continue;
            Add(script, script.source->LineStart(place.line),
                use.kind + Utf8(name) + " is used before any var or def declares it: no way from ::START of "
                                        "START to here passes one",
                CheckSeverity::Warning, textLine ? 0 : use.where);
        }
    };
    flow.Declarations(declares, visit);
}

void ScriptChecker::CheckRunIntoSection(Script& script, int32_t labelLine)
{
    // A ^jp looks among the local labels of the section last jumped to:
    // running into this one from the line before does not make its own
    // labels the ones found.
    ScriptSource& source = *script.source;
    // Drops the "::" and leaves the bare name for the message.
    const std::string_view section = source.Line(labelLine).substr(2);
    for (int32_t n = labelLine + 1; n <= source.LineCount() && !source.Line(n).starts_with("::"); ++n) {
        const std::string_view line = source.Line(n);
        if (KindOfLine(line) != LineKind::Keyword)
            continue;
        const std::string_view keyword = KeywordOf(line);
        if (keyword != "jp" && keyword != "jsb")
            continue;
        // "^jp(LOOP)" becomes "(LOOP)", then "LOOP)", then "LOOP". With no ")" the rest of the
        // line is kept.
        std::string_view target = line.substr(1 + keyword.size());
        target = target.substr(target.starts_with('(') ? 1 : 0);
        target = target.substr(0, target.find(')'));
        for (int32_t k = labelLine + 1; k <= source.LineCount() && !source.Line(k).starts_with("::"); ++k) {
            if (KindOfLine(source.Line(k)) == LineKind::LocalLabel && source.Line(k).substr(1) == target) {
                // The count passes "^", the keyword and "(": 4 for ^jp, so the finding points at
                // the target.
                Add(script, source.LineStart(n),
                    "^" + std::string(keyword) + " target " + Utf8(target) + " is a local label of ::" +
                        Utf8(section) + ", which the story only runs into from the line before: a jump looks in "
                        "the section last jumped to, so go into this one with ^go(." + Utf8(section) + ")",
                    CheckSeverity::Warning, 2 + keyword.size());
                // One warning for a jump is enough, even if the label stands twice in the section.
                break;
            }
        }
    }
}

// `at` is where the logical line begins in the text. `blocks` must be the same object for the
// lines of one script or macro, since openers and closers meet through it. Labels, selections and
// empty lines have nothing to check.
void ScriptChecker::CheckLine(Script& script, size_t at, std::string_view line, Blocks& blocks, bool inMacro)
{
    switch (KindOfLine(line)) {
    case LineKind::Keyword:
        CheckKeyword(script, at, line, blocks, inMacro);
        CheckVariables(script, at, line, false);
        return;
    case LineKind::Command:
        CheckCommand(script, at, line);
        CheckVariables(script, at, line, false);
        return;
    case LineKind::StringAssignment:
        CheckStringTerms(script, at, line);
        CheckVariables(script, at, line, false);
        return;
    case LineKind::IntegerAssignment:
        CheckVariables(script, at, line, false);
        return;
    case LineKind::Text:
        CheckVariables(script, at, line, true);
        return;
    default:
        return;
    }
}

void ScriptChecker::CheckKeyword(Script& script, size_t at, std::string_view line, Blocks& blocks, bool inMacro)
{
    const std::string_view keyword = KeywordOf(line);
    const std::string_view argument = line.substr(1 + keyword.size());
    const KeywordSpec* spec = FindKeywordSpec(keyword);
    if (!spec) {
        Add(script, at, "unknown keyword ^" + Utf8(keyword));
        return;
    }
    if (spec->keyword == Keyword::Jp || spec->keyword == Keyword::Jsb) {
        // In a macro the section is the caller's: not known here.
        if (inMacro || argument.starts_with("($"))
            return;
        std::string_view target = argument.substr(argument.starts_with('(') ? 1 : 0);
        target = target.substr(0, target.find(')'));
        // Looks in the section that Check entered last, so the answer depends on the lines having
        // been walked in order.
        if (!script.source->FindLocalLabel(target))
            Add(script, at, "^" + std::string(keyword) + " target " + Utf8(target) +
                                " is not a local label of this section" + NowhereNote(target),
                CheckSeverity::Error, 2 + keyword.size());
        return;
    }
    if (spec->keyword == Keyword::Go || spec->keyword == Keyword::Gsb) {
        CheckGoTarget(script, at, argument, keyword);
        return;
    }
    if (spec->role == BlockRole::None)
        return;
    std::vector<size_t>& open = blocks.Of(spec->block);
    if (spec->role == BlockRole::Opens) {
        // An opener at offset 40 leaves 40 on the stack and its closer takes it off again. What is
        // still there at the end is reported by CloseBlocks at that offset.
        open.push_back(at);
    } else if (open.empty()) {
        // Covers closers and the keywords that divide a block. Nothing is taken off the empty
        // stack, so later blocks still pair up.
        Add(script, at, "^" + std::string(keyword) + (spec->role == BlockRole::Closes ? " without ^" : " outside ^") +
                            std::string(BlockKeyword(spec->block, BlockRole::Opens)));
    } else if (spec->role == BlockRole::Closes) {
        open.pop_back();
    }
}

// Takes "(file)", "(file.label)" and "(.label)". "(.MENU)" is label MENU of this script, and
// "(CH2)" and "(CH2.)" both mean START of CH2. Without "(", or with something other than "." or
// ")" after the name, the target is malformed.
void ScriptChecker::CheckGoTarget(Script& script, size_t at, std::string_view argument, std::string_view keyword)
{
    LineCursor cursor(argument);
    const bool opened = cursor.Accept('(');
    if (opened && cursor.Peek() == '$')
        return; // a target held in a variable is known only at run time
    RecordingSink quiet;
    ScriptMessages messages(quiet);
    std::string file(ReadName(cursor, messages));
    std::string label = "START";
    if (opened && cursor.Accept('.')) {
        const std::string_view rest = cursor.Rest();
        label = std::string(rest.substr(0, rest.find(')')));
        if (label.empty())
            label = "START";
    } else if (!opened || cursor.Peek() != ')') {
        Add(script, at, "malformed ^" + std::string(keyword) + " target");
        return;
    }
    if (file.empty())
        file = script.name;
    const size_t within = 2 + keyword.size();
    // May load a script that was not in the list, so the set of scripts can grow here.
    const Script* target = Find(file);
    if (!target) {
        Add(script, at, "^" + std::string(keyword) + " target file " + Utf8(file) + " does not exist",
            CheckSeverity::Error, within);
        return;
    }
    if (!target->source->FindLabel(label))
        Add(script, at, "^" + std::string(keyword) + " target label " + Utf8(label) + " does not exist in " +
                            Utf8(file) + NowhereNote(label),
            CheckSeverity::Error, within);
}

// Tells the author where a missing label does exist. The first match wins, with a script's global
// labels tried before its local ones. The text is appended straight to a message, so it brings its
// own leading space or semicolon.
std::string ScriptChecker::NowhereNote(std::string_view label) const
{
    for (const auto& [name, script] : m_scripts) {
        if (!script->found)
            continue;
        const ScriptSource& source = *script->source;
        if (source.FindLabel(label))
            return " (it is a label of " + Utf8(name) + ")";
        for (int32_t n = 1; n <= source.LineCount(); ++n)
            if (KindOfLine(source.Line(n)) == LineKind::LocalLabel && source.Line(n).substr(1) == label)
                return " (it is a local label in " + Utf8(name) + ", line " + std::to_string(n) + ")";
    }
    return "; no file of the game defines it";
}

void ScriptChecker::CheckCommand(Script& script, size_t at, std::string_view line)
{
    LineCursor cursor(line);
    const std::string name(ReadCommandName(cursor));
    const int number = m_commands.Find(name);
    if (number < 0) {
        // Macro names are gathered from the listed scripts together, so a macro defined in another
        // file is accepted.
        if (!m_macros.count(name))
            Add(script, at, "unknown command or macro " + Utf8(name) + " (docs/script-reference.md lists them)");
        return;
    }
    const CommandFlags flags = m_commands.Flags(number);
    if (flags & kCommandNoOp)
        Add(script, at, name + " does nothing in this engine", CheckSeverity::Warning);
    // The commands below 128 read the rest of their line themselves.
    const CommandSpec* spec = FindCommandSpec(name);
    if (spec && number >= kFirstArgumentCommand)
        CheckArguments(script, at, line, *spec, name.size());
}

void ScriptChecker::CheckArguments(Script& script, size_t at, std::string_view line, const CommandSpec& command,
                                   size_t open)
{
    const std::vector<ArgumentText> arguments = SplitArguments(line, open);
    for (const ArgumentText& argument : arguments) {
        const std::string_view text = argument.text;
        if (text.empty())
            continue;
        const char c = text[0];
        // These characters begin a variable, a string or a number. Other arguments are taken for a
        // named constant.
        if (c == '%' || c == '!' || c == '$' || c == '"' || c == '\'' || c == '-' || c == '~' || IsDigit(c))
            continue;
        size_t length = 0;
        // The name ends at the first character that can't belong to it, so "LEFT+1" is looked up
        // as "LEFT". Full-width characters count as part of the name and are taken as two bytes.
        while (length < text.size() && (IsIdentifierChar(text[length]) || cp932::IsLeadByte(text[length])))
            length += cp932::IsLeadByte(text[length]) ? 2 : 1;
        const std::string name(text.substr(0, std::min(length, text.size())));
        if (!m_constants.Find(name)) {
            // The engine stops reading the list here: what follows is lost too.
            Add(script, at, "named constant " + Utf8(name) + " does not exist (the constants: LEFT, CENTER, RIGHT, "
                                "SIZE, POS, TXT, FRM ...; see docs/script-reference.md)",
                CheckSeverity::Error, argument.start);
            return;
        }
    }

    // With no asset files given, the checks end with the constants.
    if (!m_assets)
        return;
    auto subCommand = [&](int index) -> std::optional<int32_t> {
        if (index < 0 || static_cast<size_t>(index) >= arguments.size())
            return std::nullopt;
        const std::string name(arguments[static_cast<size_t>(index)].text);
        if (const SymbolEntry* constant = m_constants.Find(name))
            return constant->Int();
        char* end = nullptr;
        // Base 0 also reads "0x10" as 16 and "010" as 8. Characters left over after the number, or
        // a variable, give nullopt.
        const long value = std::strtol(name.c_str(), &end, 0);
        return end && *end == '\0' && !name.empty() ? std::optional<int32_t>(static_cast<int32_t>(value))
                                                    : std::nullopt;
    };
    for (const AssetArgument& asset : command.assets) {
        // A negative `whenArgument` means the asset applies to every form of the command.
        // Otherwise the argument must be known and equal to `whenValue`; a variable there gives
        // nullopt, which differs from any value, so the asset is skipped.
        if (asset.whenArgument >= 0 && subCommand(asset.whenArgument) != asset.whenValue)
            continue;
        if (asset.index >= arguments.size())
            continue;
        const std::optional<std::string> name = LiteralText(arguments[asset.index].text);
        // Names built at run time and empty names are passed over; only a literal name can be
        // looked up.
        if (!name || name->empty() || m_assets->Exists(asset.kind, *name))
            continue;
        Add(script, at, "the " + std::string(KindWord(asset.kind)) + " \"" + Utf8(*name) + "\" is not in the game",
            CheckSeverity::Error, arguments[asset.index].start);
    }
}

void ScriptChecker::CheckStringTerms(Script& script, size_t at, std::string_view line)
{
    // "$name=term+term": a bare name among the terms is a named constant.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    // In `$a="x"+LEFT` the string starts at 3, its closing quote at 5 is passed, and the "+" at 6
    // leads to the term LEFT at 7. That start is also where the finding points.
    size_t i = equals + 1;
    while (i < line.size()) {
        const size_t start = i;
        const char c = line[i];
        if (c == '"' || c == '\'') {
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\' || cp932::IsLeadByte(line[i]))
                    ++i;
            ++i;
        } else {
            while (i < line.size() && line[i] != '+')
                ++i;
            const std::string_view term = line.substr(start, i - start);
            if (!term.empty() && term[0] != '$' && !m_constants.Find(term))
                Add(script, at, "named constant " + Utf8(term) + " does not exist", CheckSeverity::Error, start);
        }
        // Goes from the end of a string to its "+". After a bare term the position is there
        // already.
        while (i < line.size() && line[i] != '+')
            ++i;
        ++i;
    }
}

void ScriptChecker::CheckVariables(Script& script, size_t at, std::string_view line, bool textLine)
{
    for (const VariableUse& use : VariableUses(line, textLine)) {
        // The name is recorded only when it is undeclared, and a second report of it is dropped.
        // The set belongs to the script, so its lines and its macro bodies share it.
        if (m_declared.count(std::string(use.name)) || !script.reportedNames.emplace(use.name).second)
            continue;
        // A text line may join several physical lines, so a position in it can't be counted out in
        // the file. The finding then points at the line's start.
        Add(script, at, use.kind + Utf8(use.name) + " is not declared by any var or def", CheckSeverity::Error,
            textLine ? 0 : use.where);
    }
}

// Run once after the last line of a script or macro. Each opener left over gives its own finding,
// at the place where the block began.
void ScriptChecker::CloseBlocks(Script& script, Blocks& blocks)
{
    for (const BlockKind block : {BlockKind::If, BlockKind::Switch, BlockKind::While}) {
        for (const size_t line : blocks.Of(block))
            Add(script, line, "^" + std::string(BlockKeyword(block, BlockRole::Opens)) + " is never closed by ^" +
                                  std::string(BlockKeyword(block, BlockRole::Closes)));
    }
}

} // namespace zav::script
