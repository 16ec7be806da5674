/*
 * Checks BlockIndex::Find against Scan, a plain walk over the lines, on random scripts made of
 * block keywords. Both get the same start line, keyword and branch flag and must agree, also when
 * there is nothing to find. Line numbers are 1-based on both sides.
 */
#include "script/BlockIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zav::script {
namespace {

// The scan the index stands in for: from `start`, count nested blocks of
// the keyword and stop at the first closing (or branch) line of depth 0.
std::optional<int32_t> Scan(const std::vector<std::string>& lines, int32_t start, std::string_view keyword,
                            bool stopAtBranch)
{
    const std::string_view closing = keyword == "if" ? "endi" : keyword == "sw" ? "ends" : "endw";
    int depth = 0;
    // The start is meant to lie after the opening line. In if, if, endi, else, endi a start of 2
    // gives 4 with branches and 5 without; a start of 1 counts the opener as nested and finds
    // nothing.
    for (int32_t n = std::max(start, 1); n <= static_cast<int32_t>(lines.size()); ++n) {
        const std::string_view found = lines[n - 1];
        if (found == closing) {
            if (depth == 0)
                return n;
            --depth;
        } else if (found == keyword) {
            ++depth;
        } else if (depth == 0 && stopAtBranch && keyword == "if" && (found == "else" || found == "elif")) {
            return n;
        }
    }
    return std::nullopt;
}

TEST(BlockIndex, AnswersAsAScanFromEveryLineWould)
{
    const char* words[] = {"", "", "if", "endi", "else", "elif", "sw", "ends", "wh", "endw", "case"};
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(19);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines(rng() % 40);
        for (std::string& line : lines)
            line = words[rng() % std::size(words)];
        const BlockIndex index(static_cast<int32_t>(lines.size()), [&](int32_t n) { return std::string_view(lines[n - 1]); });
        // The range runs one line past each end of the script: 0 must act like 1, and size + 1
        // must find nothing.
        for (int32_t start = 0; start <= static_cast<int32_t>(lines.size()) + 1; ++start)
            for (const char* keyword : {"if", "sw", "wh"})
                for (const bool branch : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "round " << round << " start " << start << " " << keyword);
                    EXPECT_EQ(index.Find(start, keyword, branch), Scan(lines, start, keyword, branch));
                }
    }
}

} // namespace
} // namespace zav::script
