#include "script/LogicalLine.h"

#include "base/Cp932.h"
#include "script/TextEscape.h"

namespace zav::script {

namespace {

constexpr std::string_view kCaptionDebug = "デバッグ";
constexpr std::string_view kCaptionBadEscape = "表示文字列が不正です";
constexpr std::string_view kCaptionBadCharacter = "表示文字列が不正です。";
constexpr std::string_view kNameLabelInvalid = "名前表示指定が不正です。";
constexpr std::string_view kSelectionNotClosed = "選択肢が「//」で閉じられないまま次のラベルに達しました。";

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsLineEndByte(uint8_t c) { return c == '\r' || c == '\n'; }
bool IsAsciiLetterOrDigit(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool StartsStatement(uint8_t c)
{
    return IsAsciiLetterOrDigit(c) || c == '_' || c == '^' || c == ':' || c == '$' || c == '%' || c == '!';
}

// Appends whole characters only: a character that does not fit is dropped.
void Put(std::string& out, const uint8_t* bytes, size_t count)
{
    if (out.size() + count <= kLogicalLineMax)
        out.append(reinterpret_cast<const char*>(bytes), count);
}

void Put(std::string& out, std::string_view text) { Put(out, reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

// Escape letters that stand alone: the two characters are kept as they are.
// "h", "t" and "v" have no effect anywhere but are accepted, so a script
// using them loses nothing.
bool IsPlainEscape(uint8_t c)
{
    switch (c) {
    case 'i': case 'I': case 'n': case 'N': case 'p': case 'P': case 'f': case 'F':
    case 'h': case 'H': case 't': case 'T': case 'v': case 'V':
        return true;
    default:
        return c >= '0' && c <= '9';
    }
}

} // namespace

LineKind KindOfLine(std::string_view line)
{
    if (line.empty())
        return LineKind::Empty;
    const auto c = static_cast<uint8_t>(line[0]);
    if (cp932::IsLeadByte(c) || c == '\\' || c == '[' || c == '@')
        return LineKind::Text;
    switch (c) {
    case '$': return LineKind::StringAssignment;
    case '%': return LineKind::IntegerAssignment;
    case '/': return LineKind::Selection;
    case ':': return line.size() > 1 && line[1] == ':' ? LineKind::GlobalLabel : LineKind::LocalLabel;
    case '^': return LineKind::Keyword;
    default: break;
    }
    if (IsAsciiLetterOrDigit(c) || c == '_')
        return LineKind::Command;
    return LineKind::Ignored;
}

void LogicalLineReader::SkipLineEnd()
{
    if (m_next != m_end && *m_next == '\r')
        ++m_next;
    if (m_next != m_end && *m_next == '\n')
        ++m_next;
}

void LogicalLineReader::SkipToLineEnd()
{
    while (!AtLineEnd())
        ++m_next;
}

void LogicalLineReader::SkipRestOfLine()
{
    SkipToLineEnd();
    SkipLineEnd();
}

void LogicalLineReader::SkipBlanks()
{
    while (m_next != m_end && IsBlank(*m_next))
        ++m_next;
}

size_t LogicalLineReader::CharLength() const
{
    // A lead byte before a line end or the end of the text stands alone, so
    // a broken character never swallows a line end.
    if (cp932::IsLeadByte(*m_next) && m_end - m_next >= 2 && !IsLineEndByte(m_next[1]))
        return 2;
    return 1;
}

bool LogicalLineReader::NextLineIsSection() const
{
    const uint8_t* p = m_next;
    if (p != m_end && *p == '\r')
        ++p;
    if (p != m_end && *p == '\n')
        ++p;
    while (p != m_end && IsBlank(*p))
        ++p;
    return m_end - p >= 2 && p[0] == ':' && p[1] == ':';
}

bool LogicalLineReader::NextLineContinuesText() const
{
    const uint8_t* p = m_next;
    if (p != m_end && *p == '\r')
        ++p;
    if (p != m_end && *p == '\n')
        ++p;
    return p != m_end && (cp932::IsLeadByte(*p) || *p == '@');
}

bool LogicalLineReader::Next(std::string& out, int32_t playMode)
{
    out.clear();
    while (m_next != m_end) {
        SkipBlanks();
        if (m_next == m_end) {
            m_lineStart = Offset();
            return true;
        }
        const uint8_t c = *m_next;
        if (IsLineEndByte(c)) {
            m_lineStart = Offset();
            SkipLineEnd();
            return true;
        }
        if (c == '#') {
            SkipRestOfLine();
            continue;
        }
        m_lineStart = Offset();
        if (cp932::IsLeadByte(c) || c == '[' || c == '\\' || c == '@')
            ReadText(out, playMode);
        else if (StartsStatement(c))
            ReadStatement(out);
        else if (c == '/')
            ReadSelection(out);
        else
            SkipRestOfLine();
        return true;
    }
    return false;
}

void LogicalLineReader::ReadStatement(std::string& out)
{
    while (!AtLineEnd()) {
        const uint8_t c = *m_next;
        if (IsBlank(c)) {
            ++m_next;
            continue;
        }
        if (c == '#')
            break;
        const size_t length = CharLength();
        Put(out, m_next, length);
        m_next += length;
    }
    SkipRestOfLine();
}

void LogicalLineReader::ReadSelection(std::string& out)
{
    Put(out, m_next, 1);
    ++m_next;
    while (m_next != m_end) {
        const uint8_t c = *m_next;
        if (IsLineEndByte(c)) {
            // The choices never run into the next section: its label line
            // (and "::END") must stay a line of its own.
            if (NextLineIsSection()) {
                Report(kCaptionDebug, kSelectionNotClosed, m_next);
                SkipLineEnd();
                return;
            }
            SkipLineEnd();
        } else if (IsBlank(c)) {
            ++m_next;
        } else if (c == '#') {
            SkipToLineEnd();
        } else if (c == '/') {
            if (m_end - m_next >= 2 && m_next[1] == '/') {
                Put(out, "//");
                SkipRestOfLine();
                return;
            }
            Put(out, "/");
            ++m_next;
        } else {
            const size_t length = CharLength();
            if (length == 2)
                Put(out, m_next, 2);
            m_next += length;
        }
    }
}

void LogicalLineReader::ReadText(std::string& out, int32_t playMode)
{
    bool nameLabel = false;
    bool reportedOpenLabel = false;
    for (;;) {
        if (AtLineEnd()) {
            if ((playMode != 2 || nameLabel) && NextLineContinuesText()) {
                SkipLineEnd();
                Put(out, "\\n");
                continue;
            }
            SkipLineEnd();
            return;
        }
        const uint8_t c = *m_next;
        const size_t length = CharLength();
        if (length == 2) {
            Put(out, m_next, 2);
            m_next += 2;
        } else if (IsBlank(c)) {
            ++m_next;
        } else if (c == '#') {
            SkipRestOfLine();
            return;
        } else if (c == '[') {
            nameLabel = true;
            ReadNameLabel(out, reportedOpenLabel);
        } else if (c == '\\' || c == '@') {
            if (!ReadEscape(out))
                return;
        } else if (cp932::IsLeadByte(c)) {
            // A lead byte cut off by the line end: kept, the line goes on.
            Put(out, m_next, 1);
            ++m_next;
        } else {
            // A single-byte character: kept, reported, and the text line
            // ends with it. The rest of the physical line is dropped so that
            // it is never run as a statement.
            Put(out, m_next, 1);
            ++m_next;
            ReportLine(kCaptionBadCharacter, out, m_next - 1);
            SkipRestOfLine();
            return;
        }
    }
}

void LogicalLineReader::ReadNameLabel(std::string& out, bool& reportedOpen)
{
    Put(out, m_next, 1);
    ++m_next;
    for (;;) {
        if (AtLineEnd()) {
            // Not closed on its line: reported once, and the label goes on
            // with the next line, but never into the next section.
            if (!reportedOpen) {
                Report(kCaptionDebug, kNameLabelInvalid, m_next);
                reportedOpen = true;
            }
            if (m_next == m_end || NextLineIsSection())
                return;
            SkipLineEnd();
            continue;
        }
        const size_t length = CharLength();
        const bool closing = length == 1 && *m_next == ']';
        Put(out, m_next, length);
        m_next += length;
        if (closing)
            break;
    }
    while (m_next != m_end && IsBlank(*m_next))
        ++m_next;
    if (AtLineEnd() || *m_next == '#') {
        // Name alone on its line: the text continues with the next line,
        // without a line break.
        SkipToLineEnd();
        if (m_next != m_end && !NextLineIsSection())
            SkipLineEnd();
        return;
    }
    if (CharLength() == 2)
        return;
    Report(kCaptionDebug, kNameLabelInvalid, m_next);
}

bool LogicalLineReader::ReadEscape(std::string& out)
{
    const TextEscape escape =
        ReadTextEscape(std::string_view(reinterpret_cast<const char*>(m_next), static_cast<size_t>(m_end - m_next)));
    const auto letter = static_cast<uint8_t>(escape.letter);
    if (letter == 'c' || letter == 'C' || letter == 's' || letter == 'S') {
        // Each byte of the argument goes in while it fits.
        Put(out, m_next, 2);
        for (size_t i = 2; i < escape.length; ++i)
            Put(out, m_next + i, 1);
        m_next += escape.length;
        return true;
    }
    if (IsPlainEscape(letter)) {
        Put(out, m_next, 2);
        m_next += 2;
        return true;
    }
    ReportLine(kCaptionBadEscape, out, m_next);
    SkipRestOfLine();
    return false;
}

void LogicalLineReader::Report(std::string_view caption, std::string_view utf8Text, const uint8_t* at)
{
    m_problemAt = static_cast<size_t>(at - m_begin);
    m_messages->Show(caption, utf8Text);
}

void LogicalLineReader::ReportLine(std::string_view caption, const std::string& line, const uint8_t* at)
{
    Report(caption, cp932::ToUtf8(line), at);
}

} // namespace zav::script
