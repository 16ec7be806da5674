// Text typed while an edit box has the focus: kept for the box to take,
// with the editing keys and their repeats in order, and nothing kept while
// text entry is off.
#include "platform/InputState.h"
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace zav::platform {
namespace {

TEST(TextEntry, KeepsTextCompositionAndEditingKeysOnlyWhileOn)
{
    InputState input;
    input.AddText("off");
    input.SetKey(Key::Backspace, true);
    input.SetKey(Key::Backspace, false);
    input.SetTextEntry(true);
    EXPECT_EQ(input.TakeText(), "");
    EXPECT_TRUE(input.TakeEditKeys().empty());

    input.AddText("あ");
    input.AddText("b");
    input.SetComposition("かん");
    // A held key repeats: each repeat is one more press.
    input.SetKey(Key::Left, true);
    input.SetKey(Key::Left, true);
    input.SetKey(Key::Left, false);
    input.SetKey(Key::Z, true);
    input.SetKey(Key::Home, true);
    EXPECT_EQ(input.TakeText(), "あb");
    EXPECT_EQ(input.TakeText(), "");
    EXPECT_EQ(input.Composition(), "かん");
    EXPECT_EQ(input.TakeEditKeys(), (std::vector<Key>{Key::Left, Key::Left, Key::Home}));

    input.AddText("dropped");
    input.SetTextEntry(false);
    EXPECT_EQ(input.TakeText(), "");
    EXPECT_EQ(input.Composition(), "");
}

TEST(LocalTime, FileTimesShowInTheSystemsTimeZone)
{
    // 2026-03-05 14:07:30 UTC, and 59.9 s later.
    const int64_t ns = int64_t{1772719650} * 1'000'000'000;
    struct Row {
        const char* zone;
        int64_t at;
        LocalDateTime expected;
    };
    const Row rows[] = {
        {"UTC", ns, {2026, 3, 5, 14, 7}},
        {"UTC", ns + 29'900'000'000, {2026, 3, 5, 14, 7}},
        {"Asia/Tokyo", ns, {2026, 3, 5, 23, 7}},
        {"America/New_York", ns, {2026, 3, 5, 9, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        setenv("TZ", row.zone, 1);
        tzset();
        const std::optional<LocalDateTime> local = LocalTimeOf(row.at);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->year, row.expected.year);
        EXPECT_EQ(local->month, row.expected.month);
        EXPECT_EQ(local->day, row.expected.day);
        EXPECT_EQ(local->hour, row.expected.hour);
        EXPECT_EQ(local->minute, row.expected.minute);
    }
    unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace zav::platform
