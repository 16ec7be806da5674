// The command table: 256 numbered commands, each a name and a handler.
// Numbers without a command are named "dummy"; number 255 has the empty
// name and ends the name search. Commands 0-127 read the rest of their
// statement line themselves; commands 128-255 receive the argument slots
// parsed from their parenthesised list.
//
// Each subsystem registers the handlers of its own commands by number, so a
// command's code sits beside the state it changes. Until a subsystem has
// registered, its commands say so in a "デバッグ" box (once per name); the
// commands that do nothing by design are named no-ops from the start.
#pragma once

#include "script/ArgumentBuffers.h"
#include "script/ScriptContext.h"
#include "script/Tokens.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zav::script {

inline constexpr int kCommandCount = 256;
// Commands below this number read the rest of their line themselves.
inline constexpr int kFirstArgumentCommand = 128;
// Command names are read up to this many identifier characters.
inline constexpr size_t kCommandNameMax = 31;

// A handler: `rest` is the line after the command name (commands 0-127
// read their arguments from it, parsing them into `args` when they take a
// list); for commands 128-255 `args` already holds the parsed slots.
using CommandHandler = std::function<void(ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args)>;

// What the name reader does when it meets a command.
struct CommandMarks {
    bool picture = false;    // sets the picture-change-pending flag
    bool transition = false; // clears it and its companion flag
    bool waiting = false;    // ends the frame's script work after the command
};

class CommandTable {
public:
    CommandTable();
    // Handlers may refer to the table: it stays where it was made.
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    // The number of the first command of that name (exact bytes), or -1.
    int Find(std::string_view name) const;
    std::string_view Name(int number) const;
    CommandMarks Marks(int number) const
    {
        return number >= 0 && number < kCommandCount ? m_marks[static_cast<size_t>(number)] : CommandMarks{};
    }

    // Installs the handler of a command.
    void Register(int number, CommandHandler handler);
    // Runs command `number`.
    void Run(int number, ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);

private:
    void NotYetAvailable(int number, ScriptContext& ctx);

    std::array<CommandHandler, kCommandCount> m_handlers;
    std::array<CommandMarks, kCommandCount> m_marks{};
    std::unordered_map<std::string_view, int> m_byName;
    std::unordered_set<int> m_reportedMissing;
};

// Reads a command name at the cursor: up to kCommandNameMax identifier
// characters (the rest of a longer name stays unread).
std::string_view ReadCommandName(LineCursor& cursor);

} // namespace zav::script
