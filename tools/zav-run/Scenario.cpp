/*
 * Turns scenario text into a list of checked commands. ParseScenario strips comments line by line,
 * SplitWords cuts the rest into words, and ParseLine matches the first word and fills the fields
 * its kind uses, handing conditions to ParseCondition. Names of keys, buttons, answers and layers
 * are checked here, so the runner can look them up again without handling a miss. Parsing stops at
 * the first bad line.
 */
#include "Scenario.h"

#include "platform/Keys.h"
#include "platform/PadButtons.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace zav::run {

namespace {

// Matched as whole keys. A key missing from both tables is refused while parsing, so one that the
// runner or a reporter newly answers has to be added here too. The value beside the key is not
// checked until the condition is evaluated.
constexpr std::array kConditionKeys{"wait",        "textmode",       "playmode",       "file",
                                    "label",       "line",           "page",           "msgbox",
                                    "screen",      "exited",         "fill",           "auto",
                                    "hidden_windows", "backlog_entries", "backlog_shown", "backlog_top",
                                    "name_label",  "text_speed",     "current_window", "choices",
                                    "highlight",   "msgbox_count",   "raster",         "fall",
                                    "filter",      "effect_head",    "backlog_last",   "pointer",
                                    "display_mode", "spoken",        "speech_stops"};
// Keys that name one thing after their prefix: var:NAME, sprite:N,
// window:N:FIELD, choice:N, button:N, gauge:N, pixel:X:Y.
constexpr std::array kConditionPrefixes{"var:",    "sprite:", "window:",     "choice:",      "button:",
                                       "gauge:",  "channel:", "attenuation:", "pixel:"};

// The whole text has to be a decimal number: "12ms", an empty word and a value beyond 64 bits
// fail. "-5" is accepted, but "+5" is not, because from_chars takes no plus sign.
bool ParseInt(const std::string& text, int64_t& out)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Splits on white space; a double-quoted part is one word without its quotes.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& why)
{
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // Quotes count only where a word begins, so a condition with blanks is quoted as a whole:
        // "page=Good morning" is one word, while page="Good morning" becomes two. There is no
        // escape for a quote inside quoted text, and "" gives an empty word.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                why = "unterminated quoted text";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word.push_back(line[i++]);
        }
        words.push_back(word);
    }
    return true;
}

bool ParseCondition(const std::string& text, Condition& out, std::string& why)
{
    // "!=" is tried first because a search for '=' would also find the second half of it and leave
    // the '!' in the key. For "wait!=5" op is 4 and the value starts at 6; for "wait=5" it starts
    // at 5.
    size_t op = text.find("!=");
    size_t valueAt = op + 2;
    out.negated = op != std::string::npos;
    if (!out.negated) {
        op = text.find('=');
        valueAt = op + 1;
    }
    // An empty key is refused, but an empty value is not: "page=" asks for an empty page.
    if (op == std::string::npos || op == 0) {
        why = "a condition is KEY=VALUE or KEY!=VALUE";
        return false;
    }
    out.key = text.substr(0, op);
    out.value = text.substr(valueAt);
    out.text = text;
    // The size test demands something after the prefix, so "var:" alone is unknown. What follows
    // the prefix is not looked at: "pixel:abc" parses and then finds no value when evaluated.
    for (const std::string_view prefix : kConditionPrefixes)
        if (out.key.size() > prefix.size() && out.key.starts_with(prefix))
            return true;
    for (const char* key : kConditionKeys)
        if (out.key == key)
            return true;
    why = "unknown condition key '" + out.key + "'";
    return false;
}

// "left" and "right" mean the mouse buttons here, ahead of a key lookup. The runner tests them in
// the same order when it carries out press and release.
bool IsButtonOrKey(const std::string& name)
{
    return name == "left" || name == "right" || platform::KeyFromName(name).has_value();
}

