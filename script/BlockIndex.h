// Where the ^if, ^sw and ^wh blocks of a run of lines (a script or a macro
// body) close, found in one pass over the lines. A block statement asks it
// instead of scanning ahead, so that a script full of unclosed blocks costs
// a lookup per statement, not a scan to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zav::script {

class BlockIndex {
public:
    // Indexes lines 1 .. count; `keywordOf(n)` is the keyword of line n
    // ("if", "endi", "else", ...) or empty.
    BlockIndex(int32_t count, const std::function<std::string_view(int32_t)>& keywordOf);

    // What a scan from line `start` finds: the first line at or after it
    // that closes the `keyword` block ("if", "sw" or "wh") of start's level,
    // nested blocks of the same keyword passed whole (others are not
    // counted); with `stopAtBranch`, an "else" or "elif" of that level of
    // an "if" block stops it too. nullopt when the lines end first.
    std::optional<int32_t> Find(int32_t start, std::string_view keyword, bool stopAtBranch) const;

private:
    struct Kind {
        // depth[n]: the blocks opened minus those closed before line n.
        std::vector<int32_t> depth;
        // Closing (and branch) lines by the depth before them, ascending.
        std::unordered_map<int32_t, std::vector<int32_t>> closers;
        std::unordered_map<int32_t, std::vector<int32_t>> branches;
    };
    const Kind* KindOf(std::string_view keyword) const;

    int32_t m_count = 0;
    Kind m_if;
    Kind m_switch;
    Kind m_while;
};

} // namespace zav::script
