/*
 * Keeps one constant table of the "^" keywords and searches it from the first row, by name or by
 * block and role. The table lives for the whole run, so the pointers and names handed out stay
 * valid. No name occurs twice, so row order matters only to the search by block and role.
 */
#include "script/KeywordSpec.h"

#include <algorithm>

namespace zav::script {

namespace {

constexpr KeywordSpec kSpecs[] = {
    {Keyword::Jp, "jp"},
    {Keyword::Go, "go"},
    {Keyword::Jsb, "jsb"},
    {Keyword::Gsb, "gsb"},
    {Keyword::Ret, "ret"},
    {Keyword::If, "if", BlockKind::If, BlockRole::Opens},
    {Keyword::Elif, "elif", BlockKind::If, BlockRole::Inside},
    {Keyword::Else, "else", BlockKind::If, BlockRole::Inside},
    {Keyword::Endi, "endi", BlockKind::If, BlockRole::Closes},
    {Keyword::Sw, "sw", BlockKind::Switch, BlockRole::Opens},
    {Keyword::Case, "case", BlockKind::Switch, BlockRole::Inside},
    {Keyword::Df, "df", BlockKind::Switch, BlockRole::Inside},
    {Keyword::Ends, "ends", BlockKind::Switch, BlockRole::Closes},
    {Keyword::Wh, "wh", BlockKind::While, BlockRole::Opens},
    {Keyword::Cont, "cont", BlockKind::While, BlockRole::Inside},
    {Keyword::Brk, "brk", BlockKind::While, BlockRole::Inside},
    {Keyword::Endw, "endw", BlockKind::While, BlockRole::Closes},
    {Keyword::For, "for"},
    {Keyword::Endf, "endf"},
    {Keyword::Do, "do"},
    {Keyword::Untl, "untl"},
    {Keyword::Macro, "macro"},
    {Keyword::Endm, "endm"},
};

} // namespace

std::span<const KeywordSpec> KeywordSpecs() { return kSpecs; }

const KeywordSpec* FindKeywordSpec(std::string_view name)
{
    const auto it = std::find_if(std::begin(kSpecs), std::end(kSpecs),
                                 [name](const KeywordSpec& spec) { return spec.name == name; });
    return it == std::end(kSpecs) ? nullptr : &*it;
}

// The first matching row wins. Opens and Closes have one row per block, so While with Closes gives
// "endw"; Inside has several, so If gives "elif". A pair without a row, such as None with Opens,
// gives an empty view.
std::string_view BlockKeyword(BlockKind block, BlockRole role)
{
    const auto it = std::find_if(std::begin(kSpecs), std::end(kSpecs), [&](const KeywordSpec& spec) {
        return spec.block == block && spec.role == role;
    });
    return it == std::end(kSpecs) ? std::string_view{} : it->name;
}

} // namespace zav::script
