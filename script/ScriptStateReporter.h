// The script's part of the runner's state: where the script stands and the
// result register; the conditions on them and on variables; the listings of
// the variables and the global variables.
#pragma once

#include "engine/StateReport.h"
#include "script/Interpreter.h"

namespace zav::script {

class ScriptStateReporter : public IStateReporter {
public:
    ScriptStateReporter(const Interpreter& interpreter, IGlobalStore& globals)
        : m_interpreter(interpreter), m_globals(globals)
    {
    }
    // "file", "label", "block_label", "line", "reg": {"kind", "value"}.
    void WriteState(JsonWriter& json) const override;
    // "file", "label", "block_label", "line", "stopped" ("true"/"false") and
    // "var:NAME" (the value as text; empty when there is no such variable).
    std::optional<std::string> ConditionValue(std::string_view key) const override;
    // "vars" and "globals": every entry in list order; "var" NAME: one.
    bool WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const override;

private:
    const Interpreter& m_interpreter;
    IGlobalStore& m_globals;
};

// A variable as the runner prints it: {"name", "kind", "value"}; a
// container's value is the array of its elements.
void WriteVariable(JsonWriter& json, const SymbolEntry& entry);
// A variable's value as the text a condition compares.
std::string VariableText(const SymbolEntry& entry);

} // namespace zav::script
