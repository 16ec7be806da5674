// Loads arbitrary bytes as a script text file and as a compressed script,
// in both reading modes, then enters every section: nothing may crash, hang
// or read outside the text.
#include "platform/QuietSink.h"
#include "script/ScriptSource.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

class OneFile final : public zav::script::IScriptFiles {
public:
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override
    {
        if (relative == "txt\\T.TXT" || relative == "SCR\\C.scr")
            return bytes;
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view) override { return std::nullopt; }
    std::vector<uint8_t> bytes;
};

class Host final : public zav::script::IScriptHost {
public:
    bool IsCommandName(std::string_view name) const override { return name == "wait"; }
    std::optional<std::string> StringVariable(std::string_view name) const override
    {
        if (name == "v")
            return std::string("named");
        return std::nullopt;
    }
    int32_t PlayMode() const override { return playMode; }
    int32_t playMode = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::platform::QuietSink sink;
    OneFile files;
    files.bytes.assign(data, data + size);
    Host host;
    zav::script::ScriptSource source(sink, files, host, 1 << 16);
    for (int32_t mode : {0, 2}) {
        host.playMode = mode;
        for (const char* name : {"T", "C"}) {
            const auto result = source.Load(name, "START");
            if (!source.HasLine(result.labelLine))
                std::abort();
            for (const auto& label : source.Labels().All()) {
                source.EnterSection(label.line);
                for (const auto& local : source.LocalLabels().All())
                    if (local.line <= label.line || !source.HasLine(local.line))
                        std::abort();
            }
            for (int32_t n = 1; n <= source.LineCount(); ++n)
                if (source.Line(n).size() > zav::script::kLogicalLineMax)
                    std::abort();
        }
    }
    return 0;
}
