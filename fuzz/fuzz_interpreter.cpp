// Fuzz target: arbitrary bytes as the script START (and, after a "\0"
// separator, as the script OTHER), run for a bounded number of steps with
// every wait released. No input may crash the interpreter, make it read
// outside its lines or run a frame without end.
#include "platform/QuietSink.h"
#include "tests/support/HeadlessTextHandOver.h"
#include "script/Interpreter.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/MemoryScriptFiles.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav;
    using namespace zav::script;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    zav::test::MemoryScriptFiles files;
    files.loose["txt\\START.TXT"] = files.loose["txt\\TITLE.TXT"] = std::string(input.substr(0, split));
    files.loose["txt\\OTHER.TXT"] = split == std::string_view::npos ? "" : std::string(input.substr(split + 1));
    platform::QuietSink sink;
    EngineState state;
    zav::test::HeadlessTextHandOver text(state);
    MemoryReadRecords readRecords;
    MemoryGlobalStore globals;
    zav::test::FakeEngine engine;
    Interpreter interpreter(InterpreterPorts{sink, files, state, text.Receivers(), readRecords, globals, engine, 1});
    interpreter.Start();
    for (int step = 0; step < 5000 && !interpreter.IsStopped(); ++step) {
        engine.now += 10;
        interpreter.General().UpdateTimedWait(engine.now);
        state.waitState = PND_NONE;
        interpreter.Step();
    }
    return 0;
}
