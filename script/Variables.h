// The declaration commands and the other commands over single variables:
// def, var, global and debug. Each reads the rest of its statement line
// (after the command word) itself; `args` is the engine's argument slots,
// which the commands that parse an argument list fill.
#pragma once

#include "script/ArgumentBuffers.h"
#include "script/CommandTable.h"
#include "script/ScriptContext.h"
#include "script/SymbolList.h"
#include "script/Tokens.h"

#include <string_view>

namespace zav::script {

// The variables every script starts with, in this order: `reg` (the result
// register, always first), `dbg` and `bgm`.
void RegisterBuiltInVariables(SymbolList& variables);

// def NAME VALUE: declares NAME (a string after a double quote, else an
// integer) unless a variable of that name exists.
void CmdDef(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// var KIND NAME, ...: declares each item; a repeated name is declared again
// (hidden behind the first) after its message.
void CmdVar(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// global(KIND NAME[, VALUE]): queries (integer -1) or stores a global
// variable; `reg` receives the old value, or -1 when there was none.
void CmdGlobal(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// debug(ARG): while `dbg` is non-zero, shows a value in a message box.
void CmdDebug(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);

// Installs def, var, global, debug and the container commands.
void RegisterVariableCommands(CommandTable& table);

// The store half of `global`, as the engine uses it for its own flags:
// `reg` receives the previous value (or the integer -1 when the variable is
// new), the variable takes `value`, and the global variables are saved.
void StoreGlobal(ScriptContext& ctx, std::string_view name, const Value& value);

} // namespace zav::script
