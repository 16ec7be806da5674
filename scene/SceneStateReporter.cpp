/*
 * Reports the driver's auto mode, hidden windows and backlog as JSON members, as text values
 * looked up by key, or as a listing of the entries. The state and the key lookup share Top, so
 * they agree on the first entry shown.
 */
#include "scene/SceneStateReporter.h"

#include "base/Cp932.h"

namespace zav::scene {

namespace {

std::string BoolText(bool on)
{
    return on ? "true" : "false";
}

} // namespace

int64_t SceneStateReporter::Top() const
{
    // Index 0 is a valid page start, so a closed backlog is told apart by -1.
    const std::optional<size_t> page = m_driver.BacklogState().Page();
    return page ? static_cast<int64_t>(*page) : -1;
}

void SceneStateReporter::WriteState(JsonWriter& json) const
{
    const BacklogView& backlog = m_driver.BacklogState();
    json.Member("auto", m_driver.AutoModeOn());
    json.Key("backlog")
        .BeginObject()
        .Member("entries", static_cast<int64_t>(backlog.Store().Count()))
        .Member("shown", backlog.Page().has_value())
        .Member("top", Top())
        .EndObject();
    json.Member("hidden_windows", m_driver.WindowsHidden());
}

std::optional<std::string> SceneStateReporter::ConditionValue(std::string_view key) const
{
    const BacklogView& backlog = m_driver.BacklogState();
    if (key == "auto")
        return BoolText(m_driver.AutoModeOn());
    if (key == "hidden_windows")
        return BoolText(m_driver.WindowsHidden());
    if (key == "backlog_entries")
        return std::to_string(backlog.Store().Count());
    if (key == "backlog_shown")
        return BoolText(backlog.Page().has_value());
    if (key == "backlog_top")
        return std::to_string(Top());
    if (key == "backlog_last") {
        // With entries 0 to 5 and a page break ending entry 3, a page starting at 2 gives 3; one
        // starting at 4 has no break yet and gives 5.
        const std::optional<size_t> page = backlog.Page();
        return page ? std::to_string(backlog.Store().PageLast(*page)) : "-1";
    }
    return std::nullopt;
}

bool SceneStateReporter::WriteListing(std::string_view name, std::string_view, JsonWriter& json) const
{
    // Refused before anything is written, so `json` stays untouched for other names.
    if (name != "backlog")
        return false;
    json.BeginObject().Key("backlog").BeginArray();
    for (const BacklogEntry& entry : m_driver.BacklogState().Store().Entries()) {
        // The name is the serial, not the index: Backlog::Clear keeps its counter running, so the
        // first entry can be 41 while backlog_top is 0.
        json.BeginObject()
            .Member("name", std::to_string(entry.serial))
            .Member("text", cp932::ToUtf8(entry.text))
            .Member("voice", cp932::ToUtf8(entry.voice))
            .EndObject();
    }
    json.EndArray().EndObject();
    return true;
}

} // namespace zav::scene
