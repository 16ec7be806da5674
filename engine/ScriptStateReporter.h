// The script's part of the runner's state: where the script stands, `reg`,
// the variables and the global variables.
#pragma once

#include "base/StateReport.h"
#include "script/GlobalStore.h"
#include "script/Interpreter.h"

namespace zav {

class ScriptStateReporter : public IStateReporter {
public:
    ScriptStateReporter(const script::Interpreter& interpreter, script::IGlobalStore& globals)
        : m_interpreter(interpreter), m_globals(globals)
    {
    }
    void WriteState(JsonWriter& json) const override;
    // "file", "label", "line", "var:NAME" (the value as text, strings UTF-8).
    std::optional<std::string> ConditionValue(std::string_view key) const override;
    // "vars", "globals" and "var NAME".
    bool WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const override;

private:
    const script::Interpreter& m_interpreter;
    script::IGlobalStore& m_globals;
};

} // namespace zav
