/*
 * Answers for the selection menu in two forms, both read from the live menu on each call: one JSON
 * value for the whole menu, and single values as strings for a condition key. Choice texts are
 * converted from CP932 to UTF-8 on the way out.
 */
#include "scene/selection/SelectionStateReporter.h"

#include "base/Cp932.h"

#include <charconv>

namespace zav::scene {

void SelectionStateReporter::WriteState(JsonWriter& json) const
{
    json.Key("choices");
    if (!m_menu.IsOpen()) {
        json.Null();
        return;
    }
    const ChoiceList& choices = m_menu.Choices();
    json.BeginObject().Member("count", choices.Count()).Member("highlight", m_menu.Highlight());
    json.Key("texts").BeginArray();
    for (const Choice& choice : choices.Open())
        json.String(cp932::ToUtf8(choice.text));
    json.EndArray().EndObject();
}

std::optional<std::string> SelectionStateReporter::ConditionValue(std::string_view key) const
{
    if (key == "choices")
        return std::to_string(m_menu.Choices().Count());
    if (key == "highlight")
        return std::to_string(m_menu.IsOpen() ? m_menu.Highlight() : -1);
    constexpr std::string_view kChoicePrefix = "choice:";
    if (!key.starts_with(kChoicePrefix))
        return std::nullopt;
    const std::string_view number = key.substr(kChoicePrefix.size());
    // The rest of the key must be a number and nothing else: "choice:1" gives the second text,
    // while "choice:", "choice:1x" and "choice:-1" give an empty string. Nullopt is left for keys
    // of another form.
    int index = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error != std::errc{} || end != number.data() + number.size() || index < 0 ||
        index >= m_menu.Choices().Count())
        return std::string();
    return cp932::ToUtf8(m_menu.Choices().At(index).text);
}

} // namespace zav::scene
