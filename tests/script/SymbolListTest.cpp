/*
 * Checks the ordered list that holds named script entries, where one name may occur more than
 * once. Lookups choose between duplicates by position, and removal or truncation shifts that
 * choice. The cases compare addresses, so an entry must stay where it is while others are added or
 * removed.
 */
#include "script/SymbolList.h"

#include <gtest/gtest.h>

#include <limits>

namespace zav::script {
namespace {

TEST(SymbolList, FirstMatchHidesLaterEntriesUntilTheFirstIsRemoved)
{
    SymbolList list;
    SymbolEntry& first = list.AddInt("a", 1);
    list.AddText("b", "x");
    SymbolEntry& second = list.AddInt("a", 2);
    EXPECT_EQ(list.Find("a"), &first);
    EXPECT_EQ(list.FindLast("a"), &second);
    EXPECT_EQ(list.Find("A"), nullptr); // exact bytes, case-sensitive
    list.Remove(first);
    EXPECT_EQ(list.Find("a"), &second);
    list.Remove(second);
    EXPECT_EQ(list.Find("a"), nullptr);
    EXPECT_EQ(list.Size(), 1u);
}

TEST(SymbolList, TruncateToFreesEverythingAfterTheMostRecentEntryOfTheName)
{
    SymbolList stack;
    stack.AddInt("top", 0);
    stack.AddContainer("gsb");
    stack.AddInt("wh", 5);
    SymbolEntry& jsb = stack.AddContainer("jsb");
    stack.AddInt("wh", 9);
    // The search for the cut point runs from the end and keeps the entry it finds: only the second
    // wh goes, leaving top, gsb, wh and jsb.
    EXPECT_EQ(stack.TruncateTo("jsb"), &jsb);
    EXPECT_EQ(stack.Size(), 4u);
    EXPECT_EQ(stack.Last(), &jsb);
    EXPECT_EQ(stack.Find("wh")->Int(), 5);
    // An unknown name must leave the list whole instead of emptying it.
    EXPECT_EQ(stack.TruncateTo("missing"), nullptr);
    EXPECT_EQ(stack.Size(), 4u);
    EXPECT_EQ(stack.TruncateTo("top")->Name(), "top");
    EXPECT_EQ(stack.Size(), 1u);
}

TEST(SymbolList, EntriesChangeKindWithTheirValue)
{
    SymbolList list;
    SymbolEntry& reg = list.AddText("reg", "");
    reg.SetReal(2.75f);
    EXPECT_EQ(reg.Kind(), SymbolKind::Real);
    EXPECT_EQ(reg.Int(), 2);
    reg.SetInt(-3);
    EXPECT_EQ(reg.Get(), Value::Int(-3));
    reg.MakeContainer();
    ASSERT_NE(reg.Children(), nullptr);
    reg.Children()->AddInt("que", 1);
    reg.SetText("done");
    // Children() is null again once the entry holds text, so a pointer taken earlier must not be
    // kept.
    EXPECT_EQ(reg.Children(), nullptr);
    EXPECT_EQ(reg.Text(), "done");
    EXPECT_EQ(list.Next(reg), nullptr);
    EXPECT_EQ(list.Prev(reg), nullptr);
}

TEST(SymbolList, TruncationToInt32NeverOverflows)
{
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    EXPECT_EQ(TruncateToInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace
} // namespace zav::script