// Expects at least one word, which the caller ensures by skipping blank lines. On failure `why`
// holds the message and c may be partly filled, so it must not be used.
bool ParseLine(const std::vector<std::string>& w, Command& c, std::string& why)
{
    const std::string& verb = w[0];
    const size_t args = w.size() - 1;
    auto needArgs = [&](size_t n) {
        if (args != n) {
            why = "'" + verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    auto number = [&](size_t i, int64_t& out) {
        if (!ParseInt(w[i], out)) {
            why = "'" + w[i] + "' is not a number";
            return false;
        }
        return true;
    };
    // The two numbers after the verb as the command's point.
    auto point = [&] {
        int64_t x = 0;
        int64_t y = 0;
        if (!needArgs(2) || !number(1, x) || !number(2, y))
            return false;
        c.x = static_cast<int>(x);
        c.y = static_cast<int>(y);
        return true;
    };
    // The command's name must be one of `allowed`; `listing` names them.
    auto nameOneOf = [&](std::initializer_list<std::string_view> allowed, const char* listing) {
        if (std::find(allowed.begin(), allowed.end(), c.name) != allowed.end())
            return true;
        why = listing;
        return false;
    };
    if (verb == "run") {
        c.kind = CommandKind::Run;
        // The comma expression sets the message and yields false, so "run -5" gets its own reason
        // instead of the one for a word that is no number.
        return needArgs(1) && number(1, c.number) && (c.number >= 0 || (why = "a time cannot be negative", false));
    }
    if (verb == "until") {
        c.kind = CommandKind::Until;
        // The limit in milliseconds when no "within" is given. "until exited=true within 500" has
        // three arguments and replaces it with 500; other argument counts fall through to
        // needArgs.
        c.number = 10000;
        if (args == 3 && w[2] == "within")
            return number(3, c.number) && ParseCondition(w[1], c.condition, why);
        return needArgs(1) && ParseCondition(w[1], c.condition, why);
    }
    if (verb == "expect") {
        c.kind = CommandKind::Expect;
        return needArgs(1) && ParseCondition(w[1], c.condition, why);
    }
    if (verb == "move" || verb == "pixel") {
        c.kind = verb == "move" ? CommandKind::Move : CommandKind::Pixel;
        return point();
    }
    if (verb == "click" || verb == "rclick") {
        c.kind = verb == "click" ? CommandKind::Click : CommandKind::RightClick;
        // Without a position hasPosition stays false, and the runner clicks wherever the pointer
        // already is.
        if (args == 0)
            return true;
        if (!point())
            return false;
        c.hasPosition = true;
        return true;
    }
    if (verb == "press" || verb == "release" || verb == "key") {
        c.kind = verb == "press" ? CommandKind::Press : verb == "release" ? CommandKind::Release : CommandKind::Key;
        if (!needArgs(1))
            return false;
        c.name = w[1];
        // "key" takes key names alone, while press and release also take the mouse buttons. The
        // runner dereferences KeyFromName on the strength of this check.
        const bool ok = verb == "key" ? platform::KeyFromName(c.name).has_value() : IsButtonOrKey(c.name);
        if (!ok)
            why = "unknown key '" + c.name + "'";
        return ok;
    }
    if (verb == "pad" || verb == "padpress" || verb == "padrelease") {
        c.kind = verb == "pad" ? CommandKind::Pad : verb == "padpress" ? CommandKind::PadPress : CommandKind::PadRelease;
        if (!needArgs(1))
            return false;
        c.name = w[1];
        if (!platform::PadButtonFromName(c.name)) {
            why = "unknown controller button '" + c.name + "'";
            return false;
        }
        return true;
    }
    if (verb == "stick") {
        c.kind = CommandKind::Stick;
        if (!point())
            return false;
        // The runner scales by 32767 / 100, so this range keeps the result within -32767 ...
        // 32767.
        if (c.x < -100 || c.x > 100 || c.y < -100 || c.y > 100) {
            why = "a stick position is -100 ... 100 on each axis";
            return false;
        }
        return true;
    }
    if (verb == "wheel") {
        c.kind = CommandKind::Wheel;
        return needArgs(1) && number(1, c.number);
    }
    if (verb == "answer") {
        c.kind = CommandKind::Answer;
        if (!needArgs(1))
            return false;
        // The comparison is exact, including case. AnswerFromName turns a name it does not list
        // into OK, so a misspelled answer has to be stopped here.
        c.name = w[1];
        return nameOneOf({"OK", "Cancel", "Yes", "No"}, "an answer is OK, Cancel, Yes or No");
    }
    if (verb == "type" || verb == "shot") {
        c.kind = verb == "type" ? CommandKind::Type : CommandKind::Shot;
        if (!needArgs(1))
            return false;
        c.argument = w[1];
        return true;
    }
    if (verb == "layer") {
        c.kind = CommandKind::Layer;
        if (!needArgs(2))
            return false;
        c.name = w[1];
        c.argument = w[2];
        return nameOneOf({"SceneLayer", "DisplayLayer", "WorkLayerA", "WorkLayerB"},
                         "a layer is SceneLayer, DisplayLayer, WorkLayerA or WorkLayerB");
    }
    if (verb == "print") {
        c.kind = CommandKind::Print;
        // "print var" without a name does not match this form; it ends in the list below, which
        // lacks "var", and is refused there.
        if (args == 2 && w[1] == "var") {
            c.name = "var";
            c.argument = w[2];
            return true;
        }
        if (!needArgs(1))
            return false;
        c.name = w[1];
        return nameOneOf({"state", "vars", "globals", "backlog"},
                         "print takes state, vars, globals, backlog or var NAME");
    }
    if (verb == "quit") {
        c.kind = CommandKind::Quit;
        return needArgs(0);
    }
    why = "unknown command '" + verb + "'";
    return false;
}

} // namespace

// Commands are appended to `out` without clearing it, and those parsed before an error stay in it.
// `error` is written only on failure.
bool ParseScenario(const std::string& text, std::vector<Command>& out, ParseError& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the line in the scenario text,
        // starting at 1.
        ++number;
        // getline leaves the '\r' of a Windows line end in place. It would stick to the last word
        // and make "quit" an unknown command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A '#' outside quotes at the start of a word starts a comment, so
        // values such as "fill=#FF0000" keep theirs.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            const bool wordStart = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
            if (line[i] == '#' && !quoted && wordStart) {
                line.resize(i);
                break;
            }
        }
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why)) {
            error = {number, why};
            return false;
        }
        if (words.empty())
            continue;
        Command command;
        command.line = number;
        // At least one word was found, so both searches succeed. The text kept for failure
        // messages has its comment and outer blanks removed.
        const size_t first = line.find_first_not_of(" \t");
        const size_t last = line.find_last_not_of(" \t");
        command.text = line.substr(first, last - first + 1);
        if (!ParseLine(words, command, why)) {
            error = {number, why};
            return false;
        }
        out.push_back(std::move(command));
    }
    return true;
}

} // namespace zav::run
