/*
 * Reads names, operators, quoted strings and numbers from a script line, each reader moving the
 * cursor past what it took. Text is stepped through by whole CP932 characters, because a trail
 * byte can have the same value as an ASCII character such as the backslash. Text that is too long
 * is cut and reported, yet skipped in full, so the next token starts in the right place. Numbers
 * take two steps: ReadNumber collects the characters and ConvertNumber computes the value.
 */
#include "script/Tokens.h"

#include "base/Cp932.h"
#include "script/ScriptMessages.h"
#include "script/SymbolList.h"

namespace zav::script {

namespace {

// Longest text a quoted string yields (its 256-byte buffer with terminator).
constexpr size_t kStringMax = 255;

// OperatorText uses the operator code as the index, so "+=" is code 0 and "=" is code 26;
// reordering the table changes which text a code gives.
constexpr std::array<std::string_view, 27> kOperators = {
    "+=", "-=", "*=", "/=", "%=", "`=", "+", "-", "*", "/", "%", "`", "&=", "|=",
    "^=", "~=", "&", "|",  "^",  "~",  "==", "!=", "<=", ">=", "<", ">", "=",
};

constexpr bool IsOperatorChar(char c)
{
    switch (c) {
    case '!': case '%': case '&': case '*': case '+': case '-': case '/':
    case '<': case '=': case '>': case '^': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

constexpr bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the character at the cursor: 2 for a lead byte with its trail.
size_t CharAt(const LineCursor& cursor)
{
    // A lead byte that ends the line counts as 1, so a skip by this length stays within the line.
    return cp932::IsLeadByte(cursor.Peek()) && cursor.Remaining() >= 2 ? 2 : 1;
}

} // namespace

std::string_view OperatorText(int op)
{
    return op >= 0 && op < static_cast<int>(kOperators.size()) ? kOperators[static_cast<size_t>(op)]
                                                               : std::string_view{};
}

// Returns a view into the line, empty when the cursor is not on a name character.
std::string_view ReadName(LineCursor& cursor, ScriptMessages& messages)
{
    const std::string_view rest = cursor.Rest();
    size_t length = 0;
    while (length < rest.size()) {
        const char c = rest[length];
        if (cp932::IsLeadByte(c))
            length += length + 1 < rest.size() ? 2 : 1;
        else if (IsIdentifierChar(c))
            ++length;
        else
            break;
    }
    cursor.Skip(length);
    const std::string_view name = rest.substr(0, length);
    if (name.size() <= kSymbolNameMax)
        return name;
    // The result can be shorter than the limit: a two-byte character lying across it is dropped
    // whole.
    const std::string_view cut = cp932::CutAtBoundary(name, kSymbolNameMax);
    messages.Show(kTokenErrorCaption, Utf8(cut));
    return cut;
}

int ReadOperator(LineCursor& cursor)
{
    const char first = cursor.Peek();
    if (!IsOperatorChar(first))
        return kOpNone;
    const bool withEquals = cursor.Peek(1) == '=';
    // The cursor moves before the operator is decided, so a lone "!" is consumed even though it
    // gives kOpNone.
    cursor.Skip(withEquals ? 2 : 1);
    // The table looked up by its characters (it is read after every factor).
    switch (first) {
    case '+': return withEquals ? kOpAddAssign : kOpAdd;
    case '-': return withEquals ? kOpSubAssign : kOpSub;
    case '*': return withEquals ? kOpMulAssign : kOpMul;
    case '/': return withEquals ? kOpDivAssign : kOpDiv;
    case '%': return withEquals ? kOpModAssign : kOpMod;
    case '`': return withEquals ? kOpPowAssign : kOpPow;
    case '&': return withEquals ? kOpAndAssign : kOpAnd;
    case '|': return withEquals ? kOpOrAssign : kOpOr;
    case '^': return withEquals ? kOpXorAssign : kOpXor;
    case '~': return withEquals ? kOpNotAssign : kOpNot;
    case '=': return withEquals ? kOpEqual : kOpAssign;
    case '!': return withEquals ? kOpNotEqual : kOpNone;
    case '<': return withEquals ? kOpLessEqual : kOpLess;
    case '>': return withEquals ? kOpGreaterEqual : kOpGreater;
    default: return kOpNone;
    }
}

// Expects the opening quote to be consumed already, since the first bare quote ends the string.
// Without a closing quote the string runs to the end of the line.
std::string ReadString(LineCursor& cursor, ScriptMessages& messages)
{
    std::string out;
    bool cut = false;
    while (!cursor.AtEnd()) {
        const char c = cursor.Peek();
        if (c == '"') {
            cursor.Skip(1);
            break;
        }
        // The backslash is dropped and the next character taken literally, so \" gives a quote and
        // \n gives the letter n.
        if (c == '\\') {
            cursor.Skip(1);
            if (cursor.AtEnd())
                break;
        }
        const size_t length = CharAt(cursor);
        // Once one character does not fit, all later ones are dropped too. After 254 bytes a
        // two-byte character sets cut, and a single byte behind it is not added although it would
        // fit.
        if (!cut && out.size() + length <= kStringMax)
            out.append(cursor.Rest().substr(0, length));
        else
            cut = true;
        cursor.Skip(length);
    }
    if (cut)
        messages.Show(kStringErrorCaption, Utf8(out));
    return out;
}

NumberToken ReadNumber(LineCursor& cursor)
{
    const std::string_view rest = cursor.Rest();
    size_t length = 0;
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '~'))
        ++length;
    if (length + 1 < rest.size() && rest[length] == '0' && (rest[length + 1] == 'x' || rest[length + 1] == 'X'))
        length += 2;
    NumberToken token;
    // Hex digits are accepted even without a 0x prefix: "12ab" becomes one token, of which
    // ConvertNumber uses only the 12.
    while (length < rest.size() && length < token.chars.size() && IsHexDigit(rest[length]))
        ++length;
    // The sign and prefix were counted without a capacity check, so the length is limited before
    // the copy. Digits beyond the capacity stay in the line.
    length = length < token.chars.size() ? length : token.chars.size();
    rest.copy(token.chars.data(), length);
    token.size = length;
    cursor.Skip(length);
    return token;
}

// Works in uint32_t, where overflow wraps instead of being undefined: "4294967295" gives -1,
// "-0x10" gives -16 and "~0" gives -1. A token without digits counts as 0 before its sign is
// applied.
int32_t ConvertNumber(std::string_view token)
{
    size_t i = 0;
    char sign = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '~'))
        sign = token[i++];
    uint32_t value = 0;
    if (i + 1 < token.size() && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
        for (i += 2; i < token.size() && IsHexDigit(token[i]); ++i) {
            const char c = token[i];
            // Setting bit 0x20 folds upper case to lower, so "F" and "f" both give 15.
            const uint32_t digit = IsDigit(c) ? static_cast<uint32_t>(c - '0')
                                              : static_cast<uint32_t>((c | 0x20) - 'a' + 10);
            value = value * 16u + digit;
        }
    } else {
        for (; i < token.size() && IsDigit(token[i]); ++i)
            value = value * 10u + static_cast<uint32_t>(token[i] - '0');
    }
    if (sign == '-')
        value = 0u - value;
    else if (sign == '~')
        value = ~value;
    return static_cast<int32_t>(value);
}

} // namespace zav::script
