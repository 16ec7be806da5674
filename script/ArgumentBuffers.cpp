/*
 * Turns a command's parenthesised argument text into typed slots and reads the slots back in the
 * form a handler asks for. ParseArgumentList empties the slots, then passes the cursor to a helper
 * that recognises the argument's form by its first character and stores it through a setter. For a
 * variable the type code comes from its prefix while the kind comes from its value, so the two can
 * differ. Setters drop slot numbers past the end and getters answer them with zero or an empty
 * text, so callers need no range check of their own.
 */
#include "script/ArgumentBuffers.h"

#include "base/Cp932.h"

#include <cstring>
#include <string>

namespace zav::script {

void ArgumentBuffers::Clear()
{
    // The text bytes can stay as they are, since textSize 0 already hides them from Text and
    // MissingName.
    for (Slot& slot : m_slots) {
        slot.type = '\0';
        slot.hasValue = false;
        slot.kind = SymbolKind::Integer;
        slot.integer = 0;
        slot.real = 0.0f;
        slot.textSize = 0;
    }
}

size_t ArgumentBuffers::Count() const
{
    size_t n = 0;
    // A slot whose variable was missing keeps its type code, so it still counts; the bound ends
    // the loop when all ten are filled.
    while (n < kArgumentSlots && m_slots[n].type != '\0')
        ++n;
    return n;
}

int32_t ArgumentBuffers::Int(size_t i) const
{
    if (!HasValue(i))
        return 0;
    const Slot& slot = m_slots[i];
    switch (slot.kind) {
    case SymbolKind::Integer: return slot.integer;
    case SymbolKind::Real: return TruncateToInt32(slot.real);
    default: return 0;
    }
}

float ArgumentBuffers::Real(size_t i) const
{
    if (!HasValue(i))
        return 0.0f;
    const Slot& slot = m_slots[i];
    switch (slot.kind) {
    case SymbolKind::Integer: return static_cast<float>(slot.integer);
    case SymbolKind::Real: return slot.real;
    default: return 0.0f;
    }
}

std::string_view ArgumentBuffers::Text(size_t i) const
{
    if (!HasValue(i) || m_slots[i].kind != SymbolKind::String)
        return {};
    return {m_slots[i].text.data(), m_slots[i].textSize};
}

Value ArgumentBuffers::Get(size_t i) const
{
    // An empty slot and a missing variable both read as integer 0, so a caller that must tell them
    // apart checks Type and HasValue first.
    if (!HasValue(i))
        return Value::Int(0);
    switch (m_slots[i].kind) {
    case SymbolKind::Real: return Value::Real(m_slots[i].real);
    case SymbolKind::String: return Value::Text(Text(i));
    default: return Value::Int(m_slots[i].integer);
    }
}

std::string_view ArgumentBuffers::MissingName(size_t i) const
{
    if (i >= kArgumentSlots || m_slots[i].type == '\0' || m_slots[i].hasValue)
        return {};
    return {m_slots[i].text.data(), m_slots[i].textSize};
}

void ArgumentBuffers::SetInt(size_t i, int32_t v, char type)
{
    // Resetting the whole slot first drops an earlier text or missing name along with the old
    // kind.
    if (Slot* slot = At(i)) {
        *slot = Slot{};
        slot->type = type;
        slot->hasValue = true;
        slot->integer = v;
    }
}

void ArgumentBuffers::SetReal(size_t i, float v, char type)
{
    if (Slot* slot = At(i)) {
        *slot = Slot{};
        slot->type = type;
        slot->hasValue = true;
        slot->kind = SymbolKind::Real;
        slot->real = v;
    }
}

void ArgumentBuffers::SetText(size_t i, std::string_view v, char type)
{
    if (Slot* slot = At(i)) {
        // The cut leaves at most 255 bytes, so the terminator written after them still fits the
        // 256-byte buffer.
        const std::string_view cut = cp932::CutAtBoundary(v, kArgumentTextMax);
        slot->type = type;
        slot->hasValue = true;
        slot->kind = SymbolKind::String;
        slot->integer = 0;
        slot->real = 0.0f;
        std::memcpy(slot->text.data(), cut.data(), cut.size());
        slot->text[cut.size()] = '\0';
        slot->textSize = static_cast<uint16_t>(cut.size());
    }
}

void ArgumentBuffers::Set(size_t i, const Value& v, char type)
{
    switch (v.kind) {
    case SymbolKind::Real: SetReal(i, v.real, type); return;
    case SymbolKind::String: SetText(i, v.text, type); return;
    default: SetInt(i, v.integer, type); return;
    }
}

void ArgumentBuffers::SetMissing(size_t i, char type, std::string_view variableName)
{
    // SetText marks the slot as holding a string, so the two corrections must follow it. The type
    // code and the name remain, the name for MissingName to return.
    SetText(i, variableName, type);
    if (Slot* slot = At(i)) {
        slot->hasValue = false;
        slot->kind = SymbolKind::Integer;
    }
}

namespace {

// Stores one variable argument ("%", "!" or "$" and a name).
void VariableArgument(LineCursor& cursor, ScriptContext& ctx, ArgumentBuffers& args, size_t slot)
{
    const char prefix = cursor.Take();
    const std::string_view name = ReadName(cursor, ctx.Messages());
    const std::string prefixText(1, prefix);
    const SymbolEntry* entry = ctx.Variables().Find(name);
    if (!entry) {
        ctx.Messages().Debug(FormatText("引数リスト中の変数%c%sは宣言されていません。", {prefixText, Utf8(name)}));
        // Only this slot is marked; parsing goes on with the next argument, unlike after an
        // unknown constant.
        args.SetMissing(slot, prefix, name);
        return;
    }
    // The stored kind follows the variable, not the prefix: `%x` with x holding the real 2.5 gets
    // type '%' but kind Real, so Int gives 2 and Real gives 2.5.
    switch (entry->Kind()) {
    case SymbolKind::Integer: args.SetInt(slot, entry->Int(), prefix); return;
    case SymbolKind::Real: args.SetReal(slot, entry->Real(), prefix); return;
    case SymbolKind::String: args.SetText(slot, entry->Text(), prefix); return;
    default:
        ctx.Messages().Debug(FormatText("引数リスト中の変数%c%sの型が不正です。", {prefixText, Utf8(name)}));
        args.SetMissing(slot, prefix, name);
        return;
    }
}

// Stores a named constant; false (after its message) ends the list.
bool ConstantArgument(LineCursor& cursor, ScriptContext& ctx, ArgumentBuffers& args, size_t slot)
{
    const std::string_view name = ReadName(cursor, ctx.Messages());
    const SymbolEntry* constant = ctx.Constants().Find(name);
    if (!constant) {
        ctx.Messages().Debug(FormatText("名前付き定数 %s は定義されていません。", {Utf8(name)}));
        return false;
    }
    switch (constant->Kind()) {
    case SymbolKind::Integer: args.SetInt(slot, constant->Int()); return true;
    case SymbolKind::Real: args.SetReal(slot, constant->Real()); return true;
    case SymbolKind::String: args.SetText(slot, constant->Text()); return true;
    default:
        ctx.Messages().Debug(FormatText("名前付き定数 %s の値が不正です。", {Utf8(name)}));
        return false;
    }
}

// Parses one argument into `slot` (kArgumentSlots and above are read and
// dropped). False when the list ends here.
bool Argument(LineCursor& cursor, ScriptContext& ctx, ArgumentBuffers& args, size_t slot)
{
    const char c = cursor.Peek();
    if (c == '%' || c == '!' || c == '$') {
        VariableArgument(cursor, ctx, args, slot);
    } else if (c == '"' || c == '\'') {
        cursor.Skip(1);
        args.SetText(slot, ReadString(cursor, ctx.Messages()));
    } else if (c == '-') {
        cursor.Skip(1);
        // Negating in unsigned arithmetic avoids signed overflow: 5 becomes 0xFFFFFFFB, which is
        // -5, while -2147483648 maps to itself.
        args.SetInt(slot, static_cast<int32_t>(0u - static_cast<uint32_t>(ReadNumberValue(cursor))));
    } else if (c == '~' || IsDigit(c)) {
        args.SetInt(slot, ReadNumberValue(cursor));
    } else if (!ConstantArgument(cursor, ctx, args, slot)) {
        cursor.SkipToEnd();
        return false;
    }
    return true;
}

} // namespace

void ParseArgumentList(LineCursor& cursor, ScriptContext& ctx, ArgumentBuffers& args)
{
    args.Clear();
    if (!cursor.Accept('('))
        return;
    size_t count = 0;
    if (cursor.Accept(')'))
        return;
    while (!cursor.AtEnd()) {
        // Slots stored before the failing argument keep their values, and the cursor is already at
        // the end of the line.
        if (!Argument(cursor, ctx, args, count))
            return;
        ++count;
        if (cursor.Accept(','))
            continue;
        // The closing parenthesis is optional: whatever is not a comma ends the list, and a ')' is
        // consumed if present.
        cursor.Accept(')');
        break;
    }
    if (count >= kArgumentSlots) {
        ctx.Messages().Debug("パラメータが多すぎます。以降のパラメータは捨てられます。");
        cursor.SkipToEnd();
    }
}

} // namespace zav::script
