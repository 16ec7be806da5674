// Stand-ins for the loader's surroundings in the script-source tests: a
// message sink that records, script files held in memory (shared with the
// interpreter benchmark and fuzz target) and a host with a few command
// names and string variables.
#pragma once

#include "base/Cp932.h"
#include "platform/Platform.h"
#include "script/ScriptSource.h"
#include "tests/support/MemoryScriptFiles.h"
#include "tests/support/RecordingSink.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zav::test {

// CP932 bytes of a UTF-8 literal.
inline std::string Sjis(std::string_view utf8) { return cp932::FromUtf8(utf8); }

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
