// What the engine tells about itself to tools: each subsystem adds its
// fields to the runner's state object and answers the runner's conditions
// about it. Reporters are consulted in registration order, so the fields keep
// a stable order in the output.
#pragma once

#include "base/FrameView.h"
#include "base/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

class IStateReporter {
public:
    virtual ~IStateReporter() = default;
    // Adds this subsystem's members to the open state object.
    virtual void WriteState(JsonWriter& json) const = 0;
    // The value of a condition key ("wait", "file", "var:NAME", ...) as text,
    // or nullopt when the key is not this subsystem's.
    virtual std::optional<std::string> ConditionValue(std::string_view key) const
    {
        (void)key;
        return std::nullopt;
    }
    // Extra listings for `print` (vars, globals, backlog): writes the whole
    // object and returns true when the name is this subsystem's.
    virtual bool WriteListing(std::string_view name, std::string_view argument, JsonWriter& json) const
    {
        (void)name;
        (void)argument;
        (void)json;
        return false;
    }
    // The pixels of a named layer ("SceneLayer", ...), when this subsystem
    // owns it.
    virtual std::optional<FrameView> Layer(std::string_view name) const
    {
        (void)name;
        return std::nullopt;
    }
};

class StateReporters {
public:
    void Add(const IStateReporter* reporter) { m_reporters.push_back(reporter); }
    void Remove(const IStateReporter* reporter) { std::erase(m_reporters, reporter); }
    const std::vector<const IStateReporter*>& All() const { return m_reporters; }

private:
    std::vector<const IStateReporter*> m_reporters;
};

} // namespace zav
