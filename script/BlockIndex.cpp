/*
 * Finds block ends by counting nesting depth once and answering later questions from sorted line
 * lists. The constructor keeps a separate depth for each block keyword and files closing and
 * branch lines under the depth before them. Find reads the depth at the starting line and takes
 * the first line filed under it from there on, so the end of a block is asked for from the line
 * after its opener.
 */
#include "script/BlockIndex.h"

#include <algorithm>
#include <initializer_list>

namespace zav::script {

namespace {

// The first of the lines recorded at `depth` that is at or after `start`.
std::optional<int32_t> FirstFrom(const std::unordered_map<int32_t, std::vector<int32_t>>& byDepth, int32_t depth,
                                 int32_t start)
{
    const auto found = byDepth.find(depth);
    if (found == byDepth.end())
        return std::nullopt;
    const std::vector<int32_t>& lines = found->second;
    const auto at = std::lower_bound(lines.begin(), lines.end(), start);
    if (at == lines.end())
        return std::nullopt;
    return *at;
}

} // namespace

BlockIndex::BlockIndex(int32_t count, const std::function<std::string_view(int32_t)>& keywordOf)
    : m_count(count)
{
    struct Spelling {
        Kind* kind;
        std::string_view open;
        std::string_view close;
    };
    // The order matters: "if" must stay at index 0, since the branch test below relies on k == 0,
    // and depths uses the same index.
    const Spelling spellings[] = {{&m_if, "if", "endi"}, {&m_switch, "sw", "ends"}, {&m_while, "wh", "endw"}};
    int32_t depths[3] = {0, 0, 0};
    for (Kind* kind : {&m_if, &m_switch, &m_while})
        kind->depth.assign(static_cast<size_t>(count) + 2, 0);
    for (int32_t n = 1; n <= count; ++n) {
        const std::string_view keyword = keywordOf(n);
        for (int k = 0; k < 3; ++k) {
            Kind& kind = *spellings[k].kind;
            kind.depth[n] = depths[k];
            if (keyword.empty())
                continue;
            if (keyword == spellings[k].close) {
                kind.closers[depths[k]].push_back(n);
                // A closer without an opener takes the depth below zero, which the map keys allow.
                --depths[k];
            } else if (keyword == spellings[k].open) {
                ++depths[k];
            } else if (k == 0 && (keyword == "else" || keyword == "elif")) {
                kind.branches[depths[k]].push_back(n);
            }
        }
    }
    for (int k = 0; k < 3; ++k)
        spellings[k].kind->depth[static_cast<size_t>(count) + 1] = depths[k];
}

const BlockIndex::Kind* BlockIndex::KindOf(std::string_view keyword) const
{
    if (keyword == "if")
        return &m_if;
    if (keyword == "sw")
        return &m_switch;
    if (keyword == "wh")
        return &m_while;
    return nullptr;
}

std::optional<int32_t> BlockIndex::Find(int32_t start, std::string_view keyword, bool stopAtBranch) const
{
    const Kind* kind = KindOf(keyword);
    if (start < 1)
        start = 1;
    if (!kind || start > m_count)
        return std::nullopt;
    // The level only falls at a closing line, so the first closing line of
    // start's depth is the first one the scan meets at depth 0.
    const int32_t depth = kind->depth[start];
    const std::optional<int32_t> close = FirstFrom(kind->closers, depth, start);
    if (!stopAtBranch || kind != &m_if)
        return close;
    const std::optional<int32_t> branch = FirstFrom(kind->branches, depth, start);
    if (!branch)
        return close;
    return close ? std::min(*close, *branch) : branch;
}

} // namespace zav::script
