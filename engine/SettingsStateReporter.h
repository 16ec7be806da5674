// The runner's view of the live settings: `settings` in the state object,
// every field of the system data by its name.
#pragma once

#include "base/StateReport.h"
#include "persistence/SystemSettings.h"

namespace zav {

class SettingsStateReporter final : public IStateReporter {
public:
    explicit SettingsStateReporter(const persistence::SystemSettings& settings) : m_settings(settings) {}
    void WriteState(JsonWriter& json) const override;

private:
    const persistence::SystemSettings& m_settings;
};

} // namespace zav
