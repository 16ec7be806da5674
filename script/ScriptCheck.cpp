#include "script/ScriptCheck.h"

#include "base/Cp932.h"
#include "base/Huffman.h"
#include "script/ScriptMessages.h"
#include "script/Tokens.h"

#include <algorithm>

namespace zav::script {

namespace {

constexpr std::string_view kKeywords[] = {"jp",  "go",   "jsb", "gsb",  "ret", "if",   "elif", "else",
                                          "endi", "sw",  "case", "df",  "ends", "wh",  "cont", "brk",
                                          "endw", "for", "endf", "do",  "untl", "macro", "endm"};

// Keeps what the loader reports while a script is indexed.
class RecordingSink final : public platform::IMessageSink {
public:
    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        messages.push_back("[" + std::string(caption) + "] " + std::string(text));
        return platform::MsgBoxAnswer::Ok;
    }
    std::vector<std::string> messages;
};

// The loader's view of the engine: the command names (macros may not take
// them), no variables yet, play mode 0.
class CheckHost final : public IScriptHost {
public:
    explicit CheckHost(const CommandTable& commands) : m_commands(commands) {}
    bool IsCommandName(std::string_view name) const override { return m_commands.Find(name) >= 0; }
    std::optional<std::string> StringVariable(std::string_view) const override { return std::nullopt; }
    int32_t PlayMode() const override { return 0; }

private:
    const CommandTable& m_commands;
};

std::string_view KeywordOf(std::string_view line)
{
    LineCursor cursor(line);
    cursor.Skip(1);
    return ReadCommandName(cursor);
}

bool StartsName(char c) { return IsIdentifierChar(c) || cp932::IsLeadByte(c); }

// The names a "var" or "def" line declares.
void DeclaredNames(std::string_view line, std::vector<std::string_view>& names)
{
    LineCursor cursor(line);
    const std::string_view command = ReadCommandName(cursor);
    RecordingSink quiet;
    ScriptMessages messages(quiet);
    if (command == "def") {
        names.push_back(ReadName(cursor, messages));
    } else if (command == "var") {
        cursor.Accept('(');
        while (!cursor.AtEnd() && cursor.Peek() != ')') {
            cursor.Skip(1); // the kind character
            names.push_back(ReadName(cursor, messages));
            if (!cursor.Accept(','))
                break;
        }
    }
}

} // namespace

struct ScriptChecker::Script {
    std::string name;    // CP932
    std::string display; // UTF-8 path of the file found
    bool found = false;
    RecordingSink loaderMessages;
    std::unique_ptr<IScriptHost> host;
    std::unique_ptr<ScriptSource> source;
    std::set<std::string> reportedNames;
};

struct ScriptChecker::Blocks {
    std::vector<int32_t> ifs;
    std::vector<int32_t> switches;
    std::vector<int32_t> loops;
};

ScriptChecker::ScriptChecker(IScriptFiles& files, const std::vector<std::string>& scripts) : m_files(files)
{
    m_declared = {"reg", "dbg", "bgm"};
    for (const std::string& name : scripts) {
        Script& script = Load(name);
        if (!script.found)
            continue;
        for (int32_t n = 1; n <= script.source->LineCount(); ++n)
            CollectDeclarations(script.source->Line(n));
        for (const Macro& macro : script.source->Macros().All()) {
            m_macros.insert(macro.name);
            for (const std::string& line : macro.lines)
                CollectDeclarations(line);
        }
    }
}

ScriptChecker::~ScriptChecker() = default;

void ScriptChecker::CollectDeclarations(std::string_view line)
{
    std::vector<std::string_view> names;
    DeclaredNames(line, names);
    for (const std::string_view name : names)
        m_declared.emplace(name);
}

ScriptChecker::Script* ScriptChecker::Find(std::string_view name)
{
    Script& script = Load(std::string(name));
    return script.found ? &script : nullptr;
}

