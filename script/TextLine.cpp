#include "script/TextLine.h"

#include "base/Cp932.h"
#include "script/TextEscape.h"
#include "script/Tokens.h"

namespace zav::script {

namespace {

// The text being assembled, never longer than the message text buffer and
// never cut inside a character.
class MessageText {
public:
    explicit MessageText(std::string& out) : m_out(out) { m_out.clear(); }
    void Append(std::string_view bytes)
    {
        if (m_out.size() + bytes.size() <= kMessageTextMax)
            m_out.append(bytes);
        else
            m_out.append(cp932::CutAtBoundary(bytes, kMessageTextMax - m_out.size()));
    }
    bool Full() const { return m_out.size() >= kMessageTextMax; }

private:
    std::string& m_out;
};

// Length of the character at `i`: 2 for a lead byte with its trail.
size_t CharLengthAt(std::string_view line, size_t i)
{
    return cp932::IsLeadByte(line[i]) && i + 1 < line.size() ? 2 : 1;
}

// The text of the string variable `name` (frame variables first); a
// missing one gives nothing and is reported once.
std::string_view StringValue(std::string_view name, ScriptContext& ctx)
{
    const SymbolEntry* entry = ctx.FindDirect(name);
    if (!entry) {
        ctx.Messages().ReportUndeclaredOnce(name);
        return {};
    }
    return entry->Text();
}

int CountCharacters(std::string_view text)
{
    int count = 0;
    for (size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
        if (cp932::IsLeadByte(text[i]))
            ++count;
    }
    return count;
}

// "[" ... "]": the name is copied into the text and into the speaker name;
// "\" with a letter and a variable name puts the variable's text into the
// speaker name only. Returns the position after the label.
size_t NameLabel(std::string_view line, size_t i, ScriptContext& ctx, IWindowText& window, MessageText& text)
{
    text.Append("[");
    ++i;
    if (!window.BeginNameLabel())
        ctx.Messages().Debug("名前ラベルを表示するカレントウィンドウが設定されていません。");
    std::string speaker;
    while (i < line.size() && line[i] != ']') {
        if (line[i] == '\\' && i + 1 < line.size()) {
            const TextEscape escape = ReadLabelEscape(line.substr(i));
            speaker += StringValue(escape.argument, ctx);
            i += escape.length;
            continue;
        }
        const std::string_view character = line.substr(i, CharLengthAt(line, i));
        text.Append(character);
        speaker += character;
        i += character.size();
    }
    if (i < line.size()) {
        text.Append("]");
        ++i;
    }
    window.EndNameLabel(speaker);
    return i;
}

} // namespace

int AssembleTextLine(std::string_view line, ScriptContext& ctx, IWindowText& window, std::string& out)
{
    MessageText text(out);
    int count = 0;
    size_t i = 0;
    while (i < line.size() && !text.Full()) {
        const char c = line[i];
        if (cp932::IsLeadByte(c)) {
            const size_t length = CharLengthAt(line, i);
            text.Append(line.substr(i, length));
            ++count;
            i += length;
            continue;
        }
        if (c == '[') {
            i = NameLabel(line, i, ctx, window, text);
            continue;
        }
        if (!IsEscapeChar(c)) {
            text.Append(line.substr(i, 1));
            ++i;
            continue;
        }
        const TextEscape escape = ReadTextEscape(line.substr(i));
        const char letter = escape.letter;
        switch (letter) {
        case 'c': case 'C':
            text.Append(line.substr(i, escape.length));
            i += escape.length;
            continue;
        case 'f': case 'F': case 'i': case 'I':
            // A page prompt or an inline break ends what is typed of the line.
            text.Append(line.substr(i, 2));
            return count;
        case 'n': case 'N':
            text.Append(line.substr(i, 2));
            window.CountLineBreak();
            i += 2;
            continue;
        case 'p': case 'P':
            // A line prompt: the window waits for a click and goes on typing.
            text.Append(line.substr(i, 2));
            i += 2;
            continue;
        case 's': case 'S': {
            const std::string_view value = StringValue(escape.argument, ctx);
            text.Append(value);
            count += CountCharacters(value);
            i += escape.length;
            continue;
        }
        default:
            if (IsDigit(letter)) {
                text.Append(line.substr(i, 2));
                ++count;
                i += 2;
                continue;
            }
            // An escape the text does not know: the rest of the line goes.
            return count;
        }
    }
    return count;
}

} // namespace zav::script
