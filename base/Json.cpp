/*
 * Builds JSON text by appending straight to one string, with no tree in memory. Values, keys and
 * opening brackets first go through Separate, which settles the comma from a stack holding one
 * flag per open container. The caller must pair the Begin and End calls and put a Key before each
 * object member, since nothing here checks the order.
 */
#include "base/Json.h"

#include <cmath>
#include <cstdio>

namespace zav {

// For {"a":1,"b":2} the first key finds false and sets it, the 1 only clears m_afterKey, and the
// second key finds true and writes the comma.
void JsonWriter::Separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back())
            m_out.push_back(',');
        m_hasValue.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    Separate();
    m_out.push_back('{');
    // Pushed after Separate, so the comma before the bracket is decided by the parent's flag.
    m_hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    m_out.push_back('}');
    // Needs a matching Begin, as popping an empty vector is undefined.
    m_hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Separate();
    m_out.push_back('[');
    m_hasValue.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    m_out.push_back(']');
    m_hasValue.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    Separate();
    m_out += Quote(key);
    m_out.push_back(':');
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value)
{
    Separate();
    m_out += Quote(value);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value)
{
    Separate();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value)
{
    Separate();
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        m_out += "null";
        return *this;
    }
    // 17 significant digits bring any double back exactly; the longest text, such as
    // -1.7976931348623157e+308, takes 24 characters and the terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    m_out += buffer;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    Separate();
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    Separate();
    m_out += "null";
    return *this;
}

std::string JsonWriter::Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and would be escaped here.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buffer;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

} // namespace zav
