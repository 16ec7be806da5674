// The scene driver's part of the runner's state: auto mode, the backlog
// and the windows hidden by the player; and `print backlog`, the entries'
// texts in UTF-8.
#pragma once

#include "base/StateReport.h"
#include "scene/SceneDriver.h"

namespace zav::scene {

class SceneStateReporter : public IStateReporter {
public:
    explicit SceneStateReporter(const SceneDriver& driver) : m_driver(driver) {}
    // "auto": bool, "backlog": {"entries", "shown", "top"}, "hidden_windows": bool.
    void WriteState(JsonWriter& json) const override;
    // "auto", "hidden_windows" ("true"/"false"), "backlog_entries",
    // "backlog_shown", "backlog_top" and "backlog_last" (the first and the
    // last entry shown, -1 closed).
    std::optional<std::string> ConditionValue(std::string_view key) const override;
    // "backlog": {"backlog": [{"name", "text", "voice"}, ...]}.
    bool WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const override;

private:
    int64_t Top() const;

    const SceneDriver& m_driver;
};

} // namespace zav::scene
