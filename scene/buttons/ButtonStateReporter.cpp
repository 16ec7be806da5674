/*
 * Reports the button and gauge tables in two ways: as two JSON arrays with one object per entry,
 * and as single values looked up by a key that ends in an index. Both read the tables through a
 * const reference at the moment of the call and keep no copy, so the ScreenButtons must outlive
 * the reporter. Hidden entries are written too, which keeps the "index" of a JSON entry equal to
 * the N of its key.
 */
#include "scene/buttons/ButtonStateReporter.h"

#include "base/Cp932.h"

#include <charconv>

namespace zav::scene {

namespace {

// The N of "prefixN", or -1.
int IndexAfter(std::string_view key, std::string_view prefix)
{
    // The key must already be known to start with the prefix; substr throws if the key is shorter
    // than it.
    const std::string_view number = key.substr(prefix.size());
    int index = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // The number has to use up the whole rest of the key: "7" gives 7, while "7x", an empty rest
    // or a number too large for an int gives -1, which HasButton and HasGauge turn down.
    return error == std::errc{} && end == number.data() + number.size() ? index : -1;
}

} // namespace

void ButtonStateReporter::WriteState(JsonWriter& json) const
{
    json.Key("buttons").BeginArray();
    int index = 0;
    for (const ScreenButton& button : m_buttons.Buttons()) {
        json.BeginObject()
            .Member("index", index++)
            .Member("name", cp932::ToUtf8(button.picture.name))
            .Member("x", int{button.picture.x})
            .Member("y", int{button.picture.y})
            .Member("state", button.state)
            .Member("caption", cp932::ToUtf8(button.caption))
            .Member("shown", button.Shown())
            .EndObject();
    }
    json.EndArray();
    json.Key("gauges").BeginArray();
    index = 0;
    for (const Gauge& gauge : m_buttons.Gauges()) {
        json.BeginObject()
            .Member("index", index++)
            .Member("x", int{gauge.x})
            .Member("y", int{gauge.y})
            .Member("width", int{gauge.width})
            .Member("height", int{gauge.height})
            .Member("max", int{gauge.maximum})
            .Member("value", int{gauge.value})
            .Member("direction", int{gauge.direction})
            .Member("shown", gauge.Shown())
            .EndObject();
    }
    json.EndArray();
}

std::optional<std::string> ButtonStateReporter::ConditionValue(std::string_view key) const
{
    constexpr std::string_view kButtonPrefix = "button:";
    constexpr std::string_view kGaugePrefix = "gauge:";
    if (key.starts_with(kButtonPrefix)) {
        const int index = IndexAfter(key, kButtonPrefix);
        return m_buttons.HasButton(index) ? std::to_string(m_buttons.Buttons()[static_cast<size_t>(index)].state)
                                          : std::string();
    }
    if (key.starts_with(kGaugePrefix)) {
        const int index = IndexAfter(key, kGaugePrefix);
        return m_buttons.HasGauge(index) ? std::to_string(m_buttons.Gauges()[static_cast<size_t>(index)].value)
                                         : std::string();
    }
    // No value marks a key of neither table, unlike the empty string for a known prefix with an
    // unusable index.
    return std::nullopt;
}

} // namespace zav::scene
