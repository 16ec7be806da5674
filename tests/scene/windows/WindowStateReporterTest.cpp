/*
 * Types text into a window and checks what the reporter tells about it, once as JSON and once as
 * single condition values looked up by key.
 */
#include "tests/scene/TextFixture.h"
#include "scene/windows/WindowStateReporter.h"

namespace zav::scene::testing {
namespace {

class WindowStateReport : public TextFixture {};

TEST_F(WindowStateReport, StateListsTheWindowsAndTheText)
{
    MakeWindow();
    settings.textSpeed = 3;
    windows.NameLabel() = Sjis("太郎");
    Begin("こんにちは");
    windows.TypeText();
    const WindowStateReporter reporter(windows);
    JsonWriter json;
    // The reporter writes members without braces of its own, so the caller has to open and close
    // the object.
    json.BeginObject();
    reporter.WriteState(json);
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"current_window\":0,\"page_text\":\"こんにちは\\\\n\",\"name_label\":\"太郎\","
                           "\"text_speed\":3,\"windows\":[{\"index\":0,\"state\":1,\"x\":0,\"y\":500,"
                           "\"width\":1280,\"height\":220,\"cursor_x\":40,\"cursor_y\":54,\"line\":1,\"column\":0}]}");
}

TEST_F(WindowStateReport, ConditionsReadTheTextAndWindowFields)
{
    MakeWindow();
    settings.textSpeed = 3;
    Begin("あいう");
    windows.TypeText();
    const WindowStateReporter reporter(windows);
    // An unknown window, field or index answers an empty string, while a key that is not the
    // reporter's, such as "wait", answers no value at all.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"page", "あいう\\n"},     {"text_speed", "3"},      {"current_window", "0"}, {"window:0:line", "1"},
        {"window:0:cursor_y", "54"}, {"window:0:state", "1"}, {"window:1:line", ""},  {"window:0:size", ""},
        {"window:x", ""},            {"wait", std::nullopt},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reporter.ConditionValue(key), expected);
    }
}

} // namespace
} // namespace zav::scene::testing
