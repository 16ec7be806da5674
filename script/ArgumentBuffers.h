// The ten typed argument slots through which commands receive their
// arguments, and the parser of a command's parenthesised argument list.
// A slot holds an integer, a real or a string of at most 255 bytes; its type
// code is "%", "!" or "$" (0 for an empty slot). Slots are numbered from 0
// here (the first argument is slot 0).
#pragma once

#include "script/ScriptContext.h"
#include "script/SymbolList.h"
#include "script/Tokens.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zav::script {

inline constexpr size_t kArgumentSlots = 10;
// Bytes of one slot's buffer; strings keep one for the terminator.
inline constexpr size_t kArgumentBytes = 256;
inline constexpr size_t kArgumentTextMax = kArgumentBytes - 1;

inline constexpr char kTypeInteger = '%';
inline constexpr char kTypeReal = '!';
inline constexpr char kTypeString = '$';

class ArgumentBuffers {
public:
    void Clear();

    // The type code of slot i: '%', '!', '$', or 0 when empty.
    char Type(size_t i) const { return i < kArgumentSlots ? m_slots[i].type : '\0'; }
    // False for an empty slot and for one whose named variable was missing
    // or of another kind (its type code is still set).
    bool HasValue(size_t i) const { return i < kArgumentSlots && m_slots[i].hasValue; }
    // Slots filled from the first on, up to the first empty type code.
    size_t Count() const;

    // The value read as an integer (reals truncate, strings give 0).
    int32_t Int(size_t i) const;
    // The value read as a real (integers convert, strings give 0).
    float Real(size_t i) const;
    // The string of slot i; empty for other values.
    std::string_view Text(size_t i) const;
    // The value with its own kind (the kind of the variable it came from).
    Value Get(size_t i) const;
    // The name of the variable a slot named when that variable was missing.
    std::string_view MissingName(size_t i) const;

    void SetInt(size_t i, int32_t v, char type = kTypeInteger);
    void SetReal(size_t i, float v, char type = kTypeReal);
    // Cut to 255 bytes on a character boundary.
    void SetText(size_t i, std::string_view v, char type = kTypeString);
    void Set(size_t i, const Value& v, char type);
    // A slot typed by its prefix whose variable could not deliver a value.
    void SetMissing(size_t i, char type, std::string_view variableName);

private:
    struct Slot {
        char type = '\0';
        bool hasValue = false;
        SymbolKind kind = SymbolKind::Integer;
        int32_t integer = 0;
        float real = 0.0f;
        uint16_t textSize = 0;
        std::array<char, kArgumentBytes> text{};
    };
    Slot* At(size_t i) { return i < kArgumentSlots ? &m_slots[i] : nullptr; }

    std::array<Slot, kArgumentSlots> m_slots{};
};

// Parses "(arg,arg,...)" at the cursor into the slots, from the first:
// - "%", "!" or "$" and a name: the variable of SystemVariableList, copied
//   by its own kind, typed by the prefix;
// - a double or single quote: a string literal;
// - "-", "~" or a digit: a number (a leading "-" negates it);
// - any other name: a named constant; a missing one ends the list.
// Ten arguments at most are stored; a list of ten or more shows the
// too-many message and the rest of the line is skipped. Without "(" all
// slots stay empty.
void ParseArgumentList(LineCursor& cursor, ScriptContext& ctx, ArgumentBuffers& args);

} // namespace zav::script
