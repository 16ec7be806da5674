// The script interpreter: runs a loaded script one logical line per step.
//
// How the frame loop drives it (through the scene callback SceneTick):
//   - SceneTick ends a timed wait (GeneralCommands::UpdateTimedWait), then,
//     while EngineState::waitState is PND_NONE, sets runScriptFlag and calls
//     Step(). Step() answers whether the frame should run another step at
//     once (StepAgain: the engine core's step-again flag), or whether the
//     frame's script work ends here (EndFrame: a text line, a selection, a
//     waiting command or a wait state began; Stopped: nothing will run until
//     the script is repositioned).
//   - A text line goes to the backlog receiver (AppendBacklog), then to the
//     window receiver (BeginText, which sets PND_TYPING); a selection line to
//     the selection receiver (OpenSelection). The scene
//     returns WaitState to PND_NONE when the player has read on.
//   - The position (file, global label, block label, line) is reported to
//     IReadRecords::MarkRead at the start of every step, after every load and
//     after every return.
//
// The interpreter record is the bottom frame. A macro call pushes a macro
// frame that runs the macro's body from its first line; its "^endm" line
// returns to the line after the call and frees the frame. Jumps, calls and
// returns always act on the script: met inside a macro they end the macro
// frames first.
#pragma once

#include "platform/Platform.h"
#include "script/ArgumentBuffers.h"
#include "script/BlockIndex.h"
#include "script/CommandTable.h"
#include "script/EngineServices.h"
#include "script/EngineState.h"
#include "script/GeneralCommands.h"
#include "script/GlobalStore.h"
#include "script/ReadRecords.h"
#include "script/ScriptContext.h"
#include "script/ScriptMessages.h"
#include "script/ScriptSource.h"
#include "script/SymbolList.h"
#include "script/TextReceivers.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zav::script {

enum class StepResult {
    StepAgain, // run another step within this frame
    EndFrame,  // the frame's script work ends (text, selection, a wait)
    Stopped,   // the script has stopped; nothing runs until it is repositioned
};

// What the interpreter works with; every reference outlives it.
struct InterpreterPorts {
    platform::IMessageSink& messages;
    IScriptFiles& files;
    EngineState& state;
    TextReceivers text;
    IReadRecords& readRecords;
    IGlobalStore& globals;
    IEngineServices& engine;
    uint32_t randomSeed = 1;
};

// The picture-change flags the command-name reader keeps: set by the
// picture commands, cleared by the transitions.
struct PictureChangeFlags {
    bool pending = false;
    bool companion = false;
};

class Interpreter final : private IScriptHost {
public:
    explicit Interpreter(const InterpreterPorts& ports);
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;
    ~Interpreter() override;

    // Loads "START" at its label "START"; the label's successor runs first.
    void Start();
    // Runs one logical line of the innermost frame. Nothing runs unless
    // WaitState is PND_NONE (then EndFrame) or when stopped (Stopped).
    StepResult Step();

    // Loads `file` at `label` and goes to `line` (the next step runs the
    // line after it), with an empty control stack; a loaded game and the
    // author tools position the script this way. False (and stopped, after
    // a message) when the line does not exist.
    bool Reposition(std::string_view file, std::string_view label, std::string_view blockLabel, int32_t line);
    // Whether each place's file loads with its label and has its line: a
    // loaded game checks where it will stand, and where each ^ret of its
    // call stack will go on, before anything changes. Each file is read once.
    bool CanReposition(std::span<const ScriptPosition> places) const;
    // The script's part of a return to the title: "TITLE" is loaded at
    // "START" and the control stack emptied down to `top`.
    void RestartAtTitle();

    // The position: the running file, global label, block label and the
    // number of the line executed last.
    const std::string& FileName() const { return m_file; }
    const std::string& Label() const { return m_label; }
    const std::string& BlockLabel() const { return m_blockLabel; }
    int32_t Line() const { return m_line; }
    ScriptPosition Position() const { return {m_file, m_label, m_blockLabel, m_line}; }
    bool IsStopped() const { return m_stopped; }
    // Macro frames running on top of the script.
    size_t MacroDepth() const { return m_macroFrames.size(); }

    // SystemVariableList (first entry `reg`), ConstantList, the control stack.
    SymbolList& Variables() { return m_variables; }
    const SymbolList& Variables() const { return m_variables; }
    const SymbolList& Constants() const { return m_constants; }
    SymbolList& Constants() { return m_constants; }
    SymbolList& ControlStack() { return m_controlStack; }
    const SymbolList& ControlStack() const { return m_controlStack; }

