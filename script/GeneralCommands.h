// The general commands: window title and memo, play mode, quitting,
// pausing and timed waits, the return to the title, the menu screens, the
// font, the save/load/skip switches, and the small numeric and string
// commands (max, min, num, str, rand), clrbacklog and readal. Together with
// the variable commands they are the script engine's own handlers.
#pragma once

#include "script/ArgumentBuffers.h"
#include "script/CommandTable.h"
#include "script/EngineServices.h"
#include "script/EngineState.h"
#include "script/ScriptContext.h"
#include "script/ScriptRandom.h"
#include "script/TextReceivers.h"

#include <cstdint>
#include <string>

namespace zav::script {

class Interpreter;

// The timed wait of `wait`: start and duration on the engine clock.
struct TimedWait {
    uint64_t start = 0;
    uint32_t duration = 0;
};

class GeneralCommands {
public:
    GeneralCommands(Interpreter& interpreter, EngineState& state, IEngineServices& engine, const TextReceivers& text,
                    uint32_t randomSeed);

    // Installs the handlers of the general and the variable commands.
    void Register(CommandTable& table);

    // SceneTick's first step: while WaitState is PND_TIMER, true (the scene
    // keeps waiting and clears RunScriptFlag) until the duration has passed
    // or a skip mode is on; then the wait ends (PND_NONE) and false.
    bool UpdateTimedWait(uint64_t now);
    // A click or the start of a skip ends the wait of `pause` (PND_PAUSE).
    void EndPause();

    const std::string& Title() const { return m_title; }
    const std::string& Memo() const { return m_memo; }
    // A loaded game's memo, shown in the caption as `memo` shows it.
    void RestoreMemo(std::string_view memo);
    const FontSettings& Font() const { return m_font; }
    // The read-text flag of `readal`: 1 at start-up and after a return to
    // the title; part of a saved game.
    bool ReadTextFlag() const { return m_readTextFlag; }
    void SetReadTextFlag(bool on) { m_readTextFlag = on; }
    const TimedWait& Timer() const { return m_timer; }
    ScriptRandom& Random() { return m_random; }

    // The general commands, by name. `args` holds the parsed slots.
    void Title(ScriptContext& ctx, const ArgumentBuffers& args);
    void Memo(ScriptContext& ctx, const ArgumentBuffers& args);
    void Mode(const ArgumentBuffers& args);
    void Exit();
    void Pause();
    void Wait(const ArgumentBuffers& args);
    void BackTitle();
    void Float(const ArgumentBuffers& args);
    void Fnt(const ArgumentBuffers& args);
    void SetSaving(bool enabled);
    void SetLoading(bool enabled);
    void SetSkip(bool enabled);
    void Max(ScriptContext& ctx, const ArgumentBuffers& args, bool largest);
    void Num(ScriptContext& ctx, const ArgumentBuffers& args);
    void Str(ScriptContext& ctx, const ArgumentBuffers& args);
    void Rand(ScriptContext& ctx, const ArgumentBuffers& args);
    void ClearBacklog();
    void ReadAl(const ArgumentBuffers& args);

private:
    // Shows the title and memo as the caption when it changed.
    void UpdateCaption();

    Interpreter& m_interpreter;
    EngineState& m_state;
    IEngineServices& m_engine;
    TextReceivers m_text;
    ScriptRandom m_random;
    std::string m_title;
    std::string m_memo;
    std::string m_caption;
    FontSettings m_font;
    bool m_readTextFlag = true;
    TimedWait m_timer;
};

// The full-width (CP932) decimal text of an integer, as `str` writes it.
std::string FullWidthNumber(int32_t value);
// The text of a real: its integer part, a full-width point and the
// fraction in millionths, all full-width.
std::string FullWidthReal(float value);
// `num`'s reading: full-width digits, letters and signs become half-width,
// then the text is converted as a number token.
int32_t ParseFullWidthNumber(std::string_view cp932Text);

} // namespace zav::script