ScriptChecker::Script& ScriptChecker::Load(const std::string& name)
{
    auto it = m_scripts.find(name);
    if (it != m_scripts.end())
        return *it->second;
    auto script = std::make_unique<Script>();
    script->name = name;
    const std::string utf8 = Utf8(name);
    // The loader's order: the loose text, the loose compressed file, the
    // archive entry.
    std::optional<std::vector<uint8_t>> text = m_files.ReadLoose("txt\\" + name + ".TXT");
    script->display = "txt/" + utf8 + ".TXT";
    if (!text) {
        std::optional<std::vector<uint8_t>> compressed = m_files.ReadLoose("SCR\\" + name + ".scr");
        script->display = "SCR/" + utf8 + ".scr";
        if (!compressed) {
            compressed = m_files.ReadScriptEntry(name + ".SCR");
            script->display = "SCR.AOS/" + utf8 + ".SCR";
        }
        if (compressed) {
            huffman::DecodedBytes decoded = huffman::DecodeToVector(*compressed, kScriptTextMax);
            if (decoded.result.status == huffman::DecodeStatus::Ok)
                text = std::move(decoded.bytes);
            else
                script->loaderMessages.messages.push_back("the compressed script is damaged");
        }
    }
    script->host = std::make_unique<CheckHost>(m_commands);
    script->source = std::make_unique<ScriptSource>(script->loaderMessages, m_files, *script->host);
    if (text) {
        script->found = true;
        script->source->Index(*text);
    }
    Script& result = *script;
    m_scripts.emplace(name, std::move(script));
    return result;
}

void ScriptChecker::Add(const Script& script, int32_t number, std::string message)
{
    m_findings.push_back({script.display, number, m_macroPrefix + std::move(message)});
}

void ScriptChecker::Check(std::string_view name)
{
    Script& script = Load(std::string(name));
    if (!script.found && script.loaderMessages.messages.empty()) {
        m_findings.push_back({Utf8(name), 0, "no such script (txt\\" + Utf8(name) + ".TXT, SCR\\" + Utf8(name) +
                                                 ".scr or " + Utf8(name) + ".SCR in SCR.AOS)"});
        return;
    }
    for (const std::string& message : script.loaderMessages.messages)
        Add(script, 0, message);
    if (!script.found)
        return;

    ScriptSource& source = *script.source;
    Blocks blocks;
    source.EnterSection(0);
    for (int32_t n = 1; n <= source.LineCount(); ++n) {
        const std::string_view line = source.Line(n);
        if (line.starts_with("::"))
            source.EnterSection(n);
        CheckLine(script, n, line, blocks, false);
    }
    CloseBlocks(script, 0, blocks);

    for (const Macro& macro : source.Macros().All()) {
        m_macroPrefix = "macro " + Utf8(macro.name) + ": ";
        Blocks macroBlocks;
        for (const std::string& line : macro.lines)
            CheckLine(script, 0, line, macroBlocks, true);
        CloseBlocks(script, 0, macroBlocks);
        m_macroPrefix.clear();
    }
}

void ScriptChecker::CheckLine(Script& script, int32_t number, std::string_view line, Blocks& blocks, bool inMacro)
{
    switch (KindOfLine(line)) {
    case LineKind::Keyword:
        CheckKeyword(script, number, line, blocks, inMacro);
        CheckVariables(script, number, line, false);
        return;
    case LineKind::Command:
        CheckCommand(script, number, line);
        CheckVariables(script, number, line, false);
        return;
    case LineKind::IntegerAssignment:
    case LineKind::StringAssignment:
        CheckVariables(script, number, line, false);
        return;
    case LineKind::Text:
        CheckVariables(script, number, line, true);
        return;
    default:
        return;
    }
}

void ScriptChecker::CheckKeyword(Script& script, int32_t number, std::string_view line, Blocks& blocks, bool inMacro)
{
    const std::string_view keyword = KeywordOf(line);
    const std::string_view argument = line.substr(1 + keyword.size());
    auto closeBlock = [&](std::vector<int32_t>& open, std::string_view opening) {
        if (open.empty())
            Add(script, number, "^" + std::string(keyword) + " without ^" + std::string(opening));
        else
            open.pop_back();
    };
    auto needBlock = [&](const std::vector<int32_t>& open, std::string_view opening) {
        if (open.empty())
            Add(script, number, "^" + std::string(keyword) + " outside ^" + std::string(opening));
    };

    if (keyword == "jp" || keyword == "jsb") {
        // In a macro the section is the caller's: not known here.
        if (inMacro || argument.starts_with("($"))
            return;
        std::string_view target = argument.substr(argument.starts_with('(') ? 1 : 0);
        target = target.substr(0, target.find(')'));
        if (!script.source->FindLocalLabel(target))
            Add(script, number, "^" + std::string(keyword) + " target " + Utf8(target) +
                                    " is not a local label of this section");
    } else if (keyword == "go" || keyword == "gsb") {
        CheckGoTarget(script, number, argument, keyword);
    } else if (keyword == "if") {
        blocks.ifs.push_back(number);
    } else if (keyword == "elif" || keyword == "else") {
        needBlock(blocks.ifs, "if");
    } else if (keyword == "endi") {
        closeBlock(blocks.ifs, "if");
    } else if (keyword == "sw") {
        blocks.switches.push_back(number);
    } else if (keyword == "case" || keyword == "df") {
        needBlock(blocks.switches, "sw");
    } else if (keyword == "ends") {
        closeBlock(blocks.switches, "sw");
    } else if (keyword == "wh") {
        blocks.loops.push_back(number);
    } else if (keyword == "cont" || keyword == "brk") {
        needBlock(blocks.loops, "wh");
    } else if (keyword == "endw") {
        closeBlock(blocks.loops, "wh");
    } else if (std::find(std::begin(kKeywords), std::end(kKeywords), keyword) == std::end(kKeywords)) {
        Add(script, number, "unknown keyword ^" + Utf8(keyword));
    }
}

