// Stand-ins for the loader's surroundings in the script-source tests: a
// message sink that records, script files held in memory (shared with the
// interpreter benchmark and fuzz target) and a host with a few command
// names and string variables.
#pragma once

#include "platform/Cp932.h"
#include "platform/Platform.h"
#include "script/ScriptSource.h"
#include "tests/support/MemoryScriptFiles.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zav::test {

// CP932 bytes of a UTF-8 literal.
inline std::string Sjis(std::string_view utf8) { return cp932::FromUtf8(utf8); }

struct RecordedMessage {
    std::string caption;
    std::string text;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const RecordedMessage& m)
{
    return os << "[" << m.caption << "] " << m.text;
}

class RecordingSink final : public platform::IMessageSink {
public:
    platform::MsgBoxAnswer Show(std::string_view caption, std::string_view text, platform::MsgBoxButtons,
                                platform::MsgBoxIcon) override
    {
        messages.push_back({std::string(caption), std::string(text)});
        return platform::MsgBoxAnswer::Ok;
    }
    std::vector<RecordedMessage> messages;
};

class FakeHost final : public script::IScriptHost {
public:
    bool IsCommandName(std::string_view name) const override { return commands.count(std::string(name)) > 0; }
    std::optional<std::string> StringVariable(std::string_view name) const override
    {
        const auto it = strings.find(std::string(name));
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
    int32_t PlayMode() const override { return playMode; }

    std::set<std::string> commands = {"wait", "print", "dummy"};
    std::map<std::string, std::string> strings;
    int32_t playMode = 0;
};

} // namespace zav::test
