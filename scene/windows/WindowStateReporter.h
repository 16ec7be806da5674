// The message windows' part of the runner's state: the current window, the
// page text, the speaker name, the text speed and every window's position,
// state and cursor.
#pragma once

#include "base/StateReport.h"
#include "scene/windows/StoryWindows.h"

namespace zav::scene {

class WindowStateReporter : public IStateReporter {
public:
    explicit WindowStateReporter(const StoryWindows& windows) : m_windows(windows) {}
    // "current_window", "page_text", "name_label", "text_speed",
    // "windows": [{"index", "state", "x", "y", "width", "height",
    // "cursor_x", "cursor_y", "line", "column"}, ...].
    void WriteState(JsonWriter& json) const override;
    // "page" (the page text), "name_label", "text_speed", "current_window",
    // and "window:N:FIELD" (state, x, y, cursor_x, cursor_y, line or column
    // of window N; empty when there is no such window or field).
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const StoryWindows& m_windows;
};

} // namespace zav::scene
