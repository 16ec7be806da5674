/*
 * Turns the interpreter's position, result register and variables into JSON for reports and into
 * plain text for conditions. Script strings are held in CP932 while both outputs are UTF-8, so
 * text is converted on its way out and variable names are converted back before a lookup.
 * WriteVariable and WriteList call each other, which lets containers nest to whatever depth the
 * script built.
 */
#include "script/ScriptStateReporter.h"

#include "platform/Cp932.h"

#include <cstdio>

namespace zav::script {

namespace {

// "%g" keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", where
// std::to_string would give "0.500000", and 1234567 gives "1.23457e+06".
std::string RealText(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

void WriteList(JsonWriter& json, const SymbolList& list)
{
    json.BeginArray();
    for (const SymbolEntry& entry : list)
        WriteVariable(json, entry);
    json.EndArray();
}

} // namespace

void WriteVariable(JsonWriter& json, const SymbolEntry& entry)
{
    json.BeginObject();
    json.Member("name", cp932::ToUtf8(entry.Name()));
    // The enum's value is the character itself, so an integer is written as "%".
    json.Member("kind", std::string(1, static_cast<char>(entry.Kind())));
    json.Key("value");
    switch (entry.Kind()) {
    case SymbolKind::Integer: json.Int(entry.Int()); break;
    case SymbolKind::Real: json.Number(entry.Real()); break;
    // The dereference relies on MakeContainer setting the kind and the nested list together.
    case SymbolKind::Container: WriteList(json, *entry.Children()); break;
    default: json.String(cp932::ToUtf8(entry.Text())); break;
    }
    json.EndObject();
}

std::string VariableText(const SymbolEntry& entry)
{
    switch (entry.Kind()) {
    case SymbolKind::Integer: return std::to_string(entry.Int());
    case SymbolKind::Real: return RealText(entry.Real());
    // A container compares as its number of direct elements; a nested container counts as one.
    case SymbolKind::Container: return std::to_string(entry.Children()->Size());
    default: return cp932::ToUtf8(entry.Text());
    }
}

// Writes members only, so the caller must already have an object open.
void ScriptStateReporter::WriteState(JsonWriter& json) const
{
    json.Member("file", cp932::ToUtf8(m_interpreter.FileName()));
    json.Member("label", cp932::ToUtf8(m_interpreter.Label()));
    json.Member("block_label", cp932::ToUtf8(m_interpreter.BlockLabel()));
    json.Member("line", m_interpreter.Line());
    json.Key("reg");
    // The register is the first entry of the variable list. With an empty list it is reported as
    // kind "$" with an empty string.
    const SymbolEntry* reg = m_interpreter.Variables().First();
    json.BeginObject();
    json.Member("kind", std::string(1, static_cast<char>(reg ? reg->Kind() : SymbolKind::String)));
    json.Key("value");
    if (reg && reg->Kind() == SymbolKind::Integer)
        json.Int(reg->Int());
    else if (reg && reg->Kind() == SymbolKind::Real)
        json.Number(reg->Real());
    else
        json.String(reg ? cp932::ToUtf8(reg->Text()) : std::string());
    json.EndObject();
}

// nullopt means the key is not one handled here, which differs from the empty string a missing
// variable gives.
std::optional<std::string> ScriptStateReporter::ConditionValue(std::string_view key) const
{
    if (key == "file")
        return cp932::ToUtf8(m_interpreter.FileName());
    if (key == "label")
        return cp932::ToUtf8(m_interpreter.Label());
    if (key == "block_label")
        return cp932::ToUtf8(m_interpreter.BlockLabel());
    if (key == "line")
        return std::to_string(m_interpreter.Line());
    if (key == "stopped")
        return m_interpreter.IsStopped() ? "true" : "false";
    if (key.starts_with("var:")) {
        // "var:score" looks up "score". Find compares bytes, so the name must be in CP932 first.
        const SymbolEntry* entry = m_interpreter.Variables().Find(cp932::FromUtf8(key.substr(4)));
        return entry ? VariableText(*entry) : std::string();
    }
    return std::nullopt;
}

bool ScriptStateReporter::WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const
{
    if (name == "vars" || name == "globals") {
        json.BeginObject().Key(name);
        WriteList(json, name == "vars" ? m_interpreter.Variables() : m_globals.Variables());
        json.EndObject();
        return true;
    }
    if (name == "var") {
        json.BeginObject().Key("var");
        if (const SymbolEntry* entry = m_interpreter.Variables().Find(cp932::FromUtf8(argument))) {
            WriteVariable(json, *entry);
        } else {
            // The name is echoed as it came in, without conversion, because the argument is
            // already UTF-8.
            json.BeginObject().Member("name", argument).Key("kind").Null().Key("value").Null().EndObject();
        }
        json.EndObject();
        return true;
    }
    // Nothing has been written to json at this point.
    return false;
}

} // namespace zav::script
