/*
 * Checks how the five gauge levels are read from script variables and written back, without
 * opening a screen. The tests fill a symbol list in memory, call the functions directly and
 * compare arrays in the order iHesk, iTabri, iMorvel, iDrasin, iVelko. The sub-mode decides where
 * the new levels come from: the stored ones are read from the _prm variables, while the other two
 * modes work them out from the detail variables.
 */
#include "screens/StigmaLevels.h"

#include <gtest/gtest.h>

namespace zav::screens {
namespace {

TEST(StigmaLevels, SubModeOfKeepsZeroAndOneAndMakesEverythingElseTwo)
{
    struct Row {
        int variant;
        StigmaSubMode expected;
    };
    const Row rows[] = {{0, StigmaSubMode::Stored},     {1, StigmaSubMode::ChangedOnly},
                        {2, StigmaSubMode::Recomputed}, {3, StigmaSubMode::Recomputed},
                        {-1, StigmaSubMode::Recomputed}, {100, StigmaSubMode::Recomputed}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.variant);
        EXPECT_EQ(StigmaSubModeOf(row.variant), row.expected);
    }
}

TEST(StigmaLevels, RecomputedLevelsSumTheDetailsAndDSumsTheNewThree)
{
    script::SymbolList variables;
    // Details left undeclared, such as iHesk_04, count as 0, so iHesk comes to 1 + 1 + 1 = 3.
    for (const char* name : {"iHesk_01", "iHesk_03", "iHesk_05", "iTabri_02", "iMorvel_04"})
        variables.AddInt(name, 1);
    variables.AddInt("iHesk_02", 0);
    variables.AddInt("iVelko_00", 4);
    variables.AddInt("iHesk_prm_o", 1);
    variables.AddInt("iHesk_prm", 2);
    for (const StigmaSubMode mode : {StigmaSubMode::ChangedOnly, StigmaSubMode::Recomputed}) {
        const StigmaLevels levels = ReadStigmaLevels(variables, mode);
        // The fourth level is the sum of the first three, 3 + 1 + 1 = 5, and the fifth is
        // iVelko_00 as it stands. iHesk_prm, at 2, has no say until the stored mode reads it
        // below.
        EXPECT_EQ(levels.newLevel, (std::array<int, 5>{3, 1, 1, 5, 4}));
        EXPECT_EQ(levels.oldLevel, (std::array<int, 5>{1, 0, 0, 0, 0}));
    }
    const StigmaLevels stored = ReadStigmaLevels(variables, StigmaSubMode::Stored);
    EXPECT_EQ(stored.newLevel, (std::array<int, 5>{2, 0, 0, 0, 0}));
}

TEST(StigmaLevels, NamesMatchWithoutCaseAndOnlyIntegersCount)
{
    script::SymbolList variables;
    variables.AddInt("IHESK_PRM", 4);
    variables.AddText("iTabri_prm", "5");
    variables.AddReal("iMorvel_prm", 3.0f);
    const StigmaLevels levels = ReadStigmaLevels(variables, StigmaSubMode::Stored);
    EXPECT_EQ(levels.newLevel, (std::array<int, 5>{4, 0, 0, 0, 0}));
    EXPECT_EQ(FindIntegerVariable(variables, "ihesk_prm"), variables.Find("IHESK_PRM"));
    EXPECT_EQ(FindIntegerVariable(variables, "iTabri_prm"), nullptr);
}

TEST(StigmaLevels, WriteBackSetsBothVariablesOfExistingIntegersOnly)
{
    script::SymbolList variables;
    variables.AddInt("iHesk_prm", 0);
    variables.AddInt("ihesk_prm_o", 0);
    variables.AddText("iTabri_prm", "x");
    variables.AddInt("iVelko_prm_o", 0);
    StigmaLevels levels;
    levels.newLevel = {3, 2, 1, 6, 7};
    WriteStigmaLevels(variables, levels);
    EXPECT_EQ(variables.IntOf("iHesk_prm"), 3);
    EXPECT_EQ(variables.IntOf("ihesk_prm_o"), 3);
    EXPECT_EQ(variables.Find("iTabri_prm")->Text(), "x");
    EXPECT_EQ(variables.Find("iTabri_prm_o"), nullptr);
    // iVelko_prm was not declared, yet its partner still takes the 7: each variable of a pair is
    // written on its own, and none is created.
    EXPECT_EQ(variables.IntOf("iVelko_prm_o"), 7);
    EXPECT_EQ(variables.Find("iDrasin_prm"), nullptr);
}

} // namespace
} // namespace zav::screens
