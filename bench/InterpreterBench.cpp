// The interpreter's step rate on a loop of assignments and conditions, the
// cost of a ^go across a 100,000-line script, and a script of unclosed
// blocks run through.
#include "platform/QuietSink.h"
#include "tests/support/HeadlessTextHandOver.h"
#include "script/Interpreter.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/MemoryScriptFiles.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using namespace zav;
using namespace zav::script;

struct Harness {
    explicit Harness(std::string script)
    {
        files.loose["txt\\START.TXT"] = std::move(script);
        interpreter.Start();
    }
    platform::QuietSink sink;
    test::MemoryScriptFiles files;
    EngineState state;
    zav::test::HeadlessTextHandOver text{state};
    MemoryReadRecords readRecords;
    MemoryGlobalStore globals;
    test::FakeEngine engine;
    Interpreter interpreter{InterpreterPorts{sink, files, state, text.Receivers(), readRecords, globals, engine, 1}};
};

void LoopOfAssignmentsAndConditions(benchmark::State& state)
{
    Harness h("::START\r\nvar %i,%a,%b\r\n^wh(%i<2000000000)\r\n%i+=1\r\n%a=%i*3+7\r\n%b=%a%5\r\n"
              "^if(%b==2)\r\n%a+=1\r\n^endi\r\n^endw\r\n::END\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(h.interpreter.Step());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lines stepped");
}
BENCHMARK(LoopOfAssignmentsAndConditions);

// A 100,000-line script with a global label at its end: each iteration
// jumps there and back (two ^go). `range(0)` 1 keeps the 100,000 lines, with
// their 100 local labels, in the first section, so the jump back enters
// that section; 0 puts them in a section of their own. Goal: under 1 us a
// jump either way.
void GoAcrossALongScript(benchmark::State& state)
{
    std::string script = state.range(0) ? "::START\r\n^go(.FAR)\r\n" : "::START\r\n^go(.FAR)\r\n::BIG\r\n";
    for (int i = 0; i < 100'000; ++i)
        script += i % 1000 == 0 ? ":L" + std::to_string(i) + "\r\n" : "%x=1\r\n";
    script += "::FAR\r\n^go(.START)\r\n::END\r\n";
    Harness h(script);
    for (auto _ : state) {
        h.interpreter.Step(); // ^go(.FAR)
        h.interpreter.Step(); // ^go(.START)
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetLabel("^go");
}
BENCHMARK(GoAcrossALongScript)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A script of `range(0)` false ^if lines that never close, run from its
// start past its last line: each ^if looks for its end and reports it.
void UnclosedIfs(benchmark::State& state)
{
    std::string script = "::START\r\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        script += "^if(0==1)\r\n";
    script += "::END\r\n";
    for (auto _ : state) {
        Harness h(script);
        while (h.interpreter.Step() != StepResult::Stopped) {
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("unclosed ^if lines");
}
BENCHMARK(UnclosedIfs)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
