// The container commands: queues, stacks and pools declared by name, filled
// by enque/push and emptied by deque/pop into `reg`. Each parses its
// argument list into `args`; the first argument is the container's name
// (a string), the others are element values. An element takes the value and
// kind its argument delivers: a literal, or the value of the variable named
// with "%", "!" or "$".
#pragma once

#include "script/ArgumentBuffers.h"
#include "script/ScriptContext.h"
#include "script/Tokens.h"

namespace zav::script {

// array(...): parses its argument list and does nothing else.
void CmdArray(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// que/stack/pool(NAME[, FIRST]): declares the container with its first
// element, unless a variable of that name exists.
void CmdQue(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
void CmdStack(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
void CmdPool(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// enque/push(NAME, VALUE...): appends each value in order.
void CmdEnque(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
void CmdPush(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
// deque(NAME): the first element moves into `reg`; pop(NAME): the last.
void CmdDeque(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);
void CmdPop(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);

} // namespace zav::script
