// The engine core's part of the runner's state: the clock, the wait state,
// the text mode, the play mode and the running screen.
#pragma once

#include "base/StateReport.h"

namespace zav {

class CZavBase;

class CoreStateReporter : public IStateReporter {
public:
    explicit CoreStateReporter(const CZavBase& engine) : m_engine(engine) {}
    void WriteState(JsonWriter& json) const override;
    std::optional<std::string> ConditionValue(std::string_view key) const override;
    std::optional<FrameView> Layer(std::string_view name) const override;

private:
    const CZavBase& m_engine;
};

} // namespace zav
