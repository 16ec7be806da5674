// Integer assignments as the interpreter executes them: straight from the
// line text, with variables looked up by name on every evaluation.
#include "platform/QuietSink.h"
#include "script/Expression.h"
#include "script/NamedConstants.h"
#include "script/Variables.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A five-term integer assignment over variables of a list holding `extra`
// further variables besides the built-ins.
void IntegerAssignment(benchmark::State& state)
{
    using namespace zav::script;
    zav::platform::QuietSink sink;
    ScriptMessages messages(sink);
    SymbolList variables;
    SymbolList constants;
    MemoryGlobalStore globals;
    RegisterBuiltInVariables(variables);
    RegisterNamedConstants(constants);
    for (int64_t i = 0; i < state.range(0); ++i)
        variables.AddInt("filler" + std::to_string(i), static_cast<int32_t>(i));
    for (const char* name : {"total", "count", "score", "bonus", "flag"})
        variables.AddInt(name, 7);
    ScriptContext ctx(variables, constants, globals, messages);

    const std::string line = "%total=%count*3+%score-%bonus/2+(%flag&15)";
    for (auto _ : state) {
        ExecuteIntegerAssignment(line, ctx);
        benchmark::DoNotOptimize(variables.Find("total"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IntegerAssignment)->Arg(0)->Arg(200);

void Condition(benchmark::State& state)
{
    using namespace zav::script;
    zav::platform::QuietSink sink;
    ScriptMessages messages(sink);
    SymbolList variables;
    SymbolList constants;
    MemoryGlobalStore globals;
    RegisterBuiltInVariables(variables);
    variables.AddInt("count", 3);
    variables.AddReal("limit", 9.5f);
    ScriptContext ctx(variables, constants, globals, messages);
    for (auto _ : state) {
        LineCursor cursor("%count<!limit)");
        benchmark::DoNotOptimize(EvaluateCondition(cursor, ctx));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Condition);

} // namespace
