/*
 * Evaluates integer expressions, conditions and assignments by recursive descent, straight from
 * the line text. The shared LineCursor carries the state: each function consumes its own operand
 * or operator, and the evaluator puts back an operator that belongs to another level. Integer
 * expressions and conditions read variables through ctx.Variables(), while assignment targets and
 * the "$" terms of string assignments go through ctx.FindDirect. An assignment works out its whole
 * right side before it looks up and changes the target. Faults are reported through ctx.Messages()
 * and replaced by a defined value.
 */
#include "script/Expression.h"

#include "base/Cp932.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace zav::script {

namespace {

// Parentheses nest at most this deep; a deeper line would only exhaust the
// stack, so it is refused with a message.
constexpr int kMaxNesting = 200;

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Computed on unsigned values because signed overflow is undefined in C++: 2147483647 + 1 gives
// -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

void ShowZeroDivision(ScriptContext& ctx)
{
    ctx.Messages().Show(kZeroDivisionCaption, "式の記述に誤りがあります。正しい値は返りません。");
}

// Division truncating toward zero; by zero it shows the message and gives 1.
// The one overflowing case, the most negative value by -1, wraps.
int32_t Divide(int32_t a, int32_t b, ScriptContext& ctx)
{
    if (b == 0) {
        ShowZeroDivision(ctx);
        return 1;
    }
    // The true quotient, 2147483648, does not fit in 32 bits and the division would be undefined
    // behaviour, so it is answered before the operator runs.
    if (a == kIntMin && b == -1)
        return kIntMin;
    return a / b;
}

// Remainder with the sign of the dividend; by zero it gives 0.
int32_t Remainder(int32_t a, int32_t b, ScriptContext& ctx)
{
    if (b == 0) {
        ShowZeroDivision(ctx);
        return 0;
    }
    if (b == -1)
        return 0;
    return a % b;
}

// The value of a variable named in an expression, by its own kind.
int32_t VariableValue(std::string_view name, ScriptContext& ctx)
{
    const SymbolEntry* entry = ctx.Variables().Find(name);
    if (!entry) {
        ctx.Messages().ReportUndeclaredOnce(name);
        return 0;
    }
    return entry->Int();
}

// Holds one evaluation: Expression calls Term, Term calls Factor, and Factor returns to Expression
// through Parenthesised for a bracketed part. All levels advance the same cursor.
class ExpressionEvaluator {
public:
    ExpressionEvaluator(LineCursor& cursor, ScriptContext& ctx) : m_cursor(cursor), m_ctx(ctx) {}

    // The looser level: and, add, subtract, xor and or share one precedence and apply left to
    // right. So 6 & 3 + 1 is (6 & 3) + 1 = 3, not 6 & 4 = 4.
    int32_t Expression()
    {
        int32_t value = Term();
        for (;;) {
            const size_t mark = m_cursor.Position();
            const int op = ReadOperator(m_cursor);
            switch (op) {
            case kOpAnd: value &= Term(); break;
            case kOpAdd: value = WrapAdd(value, Term()); break;
            case kOpSub: value = WrapSub(value, Term()); break;
            case kOpXor: value ^= Term(); break;
            case kOpOr: value |= Term(); break;
            // Puts back whatever was read, so that Parenthesised can still find its closing
            // bracket and a caller can go on from there.
            default: m_cursor.Seek(mark); return value;
            }
        }
    }

private:
    // The tighter level, also left to right, with power given no precedence over multiplication: 2
    // times 3 to the power 2 is 6 to the power 2 = 36, not 18.
    int32_t Term()
    {
        int32_t value = Factor();
        for (;;) {
            const size_t mark = m_cursor.Position();
            const int op = ReadOperator(m_cursor);
            switch (op) {
            case kOpMul: value = WrapMul(value, Factor()); break;
            case kOpDiv: value = Divide(value, Factor(), m_ctx); break;
            case kOpMod: value = Remainder(value, Factor(), m_ctx); break;
            case kOpPow: value = IntegerPower(value, Factor()); break;
            default: m_cursor.Seek(mark); return value;
            }
        }
    }

