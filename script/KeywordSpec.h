// The keywords of "^" lines, one row each: the name, what the interpreter
// does for it, and the block it opens, branches or closes. The interpreter
// dispatches by these rows and `zav-scr check` matches blocks by them.
#pragma once

#include <span>
#include <string_view>

namespace zav::script {

enum class Keyword {
    Jp, Go, Jsb, Gsb, Ret, If, Elif, Else, Endi, Sw, Case, Df, Ends, Wh, Cont, Brk, Endw,
    // Accepted and ignored.
    For, Endf, Do, Untl, Macro,
    Endm,
};

enum class BlockKind { None, If, Switch, While };
// What a keyword does to its block: opens it, belongs inside it (a branch
// of ^if or ^sw, a ^cont or ^brk of ^wh), or closes it.
enum class BlockRole { None, Opens, Inside, Closes };

struct KeywordSpec {
    Keyword keyword;
    std::string_view name;
    BlockKind block = BlockKind::None;
    BlockRole role = BlockRole::None;
};

std::span<const KeywordSpec> KeywordSpecs();
// The row of the keyword `name` (exact bytes), or nullptr.
const KeywordSpec* FindKeywordSpec(std::string_view name);
// The name of the keyword that opens or closes a block of `block`.
std::string_view BlockKeyword(BlockKind block, BlockRole role);

} // namespace zav::script
