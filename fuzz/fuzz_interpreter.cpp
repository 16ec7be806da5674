// Fuzz target: arbitrary bytes as the script START (and, after a "\0"
// separator, as the script OTHER), run for a bounded number of steps with
// every wait released. No input may crash the interpreter, make it read
// outside its lines or run a frame without end.
#include "platform/QuietSink.h"
#include "script/HeadlessTextHandOver.h"
#include "script/Interpreter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace zav;
using namespace zav::script;

class TwoScripts : public IScriptFiles {
public:
    TwoScripts(std::string_view start, std::string_view other) : m_start(start), m_other(other) {}
    std::optional<std::vector<uint8_t>> ReadLoose(std::string_view relative) override
    {
        if (relative == "txt\\START.TXT" || relative == "txt\\TITLE.TXT")
            return std::vector<uint8_t>(m_start.begin(), m_start.end());
        if (relative == "txt\\OTHER.TXT")
            return std::vector<uint8_t>(m_other.begin(), m_other.end());
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> ReadScriptEntry(std::string_view) override { return std::nullopt; }

private:
    std::string_view m_start;
    std::string_view m_other;
};

class IdleEngine : public IEngineServices {
public:
    uint64_t NowMs() override { return now; }
    void SetCaption(std::string_view) override {}
    void RequestClose() override {}
    void SetSavingEnabled(bool) override {}
    void SetLoadingEnabled(bool) override {}
    void OpenScreen(ScreenRequest, int) override {}
    void OpenDocument(std::string_view) override {}
    void RecreateFont(const FontSettings&) override {}
    void StopSoundAndMovie() override {}
    void ReturnedToTitle() override {}
    uint64_t now = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    TwoScripts files(input.substr(0, split), split == std::string_view::npos ? "" : input.substr(split + 1));
    platform::QuietSink sink;
    EngineState state;
    HeadlessTextHandOver text(state);
    MemoryReadRecords readRecords;
    MemoryGlobalStore globals;
    IdleEngine engine;
    Interpreter interpreter(InterpreterPorts{sink, files, state, text, readRecords, globals, engine, 1});
    interpreter.Start();
    for (int step = 0; step < 5000 && !interpreter.IsStopped(); ++step) {
        engine.now += 10;
        interpreter.General().UpdateTimedWait(engine.now);
        state.waitState = PND_NONE;
        interpreter.Step();
    }
    return 0;
}
