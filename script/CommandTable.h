// The command table: 256 numbered commands, each a name and a handler.
// Numbers without a command are named "dummy"; number 255 has the empty
// name and ends the name search. Commands 0-127 read the rest of their
// statement line themselves; commands 128-255 receive the argument slots
// parsed from their parenthesised list. The names and property bits come
// from the rows of CommandSpec.h.
//
// Each subsystem registers the handlers of its own commands by name, so a
// command's code sits beside the state it changes. A name no row holds, or a
// handler for a command that does nothing by design, is refused and kept:
// the engine's start-up reports it and stops, as it does for a command with
// work to do that nothing registered. In a table that has not had all its
// handlers (a test's), such a command says so in a "デバッグ" box once per
// name; the named no-ops and the dummy numbers do nothing.
#pragma once

#include "script/ArgumentBuffers.h"
#include "script/CommandSpec.h"
#include "script/ScriptContext.h"
#include "script/Tokens.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

class CommandTable {
public:
    CommandTable();
    // One table per interpreter, never copied: the handlers refer to its subsystems.
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    // The number of the first command of that name (exact bytes), or -1.
    int Find(std::string_view name) const;
    std::string_view Name(int number) const;
    // The property bits of command `number` (none for a dummy number).
    CommandFlags Flags(int number) const;

    // Installs the handler of the command `name`; a later one replaces an
    // earlier one. A name no row holds, or a named no-op, is refused: nothing
    // is installed and StartupFaults names it.
    void Register(std::string_view name, CommandHandler handler);
    // What the engine refuses to start with, one UTF-8 line each: every
    // refused registration, then every command with work to do that has no
    // handler. Empty when each command has its handler.
    std::vector<std::string> StartupFaults() const;
    // Runs command `number`.
    void Run(int number, ScriptContext& ctx, LineCursor& rest, ArgumentBuffers& args);

private:
    void NotYetAvailable(int number, ScriptContext& ctx);

    std::array<std::string_view, kCommandCount> m_names{};
    std::array<const CommandSpec*, kCommandCount> m_specs{};
    std::array<CommandHandler, kCommandCount> m_handlers;
    std::unordered_map<std::string_view, int> m_byName;
    std::unordered_set<int> m_reportedMissing;
    std::vector<std::string> m_refused;
};

// Reads a command name at the cursor: up to kCommandNameMax identifier
// characters (the rest of a longer name stays unread).
std::string_view ReadCommandName(LineCursor& cursor);

} // namespace zav::script
