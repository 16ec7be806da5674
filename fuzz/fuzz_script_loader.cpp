// Loads arbitrary bytes as a script text file, as the same bytes behind the
// UTF-8 mark (read as UTF-8 and converted) and as a compressed script, in
// both reading modes, then enters every section: nothing may crash, hang
// or read outside the text.
#include "platform/QuietSink.h"
#include "script/ScriptSource.h"
#include "tests/script/ScriptSourceFakes.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zav::platform::QuietSink sink;
    zav::test::MemoryScriptFiles files;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    files.loose["txt\\T.TXT"] = files.loose["SCR\\C.scr"] = bytes;
    files.loose["txt\\U.TXT"] = std::string(zav::cp932::kUtf8Mark) + bytes;
    zav::test::FakeHost host;
    host.commands = {"wait"};
    host.strings["v"] = "named";
    zav::script::ScriptSource source(sink, files, host, 1 << 16);
    for (int32_t mode : {0, 2}) {
        host.playMode = mode;
        for (const char* name : {"T", "U", "C"}) {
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