    ScriptContext& Context() { return m_ctx; }
    CommandTable& Commands() { return m_commands; }
    ArgumentBuffers& Arguments() { return m_args; }
    ScriptSource& Source() { return m_source; }
    GeneralCommands& General() { return m_general; }
    const GeneralCommands& General() const { return m_general; }
    PictureChangeFlags& PictureChange() { return m_picture; }
    EngineState& State() { return m_state; }

private:
    struct MacroFrame {
        const Macro* macro = nullptr;
        int32_t line = 0; // the body line executed last, from 1
        SymbolList variables;
        size_t controlDepth = 0; // the control stack's size at the call
    };
    // A target of ^go / ^gsb, resolved.
    struct GoTarget {
        std::string file;
        std::string label;
    };

    // IScriptHost, for the loader.
    bool IsCommandName(std::string_view name) const override;
    std::optional<std::string> StringVariable(std::string_view name) const override;
    int32_t PlayMode() const override;

    // Lines of the running frame: the macro body, or the script.
    std::string_view FrameLine(int32_t number) const;
    int32_t FrameLineCount() const;
    int32_t FrameCurrentLine() const;
    void SetFrameLine(int32_t number);

    void Execute(std::string_view line);
    void RunTextLine(std::string_view line);
    void RunEmptyLine();
    void RunCommand(std::string_view line);
    void CallMacro(const Macro& macro);
    void EndMacroFrame();
    void EndAllMacroFrames();
    void RunKeyword(std::string_view line);

    // Jumps and calls (Jumps.cpp).
    void JumpLocal(LineCursor& argument, bool call);
    void GoTo(LineCursor& argument, bool call);
    std::optional<GoTarget> ReadGoTarget(LineCursor& argument);
    bool GoToTarget(const GoTarget& target);
    void Return();
    // Records a call; stops the script (false) when the stack is full.
    bool PushCall(std::string_view kind);
    void TruncateControlStack(std::string_view name);
    void TruncateToMostRecentCall();
    void LoadAt(std::string_view file, std::string_view label);

    // Block statements (ControlBlocks.cpp).
    void If(LineCursor& argument);
    void SkipToEndIf();
    void EndIf();
    void Switch(LineCursor& argument);
    void SkipToEndSwitch();
    void EndSwitch();
    void While(LineCursor& argument);
    void EndWhile();
    void ContinueWhile();
    void BreakWhile();
    // The line where a block opened by `keyword` closes, scanning from
    // `start`; with `stopAtBranch`, an "else"/"elif" of the same level stops
    // it too. nullopt when the frame's lines end first.
    std::optional<int32_t> SkipBlock(int32_t start, std::string_view keyword, bool stopAtBranch) const;
    // The block index of the running frame's lines.
    const BlockIndex& FrameBlocks() const;
    // Goes on at the closing line of the `keyword` block found from `start`
    // and returns it; reports the missing closing line and stays otherwise.
    std::optional<int32_t> JumpToBlockEnd(int32_t start, std::string_view keyword);
    std::optional<int32_t> LoopRecordLine();
    // Goes back to the loop's ^wh line while its condition holds (true);
    // otherwise drops the loop's record (false).
    bool RepeatLoop(int32_t whileLine);
    void SetBlockLabel(std::string_view kind, int32_t line);

    void MarkRead();
    void Stop(std::string_view utf8Text);
    // " (file line n)" for messages about the running line.
    std::string Where() const;
    void ReportAtLine(std::string_view utf8Text);

    EngineState& m_state;
    IScriptFiles& m_files;
    TextReceivers m_text;
    IReadRecords& m_readRecords;
    ScriptMessages m_messages;
    SymbolList m_variables;
    SymbolList m_constants;
    SymbolList m_controlStack;
    ScriptContext m_ctx;
    ArgumentBuffers m_args;
    CommandTable m_commands;
    ScriptSource m_source;
    GeneralCommands m_general;
    PictureChangeFlags m_picture;

    std::string m_file;
    std::string m_label;
    std::string m_blockLabel;
    int32_t m_line = 0;
    std::deque<MacroFrame> m_macroFrames;
    mutable std::optional<BlockIndex> m_scriptBlocks;
    mutable std::unordered_map<const Macro*, BlockIndex> m_macroBlocks;
    std::string m_messageText; // the text line being assembled
    std::unordered_set<std::string> m_reportedAtLine;
    bool m_stopped = false;
    bool m_stepAgain = false;
    // The last line run was `exit` (only labels and empty lines since): a
    // step past the last line then ends the story quietly.
    bool m_storyMayEnd = false;
    // Steps in a row that asked for another: a script that never waits
    // still gives the frame loop a turn now and then.
    uint32_t m_stepsInRow = 0;
};

} // namespace zav::script
