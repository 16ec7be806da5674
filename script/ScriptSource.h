// The loaded script: finding a script by its base name, reading it into the
// script text, cutting it into numbered logical lines (LogicalLine.h) and
// indexing its labels, the local labels of the running section and its
// macro definitions.
//
// How the interpreter uses it:
//   - Load(file, label) replaces the script and answers the label's line.
//     "Go to" that line: the next step runs the line after it. Load always
//     succeeds; a missing script or label is reported and the fallback
//     script ("::START", "^ret", "::END") stands in, positioned at START.
//   - Line(n) is logical line n (1 ... LineCount()); KindOfLine tells what it
//     is. Lines are stored as the reader produced them: statements without
//     spaces, paragraphs joined with "\n", no comments.
//   - Labels: "::NAME" lines are global labels, numbered lines themselves;
//     FindLabel gives the line of the first one of a name. ":NAME" lines are
//     local labels of their section: EnterSection(labelLine) takes those
//     from the line after `labelLine` up to the next "::" line; FindLocalLabel
//     answers from the section last entered (Load enters the section it
//     positions at; a jump to another global label must enter it again).
//     Every section's local labels are indexed with the script, so entering
//     one costs the same whatever the section's length.
//   - "::END" is the last numbered line and the label "END"; nothing after it
//     is read. A script without it ends at the end of its text. The "::END"
//     line runs as a label line (nothing); a step past the last line has no
//     line to run.
//   - A loose text that begins with the UTF-8 byte-order mark is UTF-8: it
//     is converted to CP932 as it is read, and each character CP932 lacks
//     is reported by line and column and read as "？".
//   - Macros: a "^macro("NAME")" line and the lines up to and including the
//     next "^endm" line are not numbered; they become the macro NAME, found
//     with FindMacro. Macros stay defined across loads for the whole run;
//     loading their script again passes over their definitions quietly.
#pragma once

#include "platform/Platform.h"
#include "script/LineTable.h"
#include "script/LogicalLine.h"
#include "script/SectionLabels.h"
#include "script/ScriptFiles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zav::script {

// Scripts longer than this are cut to it.
inline constexpr size_t kScriptTextMax = 236'001'280;

// Run when a script or its label is missing: returns to the caller at once.
// Not `inline`: an inline view would be one object in every translation unit
// while each unit folds its own copy of the literal, so begin() and end()
// could come from different copies (it did, under clang).
constexpr std::string_view kFallbackScript = "::START\r\n^ret\r\n::END\r\n";

// What the loader needs from the rest of the script engine.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // True for the name of a command: macros may not take one.
    virtual bool IsCommandName(std::string_view name) const = 0;
    // The value of the string variable `name`, or nullopt when there is
    // none (a macro named "$name" takes its name from it).
    virtual std::optional<std::string> StringVariable(std::string_view name) const = 0;
    // The play mode set by `mode`; in mode 2 lines of text are not joined.
    virtual int32_t PlayMode() const = 0;
};

struct LoadResult {
    ScriptOrigin origin = ScriptOrigin::Fallback;
    std::string label;     // the label positioned at: the one asked for, or "START"
    int32_t labelLine = 0; // its line; the first line to run is the next one
};

class ScriptSource {
public:
    // `textMax` bounds the script text (tests shrink it).
    ScriptSource(platform::IMessageSink& messages, IScriptFiles& files, const IScriptHost& host,
                 size_t textMax = kScriptTextMax);

    // Finds the script `fileName` (CP932 base name): the loose text file,
    // else the loose compressed file, else the archive entry. Indexes it
    // and positions at `label` ("START" when empty).
    LoadResult Load(std::string_view fileName, std::string_view label = {});

    // Replaces the script with `text` (cut to the text limit) and indexes
    // it, positioning nowhere: the author tools' view of a file.
    void Index(std::span<const uint8_t> text);

    // Enters the local labels of the section after the label line
    // `labelLine`, up to the next global label line.
    void EnterSection(int32_t labelLine);

    int32_t LineCount() const { return m_lines.Count(); }
    bool HasLine(int32_t number) const { return m_lines.Has(number); }
    std::string_view Line(int32_t number) const { return m_lines.Line(number); }

    std::optional<int32_t> FindLabel(std::string_view name) const { return m_labels.Find(name); }
    std::optional<int32_t> FindLocalLabel(std::string_view name) const { return m_sections.Entered().Find(name); }
    const Macro* FindMacro(std::string_view name) const { return m_macros.Find(name); }

    const LineTable& Lines() const { return m_lines; }
    const LabelIndex& Labels() const { return m_labels; }
    const LabelIndex& LocalLabels() const { return m_sections.Entered(); }
    const MacroList& Macros() const { return m_macros; }
    // The script text as read or decoded.
    std::span<const uint8_t> Text() const { return m_text; }
    // Where logical line `number` begins in Text() (0 for no such line).
    size_t LineStart(int32_t number) const;
    // While a message of the indexing is shown: where in Text() its
    // problem lies (the author tools place their findings by it).
    size_t ProblemOffset() const { return m_reading ? m_reading->ProblemOffset() : 0; }

private:
    // Fills m_text from the first source that has the script.
    ScriptOrigin ReadScript(std::string_view fileName);
    // Converts a loose script written in UTF-8, saying so once per script.
    void AcceptUtf8Text(std::string_view fileName);
    void ReportUnconvertible(std::string_view fileName, std::span<const cp932::Unconvertible> missing);
    void UseFallback();
    void IndexText();
    // Handles a "^macro(...)" line: defines the macro from the lines that
    // follow, or reports why not and leaves them to be read as lines.
    void DefineMacro(LogicalLineReader& reader, std::string_view definition, int32_t playMode);
    // The body after a definition line: its lines through "^endm", with
    // what is wrong in them reported to `messages`.
    void ReadMacroBody(LogicalLineReader& reader, Macro& macro, int32_t playMode, platform::IMessageSink& messages);
    void Report(std::string_view caption, const std::string& text);

    platform::IMessageSink& m_messages;
    IScriptFiles& m_files;
    const IScriptHost& m_host;
    size_t m_textMax;

    std::vector<uint8_t> m_text;
    std::string m_fileName; // the script m_text came from; empty for Index
    LineTable m_lines;
    LabelIndex m_labels;
    SectionLabels m_sections; // the local labels of every section
    MacroList m_macros;
    std::vector<size_t> m_lineStarts; // offset in m_text of each numbered line
    std::set<std::string, std::less<>> m_utf8Reported; // scripts found written in UTF-8
    LogicalLineReader* m_reading = nullptr; // while indexing
    std::string m_lineBuffer; // the logical line being read
};

} // namespace zav::script
