// The small pieces a statement line is made of: names, operators, numbers
// and quoted strings, read through a bounds-checked cursor over the line.
// Statement lines carry no spaces or tabs (the loader removed them).
#pragma once

#include "base/ByteReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zav::script {

class ScriptMessages;

// A read position in one line. Every read is bounds-checked: past the end
// of the line the cursor sees zero bytes, as at a terminator.
class LineCursor {
public:
    LineCursor() = default;
    explicit LineCursor(std::string_view line) : m_reader(line.data(), line.size()), m_line(line) {}

    // The byte `ahead` places on (0 past the end).
    char Peek(size_t ahead = 0) const
    {
        const size_t at = m_reader.Position() + ahead;
        return at < m_line.size() ? m_line[at] : '\0';
    }
    // The next byte, consumed (0 and nothing consumed at the end).
    char Take() { return AtEnd() ? '\0' : static_cast<char>(m_reader.U8()); }
    // Consumes the next byte when it is `c`.
    bool Accept(char c)
    {
        if (AtEnd() || Peek() != c)
            return false;
        Skip(1);
        return true;
    }
    void Skip(size_t count) { m_reader.Skip(count < Remaining() ? count : Remaining()); }
    void SkipToEnd() { m_reader.Seek(m_line.size()); }

    bool AtEnd() const { return m_reader.Position() >= m_line.size(); }
    size_t Position() const { return m_reader.Position(); }
    void Seek(size_t pos) { m_reader.Seek(pos < m_line.size() ? pos : m_line.size()); }
    size_t Remaining() const { return m_line.size() - m_reader.Position(); }
    // The unread rest of the line.
    std::string_view Rest() const { return m_line.substr(m_reader.Position()); }
    std::string_view Line() const { return m_line; }

private:
    ByteReader m_reader;
    std::string_view m_line;
};

constexpr bool IsIdentifierChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The operator table, in its order: the index is what assignments and
// conditions act on.
enum Operator : int {
    kOpNone = -1,
    kOpAddAssign = 0,
    kOpSubAssign = 1,
    kOpMulAssign = 2,
    kOpDivAssign = 3,
    kOpModAssign = 4,
    kOpPowAssign = 5,
    kOpAdd = 6,
    kOpSub = 7,
    kOpMul = 8,
    kOpDiv = 9,
    kOpMod = 10,
    kOpPow = 11,
    kOpAndAssign = 12,
    kOpOrAssign = 13,
    kOpXorAssign = 14,
    kOpNotAssign = 15,
    kOpAnd = 16,
    kOpOr = 17,
    kOpXor = 18,
    kOpNot = 19,
    kOpEqual = 20,
    kOpNotEqual = 21,
    kOpLessEqual = 22,
    kOpGreaterEqual = 23,
    kOpLess = 24,
    kOpGreater = 25,
    kOpAssign = 26,
};

// The operator text, as the table holds it (backquote is power).
std::string_view OperatorText(int op);

// Reads a name: two-byte characters and identifier characters. A name
// longer than a symbol name holds is cut on a character boundary and shown
// with the caption "トークン取得エラー"; the whole name is consumed either way.
// The result views the line.
std::string_view ReadName(LineCursor& cursor, ScriptMessages& messages);

// Reads an operator: one character of "!%&*+-/<=>^`|~", with a following
// "=". Any other character reads nothing. Returns the table index, or
// kOpNone when the text is not in the table (the text is consumed still).
int ReadOperator(LineCursor& cursor);

// Reads a quoted string after its opening quote, up to and including the
// closing double quote; a backslash makes the next character literal. A
// string of more than 255 bytes is cut (on a character boundary), shown with
// the caption "文字列取得エラー", and the rest of it skipped.
std::string ReadString(LineCursor& cursor, ScriptMessages& messages);

// A number token: an optional "-" or "~", an optional "0x"/"0X", then
// hexadecimal-digit characters; 32 characters at most. Fixed storage, as
// numbers are read on every evaluation.
struct NumberToken {
    std::array<char, 32> chars{};
    size_t size = 0;
    std::string_view View() const { return {chars.data(), size}; }
};
NumberToken ReadNumber(LineCursor& cursor);

// The value of a number token: base 16 after "0x", else base 10, reading up
// to the first character that is not a digit of the base, in 32-bit
// wrap-around arithmetic; then "-" negates and "~" complements.
int32_t ConvertNumber(std::string_view token);

// ReadNumber then ConvertNumber.
inline int32_t ReadNumberValue(LineCursor& cursor) { return ConvertNumber(ReadNumber(cursor).View()); }

} // namespace zav::script
