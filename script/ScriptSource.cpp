/*
 * Loads a script's text and builds the tables the interpreter looks things up in: numbered logical
 * lines, global labels, the local labels of each section, and macros. Load fetches the bytes by
 * file name, converts UTF-8 where needed, indexes them and enters the section of the wanted label;
 * Index does only the indexing, for text handed in directly. If the file cannot be read or lacks
 * the label, the built-in fallback script takes its place. All tables describe the current m_text,
 * so any change to it must be followed by IndexText. Macros are the exception: they are not
 * cleared and stay defined from one script to the next.
 */
#include "script/ScriptSource.h"

#include "base/Cp932.h"
#include "platform/QuietSink.h"
#include "script/ScriptMessages.h"

#include <algorithm>
#include <cstring>

namespace zav::script {

namespace {

constexpr std::string_view kCaptionError = "エラー";
constexpr std::string_view kCaptionMacro = "マクロ名設定エラー";
constexpr std::string_view kStartLabel = "START";
constexpr std::string_view kEndLine = "::END";
constexpr std::string_view kMacroPrefix = "^macro";
constexpr std::string_view kMacroEnd = "^endm";
// "^macro(" and the opening quote come before the name.
constexpr size_t kMacroNameOffset = 8;

// Stored lines are zero-terminated texts: a zero byte ends the line.
void CutAtZero(std::string& line)
{
    const size_t zero = line.find('\0');
    if (zero != std::string::npos)
        line.resize(zero);
}

} // namespace

ScriptSource::ScriptSource(platform::IMessageSink& messages, IScriptFiles& files, const IScriptHost& host,
                           size_t textMax)
    : m_messages(messages), m_files(files), m_host(host), m_textMax(textMax)
{
    m_lineBuffer.reserve(kLogicalLineMax);
}

// An empty label means START. The result tells what was really entered, which may differ from what
// was asked: after a missing label it names START and the Fallback origin, even though the file
// itself was found.
LoadResult ScriptSource::Load(std::string_view fileName, std::string_view label)
{
    LoadResult result;
    // Set before indexing, because DefineMacro marks each macro with this name and later knows it
    // again by it.
    m_fileName = fileName;
    result.origin = ReadScript(fileName);
    IndexText();

    std::string_view wanted = label.empty() ? kStartLabel : label;
    std::optional<int32_t> line = m_labels.Find(wanted);
    if (!line) {
        Report(kCaptionError, "「 " + Utf8(wanted) + " 」ラベルは存在しません。\n「 " + Utf8(fileName) +
                                  " 」ファイルを無効化します。");
        UseFallback();
        IndexText();
        result.origin = ScriptOrigin::Fallback;
        wanted = kStartLabel;
        line = m_labels.Find(wanted);
    }
    result.label = std::string(wanted);
    result.labelLine = line.value_or(0);
    EnterSection(result.labelLine);
    return result;
}

// Puts the script's bytes into m_text, or the fallback's after telling the author why. Text marked
// as UTF-8 has only its unconvertible characters reported; an unmarked text file is still tested
// for UTF-8, while scripts of other origins are taken as they are.
ScriptOrigin ScriptSource::ReadScript(std::string_view fileName)
{
    ScriptText found = ReadScriptText(m_files, fileName, m_textMax);
    if (found.bytes) {
        m_text = std::move(*found.bytes);
        if (found.utf8Marked)
            ReportUnconvertible(fileName, found.unconvertible);
        else if (found.origin == ScriptOrigin::TextFile)
            AcceptUtf8Text(fileName);
        return found.origin;
    }
    Report(kCaptionError, "「 " + Utf8(fileName) + (found.Damaged() ? " 」スクリプトファイルが壊れています。"
                                                                    : " 」スクリプトファイルは存在しません。"));
    UseFallback();
    return ScriptOrigin::Fallback;
}

void ScriptSource::AcceptUtf8Text(std::string_view fileName)
{
    // An author's easiest mistake: a script saved as UTF-8 into txt/. Read
    // as CP932 every line would come out garbled, each with its message;
    // instead it is converted for this run and the author told once how to
    // convert it for good.
    if (!cp932::LooksLikeUtf8(m_text))
        return;
    // Conversion goes to a separate string, so if it fails m_text still holds the bytes as read.
    std::string converted;
    if (!cp932::TryFromUtf8(std::string_view(reinterpret_cast<const char*>(m_text.data()), m_text.size()), converted))
        return;
    m_text.assign(converted.begin(), converted.end());
    // The text is converted on every load, but the message appears only the first time for each
    // file name.
    if (!m_utf8Reported.emplace(fileName).second)
        return;
    const std::string name = Utf8(fileName);
    Report(kDebugCaption, "「 " + name + " 」スクリプトは UTF-8 で書かれています。エンジンは Shift-JIS (CP932) で読むため、"
                          "今回は変換して読み込みます。\n変換するには:\n  zav-scr compile txt/" + name + ".TXT -o SCR/" +
                          name + ".scr --from utf-8\n（そのあと txt/" + name + ".TXT を外す）または\n  iconv -f UTF-8 -t CP932");
}

void ScriptSource::ReportUnconvertible(std::string_view fileName, std::span<const cp932::Unconvertible> missing)
{
    // One box for the whole file: each place, then how many more.
    constexpr size_t kPlacesShown = 10;
    if (missing.empty())
        return;
    std::string text = "「 " + Utf8(fileName) + " 」スクリプト（UTF-8）に Shift-JIS (CP932) にない文字があります。"
                                                 "「？」に置き換えて読み込みます。";
    for (size_t i = 0; i < std::min(missing.size(), kPlacesShown); ++i) {
        const cp932::Unconvertible& place = missing[i];
        text += "\n  " + std::to_string(place.line) + " 行 " + std::to_string(place.column) + " 文字目: " +
                (place.character.empty() ? std::string("UTF-8 でないバイト") : "「" + place.character + "」");
    }
    // With 13 places, ten are listed and this line says 3 more.
    if (missing.size() > kPlacesShown)
        text += "\n  ほか " + std::to_string(missing.size() - kPlacesShown) + " 個";
    Report(kDebugCaption, text);
}

// Changes the text only; the tables still describe the old script until IndexText runs.
void ScriptSource::UseFallback() { m_text.assign(kFallbackScript.begin(), kFallbackScript.end()); }

// Takes at most m_textMax bytes and drops the rest. The file name is cleared, and no section is
// entered.
void ScriptSource::Index(std::span<const uint8_t> text)
{
    m_text.assign(text.begin(), text.begin() + static_cast<ptrdiff_t>(std::min(text.size(), m_textMax)));
    m_fileName.clear();
    IndexText();
}

void ScriptSource::IndexText()
{
    m_lines.Clear();
    m_labels.Clear();
    m_sections.Clear();
    m_lineStarts.clear();
    const int32_t playMode = m_host.PlayMode();
    LogicalLineReader reader(m_text, m_messages);
    // Lets Report note the place of a fault while lines are read. It points to a local object, so
    // it has to be reset before this method returns.
    m_reading = &reader;
    while (reader.Next(m_lineBuffer, playMode)) {
        CutAtZero(m_lineBuffer);
        const std::string_view line = m_lineBuffer;
        // A shorter "^macro..." line cannot name a macro: an ordinary line.
        if (line.starts_with(kMacroPrefix) && line.size() > kMacroNameOffset) {
            DefineMacro(reader, line, playMode);
            continue;
        }
        const int32_t number = m_lines.Add(line);
        m_lineStarts.push_back(reader.LineStart());
        // Tested before the single colon, which would match "::" lines too. A global label opens a
        // new section, and the local labels after it are added to that section.
        if (line.starts_with("::")) {
            m_labels.Add(line.substr(2), number);
            m_sections.StartSection(number);
            // Only the exact line "::END" stops the reading; "::ENDING" is an ordinary label. The
            // line has already been stored as a line and a label, and text after it is not
            // indexed.
            if (line == kEndLine)
                break;
        } else if (line.starts_with(':')) {
            m_sections.Add(line.substr(1), number);
        }
    }
    m_reading = nullptr;
}

void ScriptSource::DefineMacro(LogicalLineReader& reader, std::string_view definition, int32_t playMode)
{
    // For ^macro("foo") the rest is foo") and the name ends before the quote, giving foo. The
    // caller has made sure that at least one character follows the offset.
    const std::string_view rest = definition.substr(kMacroNameOffset);
    std::string name(SymbolNameOf(rest.substr(0, rest.find_first_of("\")"))));
    // A name starting with $ is taken from a string variable: with $m holding foo, ^macro("$m")
    // defines foo. The variable is read now, during indexing, so it must have its value before the
    // script is loaded.
    if (name.starts_with('$')) {
        const std::string variable = name.substr(1);
        const std::optional<std::string> value = m_host.StringVariable(variable);
        if (!value) {
            Report(kDebugCaption, "変数 " + Utf8(variable) + " が宣言されていません。");
            return;
        }
        name = std::string(SymbolNameOf(*value));
    }
    if (m_host.IsCommandName(name)) {
        Report(kCaptionMacro, "マクロ名にキーワード " + Utf8(name) + " は使用できません。");
        return;
    }
    if (const Macro* existing = m_macros.Find(name)) {
        // The same definition met again, its script being loaded once more,
        // is passed over quietly; any other is a clash.
        if (existing->file == m_fileName && existing->offset == reader.Offset()) {
            // The body is read into a macro that is thrown away, to move the reader past it;
            // otherwise its lines would be indexed as script lines. The quiet sink keeps its
            // messages from being shown again.
            platform::QuietSink quiet;
            Macro again;
            ReadMacroBody(reader, again, playMode, quiet);
            return;
        }
        Report(kCaptionMacro, "マクロ名 " + Utf8(name) + " は既に使用されています。");
        return;
    }
    Macro macro;
    macro.name = std::move(name);
    macro.file = m_fileName;
    macro.offset = reader.Offset();
    ReadMacroBody(reader, macro, playMode, m_messages);
    m_macros.Add(std::move(macro));
}

// Collects lines up to and including the one starting with ^endm, keeping macro.lineStarts in step
// with macro.lines. The reader reports to the given sink meanwhile and must be set back to
// m_messages at the end, so do not add an early return.
void ScriptSource::ReadMacroBody(LogicalLineReader& reader, Macro& macro, int32_t playMode,
                                 platform::IMessageSink& messages)
{
    reader.SetMessageSink(messages);
    std::vector<std::string>& lines = macro.lines;
    std::string line;
    bool closed = false;
    while (!closed) {
        // A copy of the reader from before the line, to go back to if the line is "::END".
        // IndexText then meets that line itself and stops there.
        const LogicalLineReader before = reader;
        if (!reader.Next(line, playMode))
            break;
        CutAtZero(line);
        if (line == kEndLine) {
            reader = before; // the script's end is not part of the macro
            break;
        }
        closed = line.starts_with(kMacroEnd);
        lines.push_back(line);
        macro.lineStarts.push_back(reader.LineStart());
    }
    if (!closed) {
        // The macro ends where the script does, with the closing line it
        // lacks, so that running it always meets its end.
        reader.NoteProblemAt(macro.offset);
        messages.Show(kCaptionMacro, "マクロ " + Utf8(macro.name) + " を閉じる ^endm がありません。");
        lines.emplace_back(kMacroEnd);
        macro.lineStarts.push_back(reader.Offset());
    }
    reader.SetMessageSink(m_messages);
}

void ScriptSource::EnterSection(int32_t labelLine) { m_sections.Enter(labelLine); }

void ScriptSource::Report(std::string_view caption, const std::string& text)
{
    // A message while indexing is about the line being read.
    if (m_reading)
        m_reading->NoteProblemAt(m_reading->LineStart());
    m_messages.Show(caption, text);
}

size_t ScriptSource::LineStart(int32_t number) const
{
    return m_lines.Has(number) && static_cast<size_t>(number) <= m_lineStarts.size()
               ? m_lineStarts[static_cast<size_t>(number) - 1]
               : 0;
}

} // namespace zav::script
