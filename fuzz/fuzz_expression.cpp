// Fuzz target: statement lines through expressions, conditions,
// assignments, argument lists and the variable and container commands. Each
// input line is run through every reader; none may crash, hang or read
// outside the line.
#include "script/ArgumentBuffers.h"
#include "script/Containers.h"
#include "script/Expression.h"
#include "script/NamedConstants.h"
#include "script/Variables.h"
#include "tests/script/ScriptTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zav::script;
    test::ScriptFixture f;
    f.variables.AddInt("a", 3);
    f.variables.AddReal("r", -1.5f);
    f.variables.AddText("s", "text");
    f.variables.AddContainer("c");
    f.variables.Find("dbg")->SetInt(1);
    ScriptContext& ctx = f.ctx;
    ArgumentBuffers args;

    using Command = void (*)(ScriptContext&, LineCursor&, ArgumentBuffers&);
    constexpr Command kCommands[] = {CmdDef,   CmdVar,   CmdGlobal, CmdDebug, CmdArray, CmdQue,
                                     CmdStack, CmdPool,  CmdEnque,  CmdDeque, CmdPush,  CmdPop};

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;

        ExecuteIntegerAssignment(line, ctx);
        ExecuteStringAssignment(line, ctx);
        LineCursor condition(line);
        EvaluateCondition(condition, ctx);
        LineCursor expression(line);
        EvaluateExpression(expression, ctx);
        LineCursor list(line);
        ParseArgumentList(list, ctx, args);
        // The first byte picks a command; it reads the rest of the line.
        if (!line.empty()) {
            LineCursor rest(line.substr(1));
            kCommands[static_cast<uint8_t>(line[0]) % std::size(kCommands)](ctx, rest, args);
        }
    }
    return 0;
}
