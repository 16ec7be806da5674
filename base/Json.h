// A small JSON writer for the runner's output and the engine's state
// reports. Strings are written as given (UTF-8) with the JSON escapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next member of the current object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // Shorthands for a member of the current object.
    JsonWriter& Member(std::string_view key, std::string_view value) { return Key(key).String(value); }
    JsonWriter& Member(std::string_view key, const char* value) { return Key(key).String(value); }
    JsonWriter& Member(std::string_view key, int64_t value) { return Key(key).Int(value); }
    JsonWriter& Member(std::string_view key, int value) { return Key(key).Int(value); }
    JsonWriter& Member(std::string_view key, bool value) { return Key(key).Bool(value); }

    const std::string& Text() const { return m_out; }

    static std::string Quote(std::string_view text);

private:
    void Separate();

    std::string m_out;
    // One entry per open container: whether it already holds a value.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
};

} // namespace zav
