// The buttons' and gauges' part of the runner's state: "buttons" and
// "gauges", one object per table entry.
#pragma once

#include "base/StateReport.h"
#include "scene/buttons/ScreenButtons.h"

namespace zav::scene {

class ButtonStateReporter : public IStateReporter {
public:
    explicit ButtonStateReporter(const ScreenButtons& buttons) : m_buttons(buttons) {}
    // "buttons": [{"index", "name", "x", "y", "state", "caption", "shown"}],
    // "gauges": [{"index", "x", "y", "width", "height", "max", "value",
    // "direction", "shown"}].
    void WriteState(JsonWriter& json) const override;
    // "button:N" (the state of button N) and "gauge:N" (the value of gauge
    // N); empty for an index outside the table.
    std::optional<std::string> ConditionValue(std::string_view key) const override;

private:
    const ScreenButtons& m_buttons;
};

} // namespace zav::scene