void ScriptChecker::CheckGoTarget(Script& script, int32_t number, std::string_view argument, std::string_view keyword)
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
        Add(script, number, "malformed ^" + std::string(keyword) + " target");
        return;
    }
    if (file.empty())
        file = script.name;
    const Script* target = Find(file);
    if (!target) {
        Add(script, number, "^" + std::string(keyword) + " target file " + Utf8(file) + " does not exist");
        return;
    }
    if (!target->source->FindLabel(label))
        Add(script, number, "^" + std::string(keyword) + " target label " + Utf8(label) + " does not exist in " +
                                Utf8(file));
}

void ScriptChecker::CheckCommand(Script& script, int32_t number, std::string_view line)
{
    LineCursor cursor(line);
    const std::string name(ReadCommandName(cursor));
    if (m_commands.Find(name) < 0 && !m_macros.count(name))
        Add(script, number, "unknown command or macro " + Utf8(name));
}

void ScriptChecker::CheckVariables(Script& script, int32_t number, std::string_view line, bool textLine)
{
    RecordingSink quiet;
    ScriptMessages messages(quiet);
    auto use = [&](std::string_view prefix, std::string_view name) {
        if (name.empty() || m_declared.count(std::string(name)) || !script.reportedNames.emplace(name).second)
            return;
        Add(script, number, std::string(prefix) + Utf8(name) + " is not declared by any var or def");
    };

    LineCursor cursor(line);
    if (textLine) {
        // "\s" and "@s" take a string variable's text (in a name label too).
        while (!cursor.AtEnd()) {
            const char c = cursor.Take();
            if (cp932::IsLeadByte(c)) {
                cursor.Skip(1);
            } else if ((c == '\\' || c == '@') && (cursor.Peek() == 's' || cursor.Peek() == 'S')) {
                cursor.Skip(1);
                const std::string_view rest = cursor.Rest();
                size_t end = 0;
                while (end < rest.size() && IsIdentifierChar(rest[end]))
                    ++end;
                use("$", rest.substr(0, end));
                cursor.Skip(end);
            }
        }
        return;
    }

    const std::string_view command = KindOfLine(line) == LineKind::Command ? ReadCommandName(cursor) : "";
    if (command == "var" || command == "def")
        return; // declarations
    if (command == "global") {
        // The first name is the global variable's own.
        cursor.Accept('(');
        cursor.Skip(1);
        ReadName(cursor, messages);
    }
    char previous = '\0';
    while (!cursor.AtEnd()) {
        const char c = cursor.Peek();
        if (c == '"' || c == '\'') {
            cursor.Skip(1);
            ReadString(cursor, messages);
            previous = '"';
            continue;
        }
        if (cp932::IsLeadByte(c)) {
            cursor.Skip(2);
            previous = 'a';
            continue;
        }
        cursor.Skip(1);
        // After an operand the character is an operator ("%" is modulo too).
        const bool operand = IsIdentifierChar(previous) || previous == ')' || previous == '"';
        if ((c == '%' || c == '!' || c == '$') && !operand && StartsName(cursor.Peek())) {
            use(std::string_view(&c, 1), ReadName(cursor, messages));
            previous = 'a';
            continue;
        }
        previous = c;
    }
}

void ScriptChecker::CloseBlocks(Script& script, int32_t number, Blocks& blocks)
{
    auto report = [&](const std::vector<int32_t>& open, std::string_view opening, std::string_view closing) {
        for (const int32_t line : open)
            Add(script, line ? line : number,
                "^" + std::string(opening) + " is never closed by ^" + std::string(closing));
    };
    report(blocks.ifs, "if", "endi");
    report(blocks.switches, "sw", "ends");
    report(blocks.loops, "wh", "endw");
}

} // namespace zav::script