    int32_t Factor()
    {
        const char c = m_cursor.Peek();
        if (c == '(')
            return Parenthesised();
        if (c == '%' || c == '!') {
            m_cursor.Skip(1);
            return VariableValue(ReadName(m_cursor, m_ctx.Messages()), m_ctx);
        }
        if (c == '-' || c == '~' || IsDigit(c))
            return ReadNumberValue(m_cursor);
        // Not a factor (a string variable, say): 0, and nothing is consumed.
        return 0;
    }

    int32_t Parenthesised()
    {
        m_cursor.Skip(1);
        // The outermost bracket enters at depth 0, so 200 levels are accepted and the 201st is
        // refused.
        if (m_depth == kMaxNesting) {
            m_ctx.Messages().Show(kSyntaxErrorCaption, "カッコの入れ子が深すぎます。");
            // With the line used up, the enclosing loops find no further operator and return.
            m_cursor.SkipToEnd();
            m_abandoned = true;
            return 0;
        }
        ++m_depth;
        const int32_t value = Expression();
        --m_depth;
        if (m_abandoned)
            return 0;
        if (!m_cursor.Accept(')')) {
            m_ctx.Messages().Show(kSyntaxErrorCaption, "閉じカッコが見つかりません。");
            m_cursor.Skip(1);
        }
        return value;
    }

    LineCursor& m_cursor;
    ScriptContext& m_ctx;
    int m_depth = 0;
    // Set once the line was given up (nesting too deep): the enclosing
    // levels unwind without further messages.
    bool m_abandoned = false;
};

// One operand of a condition.
struct Operand {
    enum class Kind { Integer, Real, Text } kind = Kind::Integer;
    int32_t integer = 0;
    double real = 0.0;
    std::string text;

