/*
 * Reads one line at a time, without running it, and lists the variable names it declares or uses.
 * Text lines are split by their escapes and name label; other lines are walked character by
 * character, where the preceding character tells a variable's sign from an operator. The names
 * point into the caller's line, so that text must outlive the results.
 */
#include "script/LineVariables.h"

#include "base/Cp932.h"
#include "platform/QuietSink.h"
#include "script/CommandTable.h"
#include "script/LogicalLine.h"
#include "script/ScriptMessages.h"
#include "script/TextEscape.h"
#include "script/Tokens.h"

#include <functional>

namespace zav::script {

namespace {

bool StartsName(char c) { return IsIdentifierChar(c) || cp932::IsLeadByte(c); }

// The string variables a text line expands, split as the line is expanded:
// "\s" and its argument; in a name label "\\" with any letter and a name.
void ForEachTextVariable(std::string_view line, const std::function<void(std::string_view)>& use)
{
    bool inLabel = false;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (cp932::IsLeadByte(c)) {
            // A trail byte can equal "\" or "[", so both bytes are passed together. A lead byte at
            // the very end takes i beyond the size, which ends the loop.
            i += 2;
        } else if (inLabel && c == '\\' && i + 1 < line.size()) {
            const TextEscape escape = ReadLabelEscape(line.substr(i));
            use(escape.argument);
            i += escape.length;
        } else if (!inLabel && IsEscapeChar(c)) {
            const TextEscape escape = ReadTextEscape(line.substr(i));
            if (escape.letter == 's' || escape.letter == 'S')
                use(escape.argument);
            i += escape.length;
        } else {
            inLabel = c == '[' || (inLabel && c != ']');
            ++i;
        }
    }
}

} // namespace

void DeclaredNames(std::string_view line, std::vector<std::string_view>& names)
{
    LineCursor cursor(line);
    const std::string_view command = ReadCommandName(cursor);
    platform::QuietSink quiet;
    ScriptMessages messages(quiet);
    if (command == "def") {
        names.push_back(ReadName(cursor, messages));
    } else if (command == "var") {
        cursor.Accept('(');
        while (!cursor.AtEnd() && cursor.Peek() != ')') {
            // For "var(%a,$b)" this passes "%", reads a, accepts the comma, then does the same for
            // b and stops at ")".
            cursor.Skip(1); // the kind character
            names.push_back(ReadName(cursor, messages));
            if (!cursor.Accept(','))
                break;
        }
    }
}

std::vector<VariableUse> VariableUses(std::string_view line, bool textLine)
{
    std::vector<VariableUse> uses;
    platform::QuietSink quiet;
    ScriptMessages messages(quiet);
    if (textLine) {
        ForEachTextVariable(line, [&](std::string_view name) {
            if (!name.empty())
                uses.push_back({"$", name, 0});
        });
        return uses;
    }

    LineCursor cursor(line);
    // An assignment has no command name to pass, so its target is listed too: "%a=%b" gives a at 0
    // and b at 3.
    const std::string_view command = KindOfLine(line) == LineKind::Command ? ReadCommandName(cursor) : "";
    if (command == "var" || command == "def")
        return uses; // declarations
    if (command == "global") {
        // The first name is the global variable's own.
        cursor.Accept('(');
        cursor.Skip(1);
        ReadName(cursor, messages);
    }
    char previous = '\0';
    while (!cursor.AtEnd()) {
        const char c = cursor.Peek();
        if (c == '"' || c == '\'') {
            cursor.Skip(1);
            ReadString(cursor, messages);
            // Signs inside a string are not variables, and the string counts as an operand, so a
            // "%" right after it is modulo.
            previous = '"';
            continue;
        }
        if (cp932::IsLeadByte(c)) {
            cursor.Skip(2);
            previous = 'a';
            continue;
        }
        const size_t where = line.size() - cursor.Rest().size();
        cursor.Skip(1);
        // After an operand the character is an operator ("%" is modulo too).
        const bool operand = IsIdentifierChar(previous) || previous == ')' || previous == '"';
        // In "%a%%b" the first "%" starts a, the second follows an operand and is modulo, and the
        // third follows an operator and starts b at 3.
        if ((c == '%' || c == '!' || c == '$') && !operand && StartsName(cursor.Peek())) {
            const std::string_view name = ReadName(cursor, messages);
            if (!name.empty())
                uses.push_back({std::string(1, c), name, where});
            // Any identifier character would do here: it marks that an operand has just ended.
            previous = 'a';
            continue;
        }
        previous = c;
    }
    return uses;
}

} // namespace zav::script
