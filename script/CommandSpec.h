// The script commands, one row each: number, name, property bits and what
// `zav-scr check` needs to know of its arguments. The command table builds
// its names and marks from these rows, the check reads its warnings and the
// assets a command names from them, and a test holds the script reference
// to them. The handlers are not here: each subsystem registers its own by
// name beside the state they change (CommandTable::Register).
//
// A new command is one row in CommandSpec.cpp, its handler and its
// registration line in its subsystem, and its entry in
// docs/script-reference.md (a test holds the reference to the rows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zav::script {

// The property bits of a command.
using CommandFlags = uint8_t;
inline constexpr CommandFlags kCommandNoOp = 1 << 0;          // does nothing by design
inline constexpr CommandFlags kCommandChangesPicture = 1 << 2; // sets the picture-change-pending flag
inline constexpr CommandFlags kCommandTransition = 1 << 3;    // clears it and its companion flag
inline constexpr CommandFlags kCommandWaits = 1 << 4;         // ends the frame's script work after it
inline constexpr CommandFlags kCommandEndsStory = 1 << 5;     // the story may end after it: no message at the end

// The pictures, sounds and movies a script may name (Movie: a streamed
// movie in the movie folder; Avi: NAME.avi in the game folder).
enum class AssetKind { Picture, Music, Ambience, Effect, Voice, Movie, Avi };

// An argument that names an asset: argument `index` names an asset of
// `kind` whenever argument `whenArgument` holds `whenValue` (always when
// `whenArgument` is -1). A literal string there must be a file of the game.
struct AssetArgument {
    size_t index = 0;
    AssetKind kind = AssetKind::Picture;
    int whenArgument = -1;
    int32_t whenValue = 0;
};

struct CommandSpec {
    int number = 0;
    std::string_view name;
    CommandFlags flags = 0;
    std::span<const AssetArgument> assets;

    bool Has(CommandFlags flag) const { return (flags & flag) != 0; }
};

// Every command, by ascending number; the numbers not listed are "dummy"
// (no-ops) and number 255 has the empty name.
std::span<const CommandSpec> CommandSpecs();

// The row of the command `name` (exact bytes), or nullptr.
const CommandSpec* FindCommandSpec(std::string_view name);

} // namespace zav::script
