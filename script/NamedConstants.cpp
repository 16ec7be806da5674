/*
 * Holds the table of predefined words with their numbers and appends it, in table order, to a
 * symbol list owned by the caller. ScriptChecker's constructor fills a list this way before it
 * checks bare argument names.
 */
#include "script/NamedConstants.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace zav::script {

namespace {

// Numbers repeat (TRANS and MEMBER are both 3), so a number can't be turned back into one name.
// LEFT, 0xFFF0, is a positive 65520.
constexpr std::pair<std::string_view, int32_t> kConstants[] = {
    {"ALL", -1},     {"NUM", 0},      {"SIZE", 1},     {"POS", 2},       {"TRANS", 3},    {"MEMBER", 3},
    {"SYS", 4},      {"TXT", 4},      {"MAX", 4},      {"ADD", 5},       {"CEL", 5},      {"DIR", 5},
    {"PNT", 6},      {"FRM", 6},      {"COLOR", 6},    {"FP", 7},        {"VALUE", 7},    {"PP", 8},
    {"PER", 8},      {"BTN", 9},      {"MOD", 10},     {"BL_BCK", 0},    {"BL_FWD", 1},   {"BL_TOP", 2},
    {"BL_BTM", 3},   {"BL_EXT", 4},   {"OL_CUTIN", 0}, {"OL_RGB", 1},    {"OL_MASK", 2},  {"OL_BL", 10},
    {"OL_BR", 11},   {"OL_BT", 12},   {"OL_BB", 13},   {"OL_WL", 15},    {"OL_WR", 16},   {"OL_WT", 17},
    {"OL_WB", 18},   {"EF_L2R", 1},   {"EF_R2L", 2},   {"EF_T2B", 3},    {"EF_B2T", 4},   {"EF_SLR", 11},
    {"EF_STB", 12},  {"EF_RLR", 16},  {"EF_RRL", 17},  {"LEFT", 0xFFF0}, {"CENTER", 0xFFF1}, {"RIGHT", 0xFFF2},
    {"NON", 0xFFF3},
};

} // namespace

void RegisterNamedConstants(SymbolList& constants)
{
    for (const auto& [name, value] : kConstants)
        constants.AddInt(name, value);
}

} // namespace zav::script
