/*
 * Reads the message windows' state out in two ways: as JSON members for a whole report, and as
 * single text values looked up by key. Both read the same StoryWindows object and change nothing
 * in it. Page text and name label pass through cp932::ToUtf8 on the way out. Keys with the window
 * prefix are handed to FieldOf, which parses the window number and picks the field.
 */
#include "scene/windows/WindowStateReporter.h"

#include "base/Cp932.h"

#include <charconv>

namespace zav::scene {

namespace {

// "N:FIELD": a field of window N, as text; empty when there is no window N
// or no such field.
std::string FieldOf(const WindowTable& table, std::string_view spec)
{
    const size_t colon = spec.find(':');
    // Without a colon this is the whole text, which the check below then rejects.
    const std::string_view number = spec.substr(0, colon);
    int index = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The number must be used up to its last character, so "1x:state" is refused. Has runs last,
    // on an index that was really parsed, and guards the At call below.
    if (colon == std::string_view::npos || error != std::errc{} || end != number.data() + number.size() ||
        !table.Has(index))
        return {};
    const MessageWindow& w = table.At(index);
    const std::string_view field = spec.substr(colon + 1);
    const std::pair<std::string_view, int> fields[] = {
        {"state", w.state},     {"x", w.x},     {"y", w.y},       {"cursor_x", w.cursorX},
        {"cursor_y", w.cursorY}, {"line", w.line}, {"column", w.column},
    };
    for (const auto& [name, value] : fields)
        if (field == name)
            return std::to_string(value);
    return {};
}

} // namespace

void WindowStateReporter::WriteState(JsonWriter& json) const
{
    const WindowTable& table = m_windows.Windows();
    json.Member("current_window", table.CurrentIndex());
    json.Member("page_text", cp932::ToUtf8(m_windows.Page().View()));
    json.Member("name_label", cp932::ToUtf8(m_windows.NameLabel()));
    json.Member("text_speed", m_windows.Settings().textSpeed);
    json.Key("windows").BeginArray();
    for (int i = 0; i < table.Count(); ++i) {
        const MessageWindow& w = table.At(i);
        json.BeginObject()
            .Member("index", i)
            .Member("state", w.state)
            .Member("x", w.x)
            .Member("y", w.y)
            .Member("width", w.width)
            .Member("height", w.height)
            .Member("cursor_x", w.cursorX)
            .Member("cursor_y", w.cursorY)
            .Member("line", w.line)
            .Member("column", w.column)
            .EndObject();
    }
    json.EndArray();
}

std::optional<std::string> WindowStateReporter::ConditionValue(std::string_view key) const
{
    if (key == "page")
        return cp932::ToUtf8(m_windows.Page().View());
    if (key == "name_label")
        return cp932::ToUtf8(m_windows.NameLabel());
    if (key == "text_speed")
        return std::to_string(m_windows.Settings().textSpeed);
    if (key == "current_window")
        return std::to_string(m_windows.Windows().CurrentIndex());
    // For "window:0:x" FieldOf receives "0:x". A key without the prefix answers nullopt, meaning
    // it is not known here, while a bad window or field after the prefix answers an empty string.
    constexpr std::string_view kWindowPrefix = "window:";
    if (!key.starts_with(kWindowPrefix))
        return std::nullopt;
    return FieldOf(m_windows.Windows(), key.substr(kWindowPrefix.size()));
}

} // namespace zav::scene
