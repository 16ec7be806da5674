/*
 * Runs a script line by line, straight from its text. Step takes the next line from the innermost
 * macro frame, or from the loaded script when no macro is running; Execute picks the handler by
 * the kind of line, and the result tells the caller whether to step again, end the frame or give
 * up. Handlers steer this through shared members: m_stepAgain ends the frame, m_stopped ends the
 * run, and the wait state holds the next Step. Position changes go through LoadAt, which the
 * constructor does not call, so Start or another load must come before the first Step.
 */
#include "script/Interpreter.h"

#include "platform/QuietSink.h"

#include "script/Expression.h"
#include "script/KeywordSpec.h"
#include "script/NamedConstants.h"
#include "script/TextLine.h"
#include "script/Variables.h"

#include <algorithm>
#include <tuple>

namespace zav::script {

namespace {

// Steps in a row after which a frame ends even though the script asked for
// more: a script that loops without waiting never freezes the window.
constexpr uint32_t kStepsInRowMax = 100'000;
// Macro calls nest at most this deep (a macro calling itself stops here).
constexpr size_t kMacroDepthMax = 256;

} // namespace

Interpreter::Interpreter(const InterpreterPorts& ports)
    : m_state(ports.state),
      m_files(ports.files),
      m_text(ports.text),
      m_readRecords(ports.readRecords),
      m_messages(ports.messages),
      m_ctx(m_variables, m_constants, ports.globals, m_messages),
      m_source(ports.messages, ports.files, *this),
      m_general(*this, ports.state, ports.engine, ports.text, ports.randomSeed)
{
    RegisterBuiltInVariables(m_variables);
    RegisterNamedConstants(m_constants);
    // The bottom entry has to stay: EndMacroFrame stops when one entry is left, and a change of
    // position cuts the stack back to "top" by name.
    m_controlStack.AddInt("top", 0);
    m_general.Register(m_commands);
    m_messageText.reserve(kMessageTextMax);
}

Interpreter::~Interpreter() = default;

bool Interpreter::IsCommandName(std::string_view name) const
{
    return m_commands.Find(name) >= 0;
}

std::optional<std::string> Interpreter::StringVariable(std::string_view name) const
{
    const SymbolEntry* entry = m_variables.Find(name);
    if (!entry || entry->Kind() != SymbolKind::String)
        return std::nullopt;
    return entry->Text();
}

int32_t Interpreter::PlayMode() const
{
    return m_state.playMode;
}

void Interpreter::Start()
{
    LoadAt("START", "START");
}

// Leaves macro frames and the control stack alone; Reposition and RestartAtTitle clear them first.
// m_line becomes the label's own line, and as Step counts up before it reads, the line after the
// label runs first. The label kept is the one the load reports, which can differ from the one
// asked for.
void Interpreter::LoadAt(std::string_view file, std::string_view label)
{
    const std::string name(file); // `file` may view state the load replaces
    const LoadResult result = m_source.Load(name, label);
    m_scriptBlocks.reset();
    m_file = name;
    m_label = result.label;
    m_blockLabel.clear();
    m_line = result.labelLine;
    m_stopped = false;
    m_storyMayEnd = false;
    MarkRead();
}

bool Interpreter::Reposition(std::string_view file, std::string_view label, std::string_view blockLabel, int32_t line)
{
    // LoadAt clears m_blockLabel, which the argument may view, so the text is copied first and put
    // back after the load.
    const std::string block(blockLabel);
    EndAllMacroFrames();
    TruncateControlStack("top");
    LoadAt(file, label);
    m_blockLabel = block;
    if (!m_source.HasLine(line)) {
        Stop(FormatText("行 %d がありません。スクリプトの実行を終了します。", {std::to_string(line)}) + "\n" + Where());
        return false;
    }
    m_line = line;
    MarkRead();
    return true;
}

// Tries the loads on a source of its own, so the running script is untouched. Sorting by file and
// label brings equal pairs together, so places in A, B and A cost two loads, not three. An empty
// list gives true.
bool Interpreter::CanReposition(std::span<const ScriptPosition> places) const
{
    // Look-ahead loads: their messages are not the player's.
    platform::QuietSink quiet;
    ScriptSource probe(quiet, m_files, *this);
    std::vector<ScriptPosition> byScript(places.begin(), places.end());
    std::sort(byScript.begin(), byScript.end(), [](const ScriptPosition& a, const ScriptPosition& b) {
        return std::tie(a.file, a.label) < std::tie(b.file, b.label);
    });
    const ScriptPosition* loaded = nullptr;
    bool loads = false;
    for (const ScriptPosition& place : byScript) {
        if (!loaded || place.file != loaded->file || place.label != loaded->label) {
            const LoadResult result = probe.Load(place.file, place.label);
            // A fallback script or a label other than the one named counts as a failure; an empty
            // label accepts whichever one the load chose.
            loads = result.origin != ScriptOrigin::Fallback && (place.label.empty() || result.label == place.label);
            loaded = &place;
        }
        if (!loads || !probe.HasLine(place.line))
            return false;
    }
    return true;
}

void Interpreter::RestartAtTitle()
{
    EndAllMacroFrames();
    TruncateControlStack("top");
    LoadAt("TITLE", "START");
}

StepResult Interpreter::Step()
{
    if (m_stopped)
        return StepResult::Stopped;
    if (m_state.waitState != PND_NONE) {
        m_stepsInRow = 0;
        return StepResult::EndFrame;
    }
    // Going on is the default; a handler clears the flag when its line should end the frame.
    m_stepAgain = true;
    std::string_view line;
    if (!m_macroFrames.empty()) {
        MacroFrame& frame = m_macroFrames.back();
        if (++frame.line > FrameLineCount()) {
            // Bodies end with "^endm"; should one not, its end returns too.
            EndMacroFrame();
            return StepResult::StepAgain;
        }
        line = FrameLine(frame.line);
    } else {
        ++m_line;
        if (!m_source.HasLine(m_line)) {
            m_line = m_source.LineCount();
            // After `exit` (the player chose to stay) the story has simply
            // ended: nothing ran past its end by mistake.
            if (m_storyMayEnd) {
                m_stopped = true;
                m_stepAgain = false;
            } else {
                Stop("スクリプトの最後の行を越えました。スクリプトの実行を終了します。\n" + Where());
            }
            return StepResult::Stopped;
        }
        line = m_source.Line(m_line);
    }
    // The position is marked before the line runs, since the line itself may move it or load
    // another script.
    MarkRead();
    Execute(line);
    if (m_stopped)
        return StepResult::Stopped;
    // Only lines that want to go on are counted. The 100,000th in a row ends the frame and the
    // count starts again; the script then resumes at the following line.
    if (!m_stepAgain || ++m_stepsInRow >= kStepsInRowMax) {
        m_stepsInRow = 0;
        return StepResult::EndFrame;
    }
    return StepResult::StepAgain;
}

std::string_view Interpreter::FrameLine(int32_t number) const
{
    if (m_macroFrames.empty())
        return m_source.Line(number);
    const std::vector<std::string>& lines = m_macroFrames.back().macro->lines;
    if (number < 1 || static_cast<size_t>(number) > lines.size())
        return {};
    return lines[static_cast<size_t>(number) - 1];
}

int32_t Interpreter::FrameLineCount() const
{
    if (m_macroFrames.empty())
        return m_source.LineCount();
    return static_cast<int32_t>(m_macroFrames.back().macro->lines.size());
}

int32_t Interpreter::FrameCurrentLine() const
{
    return m_macroFrames.empty() ? m_line : m_macroFrames.back().line;
}

// Since Step counts up before it reads, the line after the given one is the next to run.
void Interpreter::SetFrameLine(int32_t number)
{
    if (m_macroFrames.empty())
        m_line = number;
    else
        m_macroFrames.back().line = number;
}

void Interpreter::Execute(std::string_view line)
{
    const LineKind kind = KindOfLine(line);
    // Blank lines, labels and ignored lines keep m_storyMayEnd, so a script may run out silently
    // past them after a command that ends the story. Any other line clears it, and running out is
    // then reported.
    if (kind != LineKind::Empty && kind != LineKind::GlobalLabel && kind != LineKind::Ignored)
        m_storyMayEnd = false;
    switch (kind) {
    case LineKind::Text: RunTextLine(line); return;
    case LineKind::Empty: RunEmptyLine(); return;
    case LineKind::StringAssignment: ExecuteStringAssignment(line, m_ctx); return;
    case LineKind::IntegerAssignment: ExecuteIntegerAssignment(line, m_ctx); return;
    case LineKind::Selection:
        m_stepAgain = false;
        m_text.selection.OpenSelection(line);
        return;
    case LineKind::LocalLabel: m_blockLabel = line.substr(1); return;
    case LineKind::Keyword: RunKeyword(line); return;
    case LineKind::Command: RunCommand(line); return;
    case LineKind::GlobalLabel:
    case LineKind::Ignored: return;
    }
}

void Interpreter::RunTextLine(std::string_view line)
{
    m_stepAgain = false;
    const int count = AssembleTextLine(line, m_ctx, m_text.window, m_messageText);
    // Outside play mode 2 a blank line after the text ends the page.
    const int32_t next = FrameCurrentLine() + 1;
    // The marker is two characters, a backslash and an f, hence the room for 2; a message too full
    // for it goes without. The look-ahead stays inside the current frame, so the last line of a
    // macro does not see the caller's next line.
    if (m_state.playMode != 2 && next <= FrameLineCount() && FrameLine(next).empty() &&
        m_messageText.size() + 2 <= kMessageTextMax)
        m_messageText += "\\f";
    m_text.backlog.AppendBacklog(m_messageText);
    MarkRead();
    m_text.window.BeginText(m_messageText, count);
}

void Interpreter::RunEmptyLine()
{
    // In other play modes a blank line after text has already had its effect through the
    // look-ahead in RunTextLine.
    if (m_state.playMode != 2 || !m_text.window.CanBreakPageLine())
        return;
    m_text.backlog.AppendBacklog("\\n");
    MarkRead();
    m_text.window.BreakPageLine();
}

void Interpreter::RunCommand(std::string_view line)
{
    LineCursor cursor(line);
    const std::string_view name = ReadCommandName(cursor);
    const int number = m_commands.Find(name);
    if (number >= 0) {
        const CommandFlags flags = m_commands.Flags(number);
        if (flags & kCommandChangesPicture)
            m_picture.pending = true;
        // Tested after the flag above, so a command carrying both leaves no picture change
        // pending.
        if (flags & kCommandTransition)
            m_picture = PictureChangeFlags{};
        if (flags & kCommandWaits)
            m_stepAgain = false;
        m_storyMayEnd = (flags & kCommandEndsStory) != 0;
        // Commands with lower numbers get the cursor still standing behind the name and must read
        // what they need from it; m_args then holds no slots of theirs.
        if (number >= kFirstArgumentCommand)
            ParseArgumentList(cursor, m_ctx, m_args);
        // The handler may load another script: nothing of `line` is used after it.
        m_commands.Run(number, m_ctx, cursor, m_args);
        return;
    }
    if (const Macro* macro = m_source.FindMacro(name)) {
        CallMacro(*macro);
        return;
    }
    ReportAtLine(FormatText("コマンドまたはマクロ %s が見つかりません。", {Utf8(name)}));
}

void Interpreter::CallMacro(const Macro& macro)
{
    // With 256 calls open, the next one is reported and passed over, and the script goes on with
    // the line after it.
    if (m_macroFrames.size() >= kMacroDepthMax) {
        ReportAtLine(FormatText("マクロ %s の呼び出しが深すぎます。", {Utf8(macro.name)}));
        return;
    }
    MacroFrame& frame = m_macroFrames.emplace_back();
    frame.macro = &macro;
    frame.controlDepth = m_controlStack.Size();
    // The pointer is taken once the new frame is in place. The caller's variables are no longer
    // the frame variables until EndMacroFrame points back to them.
    m_ctx.SetFrameVariables(&frame.variables);
}

// Cuts the control stack back to its size at the call: with controlDepth 2 and four entries, two
// are removed. The frame is popped only afterwards, because the depth is read from it.
void Interpreter::EndMacroFrame()
{
    if (m_macroFrames.empty())
        return;
    // Loops and calls begun inside the macro end with it.
    while (m_controlStack.Size() > m_macroFrames.back().controlDepth && m_controlStack.Size() > 1)
        m_controlStack.Remove(*m_controlStack.Last());
    m_macroFrames.pop_back();
    m_ctx.SetFrameVariables(m_macroFrames.empty() ? nullptr : &m_macroFrames.back().variables);
}

void Interpreter::EndAllMacroFrames()
{
    while (!m_macroFrames.empty())
        EndMacroFrame();
}

void Interpreter::RunKeyword(std::string_view line)
{
    LineCursor cursor(line);
    cursor.Skip(1);
    const KeywordSpec* spec = FindKeywordSpec(ReadCommandName(cursor));
    if (!spec)
        return; // an unknown keyword does nothing
    switch (spec->keyword) {
    case Keyword::Jp: JumpLocal(cursor, false); return;
    case Keyword::Go: GoTo(cursor, false); return;
    case Keyword::Jsb: JumpLocal(cursor, true); return;
    case Keyword::Gsb: GoTo(cursor, true); return;
    case Keyword::Ret: Return(); return;
    case Keyword::If: If(cursor); return;
    // Reached in normal running, these lines mark the end of a branch that was taken, so the
    // remaining branches are skipped. Case and Df do the same for a switch.
    case Keyword::Elif:
    case Keyword::Else: SkipToEndIf(); return;
    case Keyword::Endi: EndIf(); return;
    case Keyword::Sw: Switch(cursor); return;
    case Keyword::Case:
    case Keyword::Df: SkipToEndSwitch(); return;
    case Keyword::Ends: EndSwitch(); return;
    case Keyword::Wh: While(cursor); return;
    case Keyword::Cont: ContinueWhile(); return;
    case Keyword::Brk: BreakWhile(); return;
    case Keyword::Endw: EndWhile(); return;
    case Keyword::Endm: EndMacroFrame(); return;
    // Accepted for older scripts; they do nothing.
    case Keyword::For:
    case Keyword::Endf:
    case Keyword::Do:
    case Keyword::Untl:
    case Keyword::Macro: return;
    }
}

void Interpreter::MarkRead()
{
    m_readRecords.MarkRead(Position());
}

// Each later Step returns Stopped at once, until LoadAt clears m_stopped.
void Interpreter::Stop(std::string_view utf8Text)
{
    m_messages.Debug(utf8Text);
    m_stopped = true;
    m_stepAgain = false;
}

std::string Interpreter::Where() const
{
    if (!m_macroFrames.empty()) {
        const MacroFrame& frame = m_macroFrames.back();
        return FormatText("（マクロ %s %d 行目）", {Utf8(frame.macro->name), std::to_string(frame.line)});
    }
    return FormatText("（%s %d 行目）", {Utf8(m_file), std::to_string(m_line)});
}

void Interpreter::ReportAtLine(std::string_view utf8Text)
{
    // Each fault of each line is shown once, so a loop over a faulty line
    // cannot flood the player with boxes.
    std::string text = std::string(utf8Text) + "\n" + Where();
    // The place is part of the text, so the same fault on another line is still shown; only an
    // exact repeat is held back.
    if (m_reportedAtLine.insert(text).second)
        m_messages.Debug(text);
}

} // namespace zav::script
