/*
 * Carries out the declaration, global-variable and debug statements of a script, as changes to
 * variable lists and as message boxes. Each handler gets a cursor placed after the command word
 * and moves it forward over optional parentheses, kind characters, names and literals, so the
 * order of the reads is the grammar of the statement. Script variables live in the context's own
 * list; global ones live in a separate list, which is saved after a store. `global` reports its
 * outcome through `reg`, and `dbg` decides whether `debug` shows anything.
 */
#include "script/Variables.h"

#include "script/Containers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zav::script {

namespace {

std::string RealText(float v)
{
    // The largest float has 39 digits before the point; with a sign, the point, six decimals and
    // the terminator that makes 48 bytes, so the buffer holds every result.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}

// A decimal real: optional sign, digits, optional point and digits.
float ReadRealLiteral(LineCursor& cursor)
{
    // The characters are gathered first and converted in one go: "-1.5" gives -1.5 and ".5" gives
    // 0.5. Without a digit strtof finds no number and the result is 0. Both loops stop once 64
    // characters are held, and digits beyond that stay unread on the line.
    std::string text;
    if (cursor.Peek() == '-')
        text += cursor.Take();
    while (IsDigit(cursor.Peek()) && text.size() < 64)
        text += cursor.Take();
    if (cursor.Accept('.')) {
        text += '.';
        while (IsDigit(cursor.Peek()) && text.size() < 64)
            text += cursor.Take();
    }
    return std::strtof(text.c_str(), nullptr);
}

// The value of a `global` command: a literal of the declared kind, or the
// kind's prefix and a variable. Without one it is 0 or the empty string.
Value GlobalValue(LineCursor& cursor, ScriptContext& ctx, SymbolKind kind, bool given)
{
    const Value empty = kind == SymbolKind::String ? Value::Text("")
                        : kind == SymbolKind::Real ? Value::Real(0.0f)
                                                   : Value::Int(0);
    if (!given)
        return empty;
    // A SymbolKind has the value of its prefix character, so the declared kind is itself the
    // character to look for. For a "%" global, "%a" takes the value of variable a, while "12" has
    // no prefix and is read as a number further down.
    if (cursor.Accept(static_cast<char>(kind))) {
        const SymbolEntry* entry = ctx.Variables().Find(ReadName(cursor, ctx.Messages()));
        if (!entry) {
            ctx.Messages().Debug("globalコマンドの引数変数が存在しません。");
            return empty;
        }
        switch (kind) {
        case SymbolKind::Integer: return Value::Int(entry->Int());
        case SymbolKind::Real: return Value::Real(entry->Real());
        default: return Value::Text(entry->Text());
        }
    }
    switch (kind) {
    case SymbolKind::Integer: return Value::Int(ReadNumberValue(cursor));
    case SymbolKind::Real: return Value::Real(ReadRealLiteral(cursor));
    default:
        if (cursor.Accept('"'))
            return Value::Text(ReadString(cursor, ctx.Messages()));
        return empty;
    }
}

void ShowDebugValue(ScriptContext& ctx, std::string_view text)
{
    ctx.Messages().Show(kDebugCommandCaption, text);
}

void ShowDebugVariable(ScriptContext& ctx, std::string_view name)
{
    const SymbolEntry* entry = ctx.Variables().Find(name);
    const std::string shown = Utf8(name);
    if (!entry) {
        ShowDebugValue(ctx, FormatText("変数 %s は宣言されていません。", {shown}));
        return;
    }
    // The kind comes from the entry, not from the prefix the script wrote: debug($n) on an integer
    // n shows it as an integer.
    switch (entry->Kind()) {
    case SymbolKind::Integer:
        ShowDebugValue(ctx, FormatText("整数変数 %s の値は %d です。", {shown, std::to_string(entry->Int())}));
        return;
    case SymbolKind::Real:
        // The system's own text calls a real an integer variable too.
        ShowDebugValue(ctx, FormatText("整数変数 %s の値は %f です。", {shown, RealText(entry->Real())}));
        return;
    case SymbolKind::String:
        ShowDebugValue(ctx, FormatText("文字列変数 %s の値は %s です。", {shown, Utf8(entry->Text())}));
        return;
    default:
        ShowDebugValue(ctx, FormatText("%s は表示できません。", {shown}));
        return;
    }
}

} // namespace

void RegisterBuiltInVariables(SymbolList& variables)
{
    variables.AddText("reg", "");
    variables.AddInt("dbg", 0);
    variables.AddText("bgm", "");
}

void RegisterVariableCommands(CommandTable& table)
{
    const std::pair<std::string_view, CommandHandler> handlers[] = {
        {"debug", CmdDebug}, {"def", CmdDef},     {"var", CmdVar},     {"array", CmdArray}, {"que", CmdQue},
        {"stack", CmdStack}, {"pool", CmdPool},   {"enque", CmdEnque}, {"deque", CmdDeque}, {"push", CmdPush},
        {"pop", CmdPop},     {"global", CmdGlobal},
    };
    for (const auto& [name, handler] : handlers)
        table.Register(name, handler);
}

void CmdDef(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers&)
{
    const std::string_view name = ReadName(rest, ctx.Messages());
    // The check comes before the value is read, so a refused `def` leaves the existing variable as
    // it was.
    if (ctx.Variables().Find(name)) {
        ctx.Messages().Debug(
            FormatText("定数 %s が再宣言されているか、同じ名前の変数が存在します。", {Utf8(name)}));
        return;
    }
    // A digit would continue the name, so a number needs a separator: "=" or
    // "," is accepted before the value.
    if (!rest.Accept('='))
        rest.Accept(',');
    // In "MAX=10" the name ends at "=" and the value is 10. "MAX-5" needs no separator, because
    // "-" cannot be part of a name, and gives -5.
    if (rest.Accept('"'))
        ctx.Variables().AddText(name, ReadString(rest, ctx.Messages()));
    else
        ctx.Variables().AddInt(name, ReadNumberValue(rest));
}

void CmdVar(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers&)
{
    // The list may be written in parentheses; "(" is never a kind character.
    rest.Accept('(');
    while (!rest.AtEnd() && rest.Peek() != ')') {
        // Taking the kind character uses up a byte on each pass, so the loop ends on a malformed
        // list too. The name is read before the kind is judged, which leaves the cursor on the
        // comma after a bad item: "%a,?b,$c" reports b and still declares a and c.
        const char kind = rest.Take();
        const std::string_view name = ReadName(rest, ctx.Messages());
        if (kind != '!' && kind != '$' && kind != '%') {
            ctx.Messages().Debug(FormatText("変数%sの宣言に不正な識別子が使用されています。", {Utf8(name)}));
        } else {
            if (ctx.Variables().Find(name))
                ctx.Messages().Debug(FormatText("変数 %s が再宣言されました。", {Utf8(name)}));
            if (kind == '!')
                ctx.Variables().AddReal(name, 0.0f);
            else if (kind == '$')
                ctx.Variables().AddText(name, "");
            else
                ctx.Variables().AddInt(name, 0);
        }
        if (!rest.Accept(','))
            break;
    }
}

void StoreGlobal(ScriptContext& ctx, std::string_view name, const Value& value)
{
    SymbolList& globals = ctx.Globals().Variables();
    if (SymbolEntry* existing = globals.Find(name)) {
        // The old value must reach `reg` before Set replaces it; in the other order `reg` would
        // receive the new value.
        ctx.Reg().Set(existing->Get());
        existing->Set(value);
    } else {
        globals.Add(name, value);
        ctx.Reg().SetInt(-1);
    }
    ctx.Globals().Save();
}

void CmdGlobal(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers&)
{
    rest.Accept('(');
    const char kindChar = rest.Peek();
    if (kindChar != '%' && kindChar != '$' && kindChar != '!') {
        const std::string_view name = ReadName(rest, ctx.Messages());
        ctx.Messages().Debug(FormatText("グローバル変数%sの宣言に型識別子がありません。", {Utf8(name)}));
        return;
    }
    rest.Skip(1);
    const auto kind = static_cast<SymbolKind>(kindChar);
    const std::string_view name = ReadName(rest, ctx.Messages());
    // What follows the name selects one of three outcomes. "%a)" or the end of the line stores the
    // kind's empty value, so it sets a to 0 and is not a query; "%a,5" stores 5; other text ends
    // the command with nothing stored and `reg` unchanged.
    bool given = false;
    if (rest.Accept(','))
        given = true;
    else if (!rest.AtEnd() && rest.Peek() != ')')
        return;
    const Value value = GlobalValue(rest, ctx, kind, given);

    // The test is on the computed value, so a variable holding -1, or the literal 0xFFFFFFFF,
    // which wraps to -1, makes a query too. An integer global therefore cannot be set to -1 by
    // this command. A query neither stores nor saves.
    if (kind == SymbolKind::Integer && value.integer == -1) {
        const SymbolEntry* existing = ctx.Globals().Variables().Find(name);
        if (existing)
            ctx.Reg().Set(existing->Get());
        else
            ctx.Reg().SetInt(-1);
        return;
    }
    StoreGlobal(ctx, name, value);
}

void CmdDebug(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers&)
{
    const SymbolEntry* dbg = ctx.Variables().Find("dbg");
    if (!dbg || dbg->Int() == 0 || !rest.Accept('('))
        return;
    const char c = rest.Peek();
    if (c == '"') {
        rest.Skip(1);
        ShowDebugValue(ctx, Utf8(ReadString(rest, ctx.Messages())));
    } else if (c == '#' || c == '-' || c == '~' || IsDigit(c)) {
        // The "#" is an optional mark in front of a number: "#-5" and "-5" both show -5, and "~0"
        // shows -1.
        rest.Accept('#');
        ShowDebugValue(ctx, std::to_string(ReadNumberValue(rest)));
    } else if (c == '%' || c == '!' || c == '$') {
        rest.Skip(1);
        ShowDebugVariable(ctx, ReadName(rest, ctx.Messages()));
    }
}

} // namespace zav::script
