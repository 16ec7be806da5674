// Cutting script text into logical lines, the unit the interpreter runs.
//
// A physical line ends at CR LF (LF alone and CR alone are taken too). The
// first character after leading spaces and tabs decides what the logical
// line is:
//   line end               an empty line
//   "#"                    a comment: dropped, the next line is read instead
//   CP932 lead byte, "[", "\", "@"
//                          a text line: spaces dropped, consecutive lines of
//                          text joined into one paragraph with "\n"
//   letter, digit, "_", "^", ":", "$", "%", "!"
//                          a statement line: every space and tab removed,
//                          "#" starts a comment
//   "/"                    a selection line, which runs across physical lines
//                          up to its closing "//"
//   anything else          the physical line is dropped; an empty line
// Logical lines hold at most kLogicalLineMax bytes; what does not fit is
// dropped, never a part of a character. Malformed text lines are reported
// through the message sink and reading goes on.
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zav::script {

// A logical line holds at most 64 KiB less one byte: game scripts are
// written to that line buffer, so longer lines are cut there.
inline constexpr size_t kLogicalLineMax = 65'535;

// What a stored logical line is to the interpreter, by its first byte.
enum class LineKind {
    Empty,             // nothing (a blank or dropped line)
    Text,              // lead byte, "\", "[" or "@"
    StringAssignment,  // "$"
    IntegerAssignment, // "%"
    Selection,         // "/"
    GlobalLabel,       // "::" and a name; "::END" is one too
    LocalLabel,        // ":" and a name
    Keyword,           // "^" and a keyword
    Command,           // a letter, digit or "_": a command or a macro call
    Ignored,           // "!" and anything else: runs as nothing
};

LineKind KindOfLine(std::string_view line);

class LogicalLineReader {
public:
    LogicalLineReader(std::span<const uint8_t> text, platform::IMessageSink& messages)
        : m_begin(text.data()), m_next(text.data()), m_end(text.data() + text.size()), m_messages(&messages)
    {
    }

    // Reads the next logical line into `out` (replacing its content) and
    // moves past it. In play mode 2 each physical line of text is its own
    // logical line unless it holds a name label. False, with `out` empty,
    // when nothing but comments is left.
    bool Next(std::string& out, int32_t playMode);

    bool AtEnd() const { return m_next == m_end; }
    // Bytes of the text read so far.
    size_t Offset() const { return static_cast<size_t>(m_next - m_begin); }
    // Where the logical line last read begins in the text (after leading
    // blanks and the comment lines before it): how the author tools map a
    // logical line back to the line of the file.
    size_t LineStart() const { return m_lineStart; }
    // Where the problem last reported lies in the text.
    size_t ProblemOffset() const { return m_problemAt; }
    // Places a report made for this reader by its caller (a macro
    // definition's message) at `offset`.
    void NoteProblemAt(size_t offset) { m_problemAt = offset; }

    // Where the reader's reports go from now on (a look-ahead may read
    // quietly).
    void SetMessageSink(platform::IMessageSink& messages) { m_messages = &messages; }

private:
    bool AtLineEnd() const { return m_next == m_end || *m_next == '\r' || *m_next == '\n'; }
    void SkipLineEnd();
    void SkipRestOfLine();
    void SkipToLineEnd();
    void SkipBlanks();
    size_t CharLength() const;
    // True when the physical line after the current line end begins, after
    // blanks, with "::": a section boundary that no continuation crosses.
    bool NextLineIsSection() const;
    bool NextLineContinuesText() const;

    void ReadStatement(std::string& out);
    void ReadSelection(std::string& out);
    void ReadText(std::string& out, int32_t playMode);
    // From "[" through "]"; `reportedOpen` keeps an unclosed label to one message.
    void ReadNameLabel(std::string& out, bool& reportedOpen);
    // False when the escape was not recognised and the line ended.
    bool ReadEscape(std::string& out);

    // Reports a problem found at `at` in the text.
    void Report(std::string_view caption, std::string_view utf8Text, const uint8_t* at);
    // Reports with the text of the line read so far as the message.
    void ReportLine(std::string_view caption, const std::string& line, const uint8_t* at);

    const uint8_t* m_begin;
    const uint8_t* m_next;
    const uint8_t* m_end;
    platform::IMessageSink* m_messages;
    size_t m_lineStart = 0;
    size_t m_problemAt = 0;
};

} // namespace zav::script
