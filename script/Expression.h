// The engine's two kinds of expression and its assignment statements, all
// evaluated straight from the line text:
// - integer expressions: two precedence levels, left to right, 32-bit
//   wrap-around arithmetic;
// - conditions: one comparison of two operands, numeric or string;
// - "%name op expression" and "$name op term+term..." assignments.
// Faults show their message and evaluation goes on with a defined value.
#pragma once

#include "script/ScriptContext.h"
#include "script/Tokens.h"

#include <cstdint>
#include <string_view>

namespace zav::script {

// Evaluates an integer expression at the cursor; variables are read from
// SystemVariableList. A missing variable reads 0 (and is reported once).
int32_t EvaluateExpression(LineCursor& cursor, ScriptContext& ctx);

// Evaluates a condition at the cursor: operand, operator, operand. An
// operator that does not fit the comparison shows its message and gives
// false.
bool EvaluateCondition(LineCursor& cursor, ScriptContext& ctx);

// A statement line beginning with "%": the target (frame variables first)
// is combined with the expression by the operator.
void ExecuteIntegerAssignment(std::string_view line, ScriptContext& ctx);

// A statement line beginning with "$": "=" replaces and "+=" appends the
// concatenation of the terms; other operators change nothing.
void ExecuteStringAssignment(std::string_view line, ScriptContext& ctx);

// Power as expressions compute it: repeated squaring in double precision,
// the reciprocal for a negative exponent, truncated (saturating) to 32 bits.
int32_t IntegerPower(int32_t base, int32_t exponent);

// Longest text a string variable holds (the 64 KiB work buffer).
inline constexpr size_t kStringValueMax = 65535;

} // namespace zav::script
