// The jumps and calls of the interpreter: ^jp, ^go, ^jsb, ^gsb and ^ret,
// with their records on the control stack.
#include "script/Interpreter.h"

namespace zav::script {

namespace {

// Label used when a target gives none: "^go(intro)" goes to START in intro.
constexpr std::string_view kStart = "START";
// Records the control stack holds at most: far beyond any real game's
// nesting, yet a script that calls itself without returning stops long
// before it could fill the player's memory.
constexpr size_t kControlStackMax = 10'000;

// The text between "(" and ")" (or the end of the line).
std::string_view Parenthesised(LineCursor& argument)
{
    // The result is ignored because JumpLocal and ReadGoTarget may already have taken the "("
    // before calling here.
    argument.Accept('(');
    const std::string_view rest = argument.Rest();
    return rest.substr(0, rest.find(')'));
}

} // namespace

// Only "top" has a fallback here; for another name that is not on the stack nothing more is done.
void Interpreter::TruncateControlStack(std::string_view name)
{
    if (m_controlStack.TruncateTo(name))
        return;
    if (name == "top") {
        // The bottom record is always there; should it ever be gone, the
        // stack starts afresh.
        m_controlStack.Clear();
        m_controlStack.AddInt("top", 0);
    }
}

// A ^jp gives up the ^jsb calls made since the latest ^gsb but keeps that ^gsb, so ^ret still
// finds its way back to the calling section. With top, gsb, jsb, jsb on the stack, top and gsb
// remain.
void Interpreter::TruncateToMostRecentCall()
{
    TruncateControlStack(m_controlStack.FindLast("gsb") ? "gsb" : "top");
}

// Saves the current position as the place to return to, so it must run before the caller changes
// m_file, m_label, m_line or m_blockLabel. On false the run has been stopped, no record was added,
// and the caller must not jump.
bool Interpreter::PushCall(std::string_view kind)
{
    if (m_controlStack.Size() >= kControlStackMax) {
        Stop(FormatText("^gsb / ^jsb の呼び出しが深すぎます（%d 段）。スクリプトの実行を終了します。",
                        {std::to_string(kControlStackMax)}) +
             "\n" + Where());
        return false;
    }
    SymbolList& fields = *m_controlStack.AddContainer(kind).Children();
    // A ^jsb stays within its file and section, so Return takes both from the current state and
    // needs only the line from this record.
    if (kind == "jsb") {
        fields.AddText("label", m_label);
        fields.AddInt("line", m_line);
        return true;
    }
    fields.AddText("file", m_file);
    fields.AddText("label", m_label);
    fields.AddInt("line", m_line);
    fields.AddText("block", m_blockLabel);
    return true;
}

// The label is resolved before anything changes: an undeclared variable or unknown label is
// reported and leaves position, macro frames and control stack as they were.
void Interpreter::JumpLocal(LineCursor& argument, bool call)
{
    std::string name;
    // When "(" is followed by something other than "$", the "(" is already consumed and the
    // literal name is read from there.
    if (argument.Accept('(') && argument.Accept('$')) {
        const std::string_view variable = ReadName(argument, m_messages);
        const SymbolEntry* entry = m_ctx.FindDirect(variable);
        if (!entry) {
            m_messages.ReportUndeclaredOnce(variable);
            return;
        }
        name = entry->Text();
    } else {
        name = std::string(Parenthesised(argument));
    }
    const std::optional<int32_t> line = m_source.FindLocalLabel(name);
    if (!line) {
        ReportAtLine(FormatText("ラベル %s が見つかりません。", {Utf8(name)}));
        return;
    }
    // The target is a line of the script itself, and macro lines are not in that table, so running
    // macros are left first.
    EndAllMacroFrames();
    if (call) {
        if (!PushCall("jsb"))
            return;
    } else {
        TruncateToMostRecentCall();
    }
    m_line = *line;
    m_blockLabel = name;
}

std::optional<Interpreter::GoTarget> Interpreter::ReadGoTarget(LineCursor& argument)
{
    GoTarget target;
    const bool opened = argument.Accept('(');
    if (opened && argument.Accept('$')) {
        const std::string_view variable = ReadName(argument, m_messages);
        const SymbolEntry* entry = m_ctx.FindDirect(variable);
        if (!entry) {
            m_messages.ReportUndeclaredOnce(variable);
            return std::nullopt;
        }
        // The text splits at its first dot: "a.b.c" gives file "a" and label "b.c", ".x" gives
        // label "x" in the current file, and "a" alone gives START in "a".
        const std::string_view text = entry->Text();
        const size_t dot = text.find('.');
        target.file = std::string(text.substr(0, dot));
        if (dot != std::string_view::npos)
            target.label = std::string(text.substr(dot + 1));
    } else {
        target.file = std::string(ReadName(argument, m_messages));
        if (opened && argument.Accept('.')) {
            // After a dot the closing ")" may be missing, as the label then runs to the line end;
            // without a dot, both parentheses are required.
            target.label = std::string(Parenthesised(argument));
        } else if (!opened || argument.Peek() != ')') {
            m_messages.Show(kScriptErrorCaption, "^go のジャンプ先指定が間違っています。");
            return std::nullopt;
        }
    }
    if (target.file.empty())
        target.file = m_file;
    if (target.label.empty())
        target.label = kStart;
    return target;
}

void Interpreter::GoTo(LineCursor& argument, bool call)
{
    const std::optional<GoTarget> target = ReadGoTarget(argument);
    if (!target)
        return;
    std::optional<int32_t> labelLine;
    // A target in the current file is checked before any state changes and needs no reload. For
    // another file the label can be looked up only once LoadAt has run, after the control stack
    // has changed.
    if (target->file == m_file) {
        labelLine = m_source.FindLabel(target->label);
        if (!labelLine) {
            ReportAtLine(FormatText("ラベル %s が見つかりません。", {Utf8(target->label)}));
            return;
        }
    }
    EndAllMacroFrames();
    if (call) {
        if (!PushCall("gsb"))
            return;
    } else {
        // Unlike ^jp, a plain ^go gives up the pending ^gsb calls too.
        TruncateControlStack("top");
    }
    if (!labelLine) {
        // Another file: its loader reports a missing file or label and runs
        // the fallback script, whose ^ret returns to a caller.
        LoadAt(target->file, target->label);
        return;
    }
    m_line = *labelLine;
    m_source.EnterSection(*labelLine);
    m_label = target->label;
    // The jump lands on a section's own label, so no local label is in force yet.
    m_blockLabel.clear();
}

void Interpreter::Return()
{
    EndAllMacroFrames();
    SymbolEntry* record = m_controlStack.Last();
    while (record && record->Name() != "jsb" && record->Name() != "gsb")
        record = m_controlStack.Prev(*record);
    if (!record || !record->Children()) {
        Stop("^gsb / ^jsb のない ^ret が発行されました。\n        スクリプトの実行を終了します。");
        return;
    }
    while (m_controlStack.Last() != record)
        m_controlStack.Remove(*m_controlStack.Last());

    const SymbolList& fields = *record->Children();
    const bool subroutine = record->Name() == "jsb";
    const std::string file = subroutine ? m_file : fields.TextOf("file");
    const std::string label = subroutine ? m_label : fields.TextOf("label");
    const std::string block = subroutine ? std::string() : fields.TextOf("block");
    const int32_t line = fields.IntOf("line");
    m_controlStack.Remove(*record);

    if (!subroutine) {
        // The caller's section is entered again; its file is loaded again
        // only when the call left it.
        const std::optional<int32_t> labelLine = file == m_file ? m_source.FindLabel(label) : std::nullopt;
        if (labelLine) {
            m_source.EnterSection(*labelLine);
            m_file = file;
            m_label = label;
        } else {
            LoadAt(file, label);
        }
    }
    m_blockLabel = block;
    if (!m_source.HasLine(line)) {
        Stop(FormatText("戻り先の行 %d がありません。スクリプトの実行を終了します。", {std::to_string(line)}) +
             "\n" + Where());
        return;
    }
    m_line = line;
    MarkRead();
}

} // namespace zav::script
