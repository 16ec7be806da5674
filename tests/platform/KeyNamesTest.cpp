#include "platform/Keys.h"

#include <gtest/gtest.h>

namespace zav::platform {
namespace {

// The recorder writes keys by the names scenarios read back.
TEST(KeyNames, EveryNamedKeyReadsBackAsItself)
{
    struct Row {
        Key key;
        const char* name;
    };
    const Row rows[] = {
        {Key::Return, "enter"},      {Key::KeypadEnter, "kpenter"}, {Key::LeftCtrl, "ctrl"}, {Key::Up, "up"},
        {Key::Escape, "escape"},     {Key::Z, "Z"},                 {Key::Digit5, "5"},      {Key::F10, "f10"},
        {Key::Keypad8, "kp8"},       {Key::Backspace, "backspace"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(NameOfKey(row.key).has_value());
        EXPECT_EQ(*NameOfKey(row.key), row.name);
        EXPECT_EQ(KeyFromName(*NameOfKey(row.key)), row.key);
    }
    EXPECT_FALSE(NameOfKey(Key::F1).has_value());
}

} // namespace
} // namespace zav::platform
