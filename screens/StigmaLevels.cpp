/*
 * Moves the gauge levels between the script's integer variables and a StigmaLevels value. One
 * table holds each gauge's variable names and top level. Reading takes both level arrays from the
 * stored variables first and, outside the stored mode, replaces the new levels with values worked
 * out from the details. Writing uses the same name search, which creates no variable.
 */
#include "screens/StigmaLevels.h"

#include <string>

namespace zav::screens {

namespace {

struct GaugeNames {
    std::string_view level;
    std::string_view oldLevel;
    // The prefix of the five details "<prefix>01" .. "<prefix>05"; empty
    // for a gauge without them.
    std::string_view detailPrefix;
    int top;
};

// Rows stand in the order of StigmaGauge, whose values index this table. The first three need a
// detail prefix, because ReadStigmaLevels sums the details of exactly those.
constexpr std::array<GaugeNames, kStigmaGauges> kGauges{{
    {"iHesk_prm", "iHesk_prm_o", "iHesk_", 5},
    {"iTabri_prm", "iTabri_prm_o", "iTabri_", 5},
    {"iMorvel_prm", "iMorvel_prm_o", "iMorvel_", 5},
    {"iDrasin_prm", "iDrasin_prm_o", "", 13},
    {"iVelko_prm", "iVelko_prm_o", "", 7},
}};

constexpr std::string_view kVelkoDetail = "iVelko_00";
constexpr std::string_view kGameEnd = "iGameEnd";

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

int ReadInt(script::SymbolList& variables, std::string_view name)
{
    const script::SymbolEntry* entry = FindIntegerVariable(variables, name);
    return entry ? entry->Int() : 0;
}

void WriteInt(script::SymbolList& variables, std::string_view name, int value)
{
    if (script::SymbolEntry* entry = FindIntegerVariable(variables, name))
        entry->SetInt(value);
}

int SumOfDetails(script::SymbolList& variables, std::string_view prefix)
{
    int sum = 0;
    for (int k = 1; k <= 5; ++k) {
        // With the prefix "iHesk_" and k = 3 this builds "iHesk_03".
        std::string name(prefix);
        name += '0';
        name += static_cast<char>('0' + k);
        sum += ReadInt(variables, name);
    }
    return sum;
}

} // namespace

StigmaSubMode StigmaSubModeOf(int variant)
{
    if (variant == 0)
        return StigmaSubMode::Stored;
    if (variant == 1)
        return StigmaSubMode::ChangedOnly;
    return StigmaSubMode::Recomputed;
}

int StigmaTopLevel(StigmaGauge gauge)
{
    return kGauges[static_cast<size_t>(gauge)].top;
}

script::SymbolEntry* FindIntegerVariable(script::SymbolList& variables, std::string_view name)
{
    for (script::SymbolEntry* entry = variables.First(); entry; entry = variables.Next(*entry)) {
        if (SameName(entry->Name(), name))
            return entry->Kind() == script::SymbolKind::Integer ? entry : nullptr;
    }
    return nullptr;
}

StigmaLevels ReadStigmaLevels(script::SymbolList& variables, StigmaSubMode mode)
{
    StigmaLevels levels;
    for (size_t g = 0; g < kGauges.size(); ++g) {
        levels.oldLevel[g] = ReadInt(variables, kGauges[g].oldLevel);
        levels.newLevel[g] = ReadInt(variables, kGauges[g].level);
    }
    if (mode == StigmaSubMode::Stored)
        return levels;
    // D is built from the sums just made, not from D's stored variable: sums of 2, 3 and 1 give D
    // = 6. Nothing is clamped here, so three full gauges give 15, above D's top of 13.
    int sumOfThree = 0;
    for (size_t g = 0; g < 3; ++g) {
        levels.newLevel[g] = SumOfDetails(variables, kGauges[g].detailPrefix);
        sumOfThree += levels.newLevel[g];
    }
    levels.newLevel[static_cast<size_t>(StigmaGauge::D)] = sumOfThree;
    levels.newLevel[static_cast<size_t>(StigmaGauge::E)] = ReadInt(variables, kVelkoDetail);
    return levels;
}

void WriteStigmaLevels(script::SymbolList& variables, const StigmaLevels& levels)
{
    // In the stored mode the new level is the value just read, so the first write changes nothing
    // and only the old level catches up.
    for (size_t g = 0; g < kGauges.size(); ++g) {
        WriteInt(variables, kGauges[g].level, levels.newLevel[g]);
        WriteInt(variables, kGauges[g].oldLevel, levels.newLevel[g]);
    }
}

bool StigmaGameEnded(script::SymbolList& variables)
{
    return ReadInt(variables, kGameEnd) != 0;
}

} // namespace zav::screens
