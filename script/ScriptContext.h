// The state statements and the declaration commands work on, handed to them
// explicitly: the variables, the named constants, the global variables, the
// running macro frame's own variables and the message boxes.
#pragma once

#include "script/GlobalStore.h"
#include "script/ScriptMessages.h"
#include "script/SymbolList.h"

#include <string_view>

namespace zav::script {

class ScriptContext {
public:
    ScriptContext(SymbolList& variables, const SymbolList& constants, IGlobalStore& globals,
                  ScriptMessages& messages)
        : m_variables(variables), m_constants(constants), m_globals(globals), m_messages(messages)
    {
    }

    // SystemVariableList: every script variable; its first entry is `reg`.
    SymbolList& Variables() { return m_variables; }
    // ConstantList: what a bare name in an argument list resolves to.
    const SymbolList& Constants() const { return m_constants; }
    IGlobalStore& Globals() { return m_globals; }
    ScriptMessages& Messages() { return m_messages; }

    // The running macro frame's variables; null in the bottom frame, whose
    // variables are SystemVariableList itself.
    void SetFrameVariables(SymbolList* frame) { m_frame = frame; }
    SymbolList* FrameVariables() { return m_frame; }

    // Lookup for statements that name a variable directly (assignments, the
    // "\s" escape, jump targets in variables): frame first, then the system.
    SymbolEntry* FindDirect(std::string_view name)
    {
        if (m_frame) {
            if (SymbolEntry* entry = m_frame->Find(name))
                return entry;
        }
        return m_variables.Find(name);
    }

    // The result register `reg`, the first entry of SystemVariableList.
    SymbolEntry& Reg()
    {
        if (SymbolEntry* reg = m_variables.First())
            return *reg;
        return m_variables.AddText("reg", "");
    }

private:
    SymbolList& m_variables;
    const SymbolList& m_constants;
    IGlobalStore& m_globals;
    ScriptMessages& m_messages;
    SymbolList* m_frame = nullptr;
};

} // namespace zav::script
