// The block statements of the interpreter: ^if/^elif/^else/^endi,
// ^sw/^case/^df/^ends and ^wh/^cont/^brk/^endw. Nothing is compiled: every
// statement finds its partner lines in the running frame's lines (the ends
// of nested blocks through the frame's block index), and a loop remembers
// its ^wh line in a `wh` record on the control stack.
#include "script/Expression.h"
#include "script/Interpreter.h"

namespace zav::script {

namespace {

// The keyword of a keyword line ("^if(...)" gives "if"), or empty.
std::string_view KeywordOf(std::string_view line)
{
    if (line.empty() || line[0] != '^')
        return {};
    size_t end = 1;
    while (end < line.size() && end <= kCommandNameMax && IsIdentifierChar(line[end]))
        ++end;
    return line.substr(1, end - 1);
}

// A cursor on the argument of a keyword line, after its "(".
LineCursor ArgumentOf(std::string_view line)
{
    LineCursor cursor(line);
    cursor.Skip(1 + KeywordOf(line).size());
    cursor.Accept('(');
    return cursor;
}

// The report of a block whose closing line is missing.
std::string_view UnclosedBlockMessage(std::string_view keyword)
{
    if (keyword == "if")
        return "^if に対応する ^endi が見つかりません。";
    if (keyword == "sw")
        return "^sw に対応する ^ends が見つかりません。";
    return "^wh に対応する ^endw が見つかりません。";
}

} // namespace

std::optional<int32_t> Interpreter::SkipBlock(int32_t start, std::string_view keyword, bool stopAtBranch) const
{
    return FrameBlocks().Find(start, keyword, stopAtBranch);
}

const BlockIndex& Interpreter::FrameBlocks() const
{
    // Built on first use for each run of lines: the loaded script (until
    // the next load) and each macro body.
    const auto keywordOf = [this](int32_t n) { return KeywordOf(FrameLine(n)); };
    if (!m_macroFrames.empty()) {
        const Macro* macro = m_macroFrames.back().macro;
        auto found = m_macroBlocks.find(macro);
        if (found == m_macroBlocks.end())
            found = m_macroBlocks.emplace(macro, BlockIndex(FrameLineCount(), keywordOf)).first;
        return found->second;
    }
    if (!m_scriptBlocks)
        m_scriptBlocks.emplace(FrameLineCount(), keywordOf);
    return *m_scriptBlocks;
}

std::optional<int32_t> Interpreter::JumpToBlockEnd(int32_t start, std::string_view keyword)
{
    const std::optional<int32_t> end = SkipBlock(start, keyword, false);
    if (!end) {
        ReportAtLine(UnclosedBlockMessage(keyword));
        return std::nullopt;
    }
    SetFrameLine(*end);
    return end;
}

void Interpreter::SetBlockLabel(std::string_view kind, int32_t line)
{
    m_blockLabel.assign(kind).append(std::to_string(line));
}

void Interpreter::If(LineCursor& argument)
{
    const int32_t here = FrameCurrentLine();
    SetBlockLabel("^if", here);
    argument.Accept('(');
    if (EvaluateCondition(argument, m_ctx))
        return;
    const int32_t count = FrameLineCount();
    for (int32_t n = here + 1; n <= count;) {
        const std::string_view line = FrameLine(n);
        const std::string_view keyword = KeywordOf(line);
        if (keyword == "endi" || keyword == "else") {
            SetFrameLine(n);
            return;
        }
        if (keyword == "elif") {
            SetBlockLabel("^if", n);
            LineCursor condition = ArgumentOf(line);
            if (EvaluateCondition(condition, m_ctx)) {
                SetFrameLine(n);
                return;
            }
        } else if (keyword == "if") {
            // Passes the nested block and stops at this level's next branch
            // or end, which is then looked at here.
            const std::optional<int32_t> next = SkipBlock(n, "if", true);
            if (!next)
                break;
            n = *next;
            continue;
        }
        ++n;
    }
    ReportAtLine(UnclosedBlockMessage("if"));
}

void Interpreter::SkipToEndIf()
{
    if (const std::optional<int32_t> end = JumpToBlockEnd(FrameCurrentLine(), "if"))
        SetBlockLabel("^if", *end);
}

void Interpreter::EndIf()
{
    SetBlockLabel("^if", FrameCurrentLine());
}

void Interpreter::Switch(LineCursor& argument)
{
    const int32_t here = FrameCurrentLine();
    SetBlockLabel("^sw", here);
    argument.Accept('(');
    const char kind = argument.Peek();
    if (kind != '$' && kind != '%')
        return; // no switch value: the first ^case met skips the switch
    argument.Skip(1);
    const std::string_view name = ReadName(argument, m_messages);
    const SymbolEntry* entry = m_ctx.FindDirect(name);
    if (!entry)
        m_messages.ReportUndeclaredOnce(name);
    const std::string text = entry ? entry->Text() : std::string();
    const int32_t value = entry ? entry->Int() : 0;

    const int32_t count = FrameLineCount();
    for (int32_t n = here + 1; n <= count;) {
        const std::string_view line = FrameLine(n);
        const std::string_view keyword = KeywordOf(line);
        if (keyword == "ends" || keyword == "df") {
            SetFrameLine(n);
            return;
        }
        if (keyword == "case") {
            // A quoted case matches a string switch, a number an integer one.
            LineCursor caseValue = ArgumentOf(line);
            const bool matches = caseValue.Accept('"') ? kind == '$' && ReadString(caseValue, m_messages) == text
                                                       : kind == '%' && ReadNumberValue(caseValue) == value;
            if (matches) {
                SetFrameLine(n);
                return;
            }
        } else if (keyword == "sw") {
            const std::optional<int32_t> end = SkipBlock(n + 1, "sw", false);
            if (!end)
                break;
            n = *end;
        }
        ++n;
    }
    ReportAtLine(UnclosedBlockMessage("sw"));
}

void Interpreter::SkipToEndSwitch()
{
    if (const std::optional<int32_t> end = JumpToBlockEnd(FrameCurrentLine(), "sw"))
        SetBlockLabel("^sw", *end);
}

void Interpreter::EndSwitch()
{
    SetBlockLabel("^sw", FrameCurrentLine());
}

void Interpreter::While(LineCursor& argument)
{
    const int32_t here = FrameCurrentLine();
    argument.Accept('(');
    if (EvaluateCondition(argument, m_ctx)) {
        m_controlStack.AddInt("wh", here);
        return;
    }
    JumpToBlockEnd(here + 1, "wh");
}

std::optional<int32_t> Interpreter::LoopRecordLine()
{
    SymbolEntry* record = m_controlStack.TruncateTo("wh");
    if (!record)
        return std::nullopt;
    const int32_t line = record->Int();
    if (KeywordOf(FrameLine(line)) != "wh") {
        // A record whose ^wh line is not in these lines (the loop was left
        // for another file by a call): it cannot be continued.
        m_controlStack.Remove(*record);
        return std::nullopt;
    }
    return line;
}

bool Interpreter::RepeatLoop(int32_t whileLine)
{
    LineCursor condition = ArgumentOf(FrameLine(whileLine));
    if (EvaluateCondition(condition, m_ctx)) {
        SetFrameLine(whileLine);
        return true;
    }
    m_controlStack.Remove(*m_controlStack.Last());
    return false;
}

void Interpreter::EndWhile()
{
    const std::optional<int32_t> whileLine = LoopRecordLine();
    if (!whileLine) {
        ReportAtLine("^endw に対応する ^wh がありません。");
        return;
    }
    RepeatLoop(*whileLine);
}

void Interpreter::ContinueWhile()
{
    const std::optional<int32_t> whileLine = LoopRecordLine();
    if (!whileLine) {
        ReportAtLine("^cont に対応する ^wh がありません。");
        return;
    }
    if (!RepeatLoop(*whileLine))
        JumpToBlockEnd(*whileLine + 1, "wh");
}

void Interpreter::BreakWhile()
{
    const std::optional<int32_t> whileLine = LoopRecordLine();
    if (!whileLine) {
        ReportAtLine("^brk に対応する ^wh がありません。");
        return;
    }
    m_controlStack.Remove(*m_controlStack.Last());
    JumpToBlockEnd(*whileLine + 1, "wh");
}

} // namespace zav::script