    double AsReal() const { return kind == Kind::Real ? real : static_cast<double>(integer); }
};

// Unlike VariableValue, keeps a real as a real, so 1.5 compares as greater than 1. An undeclared
// name leaves the default operand, integer 0.
Operand NumericVariable(std::string_view name, ScriptContext& ctx)
{
    Operand operand;
    const SymbolEntry* entry = ctx.Variables().Find(name);
    if (!entry) {
        ctx.Messages().ReportUndeclaredOnce(name);
    } else if (entry->Kind() == SymbolKind::Real) {
        operand.kind = Operand::Kind::Real;
        operand.real = entry->Real();
    } else {
        operand.integer = entry->Int();
    }
    return operand;
}

Operand NumericOperand(LineCursor& cursor, ScriptContext& ctx)
{
    const char c = cursor.Peek();
    if (c == '%' || c == '!') {
        cursor.Skip(1);
        return NumericVariable(ReadName(cursor, ctx.Messages()), ctx);
    }
    Operand operand;
    operand.integer = ReadNumberValue(cursor);
    return operand;
}

// A string operand: a quoted literal or "$" and a variable; anything else
// is the empty string and consumes nothing.
bool StringOperand(LineCursor& cursor, ScriptContext& ctx, Operand& operand)
{
    // Set before anything is matched, so a false return still leaves valid empty text.
    // EvaluateCondition relies on this for the right side, where it ignores the result.
    operand.kind = Operand::Kind::Text;
    if (cursor.Accept('"')) {
        operand.text = ReadString(cursor, ctx.Messages());
        return true;
    }
    if (cursor.Accept('$')) {
        const std::string_view name = ReadName(cursor, ctx.Messages());
        if (const SymbolEntry* entry = ctx.Variables().Find(name))
            operand.text = entry->Text();
        else
            ctx.Messages().ReportUndeclaredOnce(name);
        // True even for an undeclared name: the prefix alone makes the comparison a string one,
        // against empty text.
        return true;
    }
    return false;
}

bool CompareStrings(std::string_view a, int op, std::string_view b, ScriptContext& ctx)
{
    // string_view compares as unsigned bytes: the first differing byte
    // decides and a proper prefix is smaller.
    switch (op) {
    case kOpEqual: return a == b;
    case kOpNotEqual: return a != b;
    case kOpLess: return a < b;
    case kOpGreater: return a > b;
    default:
        ctx.Messages().Debug("文字列の関係演算に使えない演算子が使用されています。");
        return false;
    }
}

template <typename T>
bool CompareNumbers(T a, int op, T b, ScriptContext& ctx)
{
    switch (op) {
    case kOpEqual: return a == b;
    case kOpNotEqual: return a != b;
    case kOpLessEqual: return a <= b;
    case kOpGreaterEqual: return a >= b;
    case kOpLess: return a < b;
    case kOpGreater: return a > b;
    default:
        ctx.Messages().Debug("数値の関係演算に使えない演算子が使用されています。");
        return false;
    }
}

std::string_view CutText(std::string_view text)
{
    return cp932::CutAtBoundary(text, kStringValueMax);
}

// One term of a string assignment, appended to `out`.
void AppendStringTerm(LineCursor& cursor, ScriptContext& ctx, std::string& out)
{
    if (cursor.Accept('"')) {
        out += ReadString(cursor, ctx.Messages());
        return;
    }
    if (cursor.Accept('$')) {
        const std::string_view name = ReadName(cursor, ctx.Messages());
        if (const SymbolEntry* entry = ctx.FindDirect(name))
            out += entry->Text();
        else
            ctx.Messages().ReportUndeclaredOnce(name);
        return;
    }
    // Without a quote or "$" the term names a constant. An empty name adds nothing, so a trailing
    // "+" leaves the result as it was.
    const std::string_view name = ReadName(cursor, ctx.Messages());
    if (name.empty())
        return;
    const SymbolEntry* constant = ctx.Constants().Find(name);
    if (!constant) {
        ctx.Messages().Debug(FormatText("名前付き定数 %s は定義されていません。", {Utf8(name)}));
        return;
    }
    // The named constants are integers: their text is their decimal value.
    if (constant->Kind() == SymbolKind::String)
        out += constant->Text();
    else
        out += std::to_string(constant->Int());
}

} // namespace

int32_t IntegerPower(int32_t base, int32_t exponent)
{
    double result = 1.0;
    double square = static_cast<double>(base);
    // Bits of the exponent are taken from the lowest up: for 3 to the power 5 (binary 101) the
    // result goes 1, 3, 243 while the square goes 3, 9, 81. The 64-bit counter can hold the
    // magnitude of the most negative exponent.
    for (int64_t n = exponent < 0 ? -static_cast<int64_t>(exponent) : exponent; n > 0; n >>= 1) {
        if (n & 1)
            result *= square;
        square *= square;
    }
    // 2 to the power -1 gives 0.5, which truncates to 0; only the bases 1 and -1 stay non-zero,
    // apart from base 0, whose reciprocal is infinite.
    if (exponent < 0)
        result = 1.0 / result;
    return TruncateToInt32(result);
}

int32_t EvaluateExpression(LineCursor& cursor, ScriptContext& ctx)
{
    return ExpressionEvaluator(cursor, ctx).Expression();
}

