// The selection menu's part of the runner's state: "choices", null while no
// menu is open.
#pragma once

#include "base/StateReport.h"
#include "scene/selection/SelectionMenu.h"

namespace zav::scene {

class SelectionStateReporter : public IStateReporter {
public:
    explicit SelectionStateReporter(const SelectionMenu& menu) : m_menu(menu) {}
    // "choices": {"count", "highlight", "texts": [UTF-8, ...]} or null.
    void WriteState(JsonWriter& json) const override;
    // "choices" (the number of choices, 0 without a menu), "highlight" (the
    // highlighted choice, -1 for none) and "choice:N" (the text of choice N,
    // empty when there is none).
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const SelectionMenu& m_menu;
};

} // namespace zav::scene
