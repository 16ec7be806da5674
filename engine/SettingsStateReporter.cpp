/*
 * Writes the live settings as one "settings" object in the state JSON. The scalar fields come from
 * two getter tables, written on either side of the font name; two arrays of per-class values close
 * the object.
 */
#include "engine/SettingsStateReporter.h"

#include "base/Cp932.h"

namespace zav {

namespace {

// Each getter reads its field from the settings passed in, and the value is widened to int64_t.
void WriteFields(JsonWriter& json, std::span<const persistence::SettingsField> fields,
                 const persistence::SystemSettings& settings)
{
    for (const persistence::SettingsField& field : fields)
        json.Member(field.name, static_cast<int64_t>(field.get(settings)));
}

void WriteTable(JsonWriter& json, std::string_view name, std::span<const int32_t> values)
{
    json.Key(name).BeginArray();
    for (const int32_t v : values)
        json.Int(v);
    json.EndArray();
}

} // namespace

void SettingsStateReporter::WriteState(JsonWriter& json) const
{
    json.Key("settings").BeginObject();
    WriteFields(json, persistence::FieldsBeforeFont(), m_settings);
    // The face name is held as CP932, hence the conversion.
    json.Member("FontFace", cp932::ToUtf8(m_settings.text.fontFace));
    WriteFields(json, persistence::FieldsAfterFont(), m_settings);
    WriteTable(json, "VoiceClassAttenuation", m_settings.voiceClassAttenuation);
    WriteTable(json, "VoiceClassEnabled", m_settings.voiceClassEnabled);
    json.EndObject();
}

} // namespace zav