bool EvaluateCondition(LineCursor& cursor, ScriptContext& ctx)
{
    Operand left;
    // The left operand settles the kind of comparison; the right one is then read the same way,
    // whatever it looks like.
    const bool strings = StringOperand(cursor, ctx, left);
    if (!strings)
        left = NumericOperand(cursor, ctx);
    const int op = ReadOperator(cursor);
    if (strings) {
        Operand right;
        StringOperand(cursor, ctx, right);
        return CompareStrings(left.text, op, right.text, ctx);
    }
    const Operand right = NumericOperand(cursor, ctx);
    if (left.kind == Operand::Kind::Integer && right.kind == Operand::Kind::Integer)
        return CompareNumbers(left.integer, op, right.integer, ctx);
    // Either side is real: both compare as reals (double holds every
    // 32-bit integer and single-precision real exactly).
    return CompareNumbers(left.AsReal(), op, right.AsReal(), ctx);
}

void ExecuteIntegerAssignment(std::string_view line, ScriptContext& ctx)
{
    LineCursor cursor(line);
    cursor.Accept('%');
    const std::string_view name = ReadName(cursor, ctx.Messages());
    const int op = ReadOperator(cursor);
    const int32_t x = EvaluateExpression(cursor, ctx);

    switch (op) {
    case kOpEqual: case kOpNotEqual: case kOpLessEqual: case kOpGreaterEqual: case kOpLess: case kOpGreater:
        ctx.Messages().Warning(FormatText("不正なオペレータ【%s】が指定されています。", {OperatorText(op)}));
        return;
    default: break;
    }

    SymbolEntry* target = ctx.FindDirect(name);
    if (!target) {
        ctx.Messages().ReportUndeclaredOnce(name);
        return;
    }
    if (target->Kind() == SymbolKind::Container)
        return;
    // The target is named as an integer, so it holds an integer afterwards.
    const int32_t v = target->Int();
    // The old value is v. Division by zero stores what Divide and Remainder return: a target of 7
    // becomes 1 when divided and 0 when the remainder is taken.
    switch (op) {
    case kOpAddAssign: target->SetInt(WrapAdd(v, x)); break;
    case kOpSubAssign: target->SetInt(WrapSub(v, x)); break;
    case kOpMulAssign: target->SetInt(WrapMul(v, x)); break;
    case kOpDivAssign: target->SetInt(Divide(v, x, ctx)); break;
    case kOpModAssign: target->SetInt(Remainder(v, x, ctx)); break;
    case kOpPowAssign: target->SetInt(IntegerPower(v, x)); break;
    case kOpAndAssign: target->SetInt(v & x); break;
    case kOpOrAssign: target->SetInt(v | x); break;
    case kOpXorAssign: target->SetInt(v ^ x); break;
    // Uses only the right side: x = 5 stores -6, whatever the target held.
    case kOpNotAssign: target->SetInt(~x); break;
    case kOpAssign: target->SetInt(x); break;
    default: break; // a plain arithmetic operator or none: nothing
    }
}

void ExecuteStringAssignment(std::string_view line, ScriptContext& ctx)
{
    LineCursor cursor(line);
    cursor.Accept('$');
    const std::string_view name = ReadName(cursor, ctx.Messages());
    const int op = ReadOperator(cursor);

    std::string result;
    // Reads at least one term, then one more after each "+". The text is collected apart from the
    // target, so a statement that names its target on the right reads the old value.
    do {
        AppendStringTerm(cursor, ctx, result);
    } while (cursor.Accept('+'));
    if (result.size() > kStringValueMax)
        result.resize(CutText(result).size());

    if (op != kOpAssign && op != kOpAddAssign)
        return;
    SymbolEntry* target = ctx.FindDirect(name);
    if (!target) {
        ctx.Messages().ReportUndeclaredOnce(name);
        return;
    }
    if (target->Kind() == SymbolKind::Container)
        return;
    if (op == kOpAssign) {
        target->SetText(result);
        return;
    }
    // Appending to a target that is not a string starts from empty text, so a number it held is
    // dropped.
    std::string joined = target->Kind() == SymbolKind::String ? target->Text() : std::string();
    joined += result;
    // Cut again because two texts within the limit can exceed it together: 40000 and 40000 bytes
    // make 80000.
    target->SetText(CutText(joined));
}

} // namespace zav::script
