/*
 * Turns the interpreter's position and variables into JSON for state dumps and listings, and into
 * plain text for conditions. WriteValue and ValueText are the two renderings of a symbol, and the
 * public methods choose between them. Interpreter text is CP932, so it is converted to UTF-8 on
 * the way out, and variable names asked for are converted back before the lookup.
 */
#include "engine/ScriptStateReporter.h"

#include "base/Cp932.h"

#include <cstdio>

namespace zav {

namespace {

std::string KindText(script::SymbolKind kind)
{
    // The enumerator's own value is used as the character, so renumbering the kinds changes the
    // output.
    return std::string(1, static_cast<char>(kind));
}

void WriteValue(JsonWriter& json, const script::SymbolEntry& entry)
{
    switch (entry.Kind()) {
    case script::SymbolKind::Integer: json.Int(entry.Int()); break;
    case script::SymbolKind::Real: json.Number(entry.Real()); break;
    case script::SymbolKind::String: json.String(cp932::ToUtf8(entry.Text())); break;
    default: json.Null(); break;
    }
}

// Kinds without a value here give an empty text, where WriteValue writes null.
std::string ValueText(const script::SymbolEntry& entry)
{
    switch (entry.Kind()) {
    case script::SymbolKind::Integer: return std::to_string(entry.Int());
    case script::SymbolKind::Real: {
        char buffer[32];
        // %g keeps six significant digits: 0.5 stays "0.5", but 1234567 becomes "1.23457e+06",
        // which a condition has to match.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(entry.Real()));
        return buffer;
    }
    case script::SymbolKind::String: return cp932::ToUtf8(entry.Text());
    default: return {};
    }
}

// {"name": …, "kind": …, "value": …}
void WriteVariable(JsonWriter& json, const script::SymbolEntry& entry)
{
    json.BeginObject().Member("name", cp932::ToUtf8(entry.Name())).Member("kind", KindText(entry.Kind()));
    json.Key("value");
    WriteValue(json, entry);
    json.EndObject();
}

void WriteList(JsonWriter& json, std::string_view key, const script::SymbolList& list)
{
    json.BeginObject().Key(key).BeginArray();
    for (const auto& entry : list)
        WriteVariable(json, entry);
    json.EndArray().EndObject();
}

} // namespace

void ScriptStateReporter::WriteState(JsonWriter& json) const
{
    json.Member("file", cp932::ToUtf8(m_interpreter.FileName()));
    json.Member("label", cp932::ToUtf8(m_interpreter.Label()));
    json.Member("block_label", cp932::ToUtf8(m_interpreter.BlockLabel()));
    json.Member("line", static_cast<int64_t>(m_interpreter.Line()));
    // The first entry of the variable list is reported as the register; with an empty list the
    // "reg" member is left out.
    if (const script::SymbolEntry* reg = m_interpreter.Variables().First()) {
        json.Key("reg").BeginObject().Member("kind", KindText(reg->Kind())).Key("value");
        WriteValue(json, *reg);
        json.EndObject();
    }
}

std::optional<std::string> ScriptStateReporter::ConditionValue(std::string_view key) const
{
    if (key == "file")
        return cp932::ToUtf8(m_interpreter.FileName());
    if (key == "label")
        return cp932::ToUtf8(m_interpreter.Label());
    if (key == "line")
        return std::to_string(m_interpreter.Line());
    if (key.rfind("var:", 0) == 0) {
        // Drops the four characters of "var:", so "var:flag" looks up "flag".
        const std::string name = cp932::FromUtf8(key.substr(4));
        if (const script::SymbolEntry* entry = m_interpreter.Variables().Find(name))
            return ValueText(*entry);
        // An unknown variable reads as empty text, the same as an empty string variable; nullopt
        // is kept for unknown keys.
        return std::string();
    }
    return std::nullopt;
}

bool ScriptStateReporter::WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const
{
    if (name == "vars") {
        WriteList(json, "vars", m_interpreter.Variables());
        return true;
    }
    if (name == "globals") {
        WriteList(json, "globals", m_globals.Variables());
        return true;
    }
    if (name == "var") {
        json.BeginObject().Key("var");
        // A variable that is not found still yields an object with the same three members, its
        // kind and value null, so readers need no special case.
        if (const script::SymbolEntry* entry = m_interpreter.Variables().Find(cp932::FromUtf8(argument)))
            WriteVariable(json, *entry);
        else
            json.BeginObject().Member("name", argument).Key("kind").Null().Key("value").Null().EndObject();
        json.EndObject();
        return true;
    }
    return false;
}

} // namespace zav
