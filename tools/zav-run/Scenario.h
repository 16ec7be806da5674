// A zav-run scenario: one command per line, parsed and checked before the
// run so that a malformed scenario fails at once with its line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zav::run {

enum class CommandKind {
    Run, Until, Expect, Move, Click, RightClick, Press, Release, Key, Wheel, Answer, Type, Shot, Layer, Pixel,
    Print, Quit, Pad, PadPress, PadRelease, Stick,
};

struct Condition {
    std::string key;   // wait, textmode, file, var:NAME, ...
    std::string value;
    bool negated = false;
    std::string text;  // as written, for messages
};

struct Command {
    CommandKind kind = CommandKind::Run;
    int line = 0;
    std::string text;            // the line as written
    int64_t number = 0;          // run MS, until within MS, wheel N
    int x = 0;                   // also stick X (percent)
    int y = 0;
    bool hasPosition = false;    // click X Y
    std::string name;            // key or button name, answer, file, layer, print what
    std::string argument;        // print var NAME, layer file, type text
    Condition condition;
};

struct ParseError {
    int line = 0;
    std::string why;
};

// Parses a scenario; on failure returns the first error.
bool ParseScenario(const std::string& text, std::vector<Command>& out, ParseError& error);

} // namespace zav::run
