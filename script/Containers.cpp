/*
 * Implements the queue, stack and pool commands on symbol lists kept under container variables.
 * Each of these commands parses its own argument list and takes the container's name from the
 * first slot. Shared routines declare, append and take; the small command functions choose the
 * wording of messages, the element name and, for taking, the end to take from. The elements of one
 * kind all carry the same name, so they are reached by position.
 */
#include "script/Containers.h"

#include <string>

namespace zav::script {

namespace {

// What tells the three container kinds apart: the word in their messages
// and the name their elements carry.
struct ContainerKind {
    std::string_view word;
    std::string_view element;
};

constexpr ContainerKind kQueue{"キュー変数", "que"};
constexpr ContainerKind kStack{"スタック変数", "stack"};
constexpr ContainerKind kPool{"プール変数", "pool"};

std::string Message(const ContainerKind& kind, std::string_view pattern, std::string_view name)
{
    return std::string(kind.word) + FormatText(pattern, {Utf8(name)});
}

void Declare(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args, const ContainerKind& kind)
{
    ParseArgumentList(rest, ctx, args);
    const std::string name(args.Text(0));
    // A variable of any kind under this name blocks the declaration, and the existing one is left
    // unchanged.
    if (ctx.Variables().Find(name)) {
        ctx.Messages().Debug(Message(kind, " %s が再宣言されました。", name));
        return;
    }
    // The container is added before the initial value is looked at, so it exists, empty, even when
    // that value's variable is missing.
    SymbolList& elements = *ctx.Variables().AddContainer(name).Children();
    if (args.Type(1) == '\0')
        return;
    if (!args.HasValue(1)) {
        ctx.Messages().Debug(std::string(kind.word) +
                             FormatText(" %s の初期値を示す変数 %s は未定義です。",
                                        {Utf8(name), Utf8(args.MissingName(1))}));
        return;
    }
    elements.Add(kind.element, args.Get(1));
}

// The elements of the container named by the first argument, or null after
// the not-declared message.
SymbolList* FindContainer(ScriptContext& ctx, const ArgumentBuffers& args, const ContainerKind& kind)
{
    const std::string_view name = args.Text(0);
    SymbolEntry* entry = ctx.Variables().Find(name);
    // Any container passes, whichever command declared it; `kind` only words the message.
    if (!entry || entry->Kind() != SymbolKind::Container) {
        ctx.Messages().Debug(Message(kind, " %s が宣言されていません。", name));
        return nullptr;
    }
    return entry->Children();
}

void Append(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args, const ContainerKind& kind)
{
    ParseArgumentList(rest, ctx, args);
    SymbolList* elements = FindContainer(ctx, args, kind);
    if (!elements)
        return;
    // Values go in one by one in argument order, so those before a missing variable stay:
    // ("q",1,%x,3) with x undeclared adds 1 and stops before 3.
    for (size_t i = 1; i < kArgumentSlots && args.Type(i) != '\0'; ++i) {
        if (!args.HasValue(i)) {
            ctx.Messages().Debug(FormatText("変数 %s が宣言されていません。", {Utf8(args.MissingName(i))}));
            return;
        }
        elements->Add(kind.element, args.Get(i));
    }
}

void Take(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args, const ContainerKind& kind, bool first)
{
    ParseArgumentList(rest, ctx, args);
    SymbolList* elements = FindContainer(ctx, args, kind);
    if (!elements)
        return;
    SymbolEntry* element = first ? elements->First() : elements->Last();
    if (!element) {
        ctx.Messages().Debug(Message(kind, " %s は空です。", args.Text(0)));
        return;
    }
    // The value is read before Remove, while the element is still in the list. An empty container
    // has returned above and leaves Reg() as it was.
    ctx.Reg().Set(element->Get());
    elements->Remove(*element);
}

} // namespace

void CmdArray(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args)
{
    ParseArgumentList(rest, ctx, args);
}

void CmdQue(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Declare(ctx, rest, args, kQueue); }
void CmdStack(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Declare(ctx, rest, args, kStack); }
void CmdPool(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Declare(ctx, rest, args, kPool); }
void CmdEnque(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Append(ctx, rest, args, kQueue); }
void CmdPush(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Append(ctx, rest, args, kStack); }
// With 1, 2 and 3 appended in that order, deque takes 1 and pop takes 3.
void CmdDeque(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Take(ctx, rest, args, kQueue, true); }
void CmdPop(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args) { Take(ctx, rest, args, kStack, false); }

} // namespace zav::script
