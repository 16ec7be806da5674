// The sections of a slot come back in the order their owners need: the
// variables before the script moves to the saved position, since loading
// the saved script names its macros by string variables.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "persistence/GameSlots.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zav::persistence {

namespace {

std::vector<uint8_t> ScriptBytes(std::string_view text)
{
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return {lines.begin(), lines.end()};
}

} // namespace

TEST(SlotSections, TheSavedVariablesAreBackBeforeTheSavedScriptLoads)
{
    const std::string work = test::TestWorkDir("slot-sections-order");
    test::WriteGameScript(work + "/game", "::START\n"
                                          "var $mname\n"
                                          "$mname = \"fromsave\"\n"
                                          "^gsb(SECOND.START)\n"
                                          "::END\n");
    test::WriteGameFile(work + "/game/txt/SECOND.TXT", ScriptBytes("::START\n"
                                                                   "^macro(\"$mname\")\n"
                                                                   "wait(1)\n"
                                                                   "^endm\n"
                                                                   ":IDLE\n"
                                                                   "wait(1000)\n"
                                                                   "^jp(IDLE)\n"
                                                                   "::END\n"));
    platform::Platform platform(std::make_unique<platform::HeadlessBackend>());
    EngineOptions options;
    options.gameDir = work + "/game";
    options.saveDir = work + "/saves";
    CAppBase app(platform, options);
    ASSERT_TRUE(app.Startup());
    CZavBase& engine = *app.Engine();
    script::Interpreter& interpreter = engine.Scene()->Interpreter();
    for (int i = 0; i < 200 && interpreter.FileName() != "SECOND"; ++i) {
        engine.Pump();
        engine.FrameStep();
    }
    ASSERT_EQ(interpreter.FileName(), "SECOND");
    ASSERT_NE(interpreter.Source().FindMacro("fromsave"), nullptr);
    ASSERT_TRUE(engine.Scene()->Slots().SaveSlot(0, {}, ""));

    // The game goes on with another name in the variable; the load brings
    // back the saved one before the script file is read again.
    interpreter.Variables().Find("mname")->SetText("running");
    ASSERT_TRUE(engine.Scene()->Slots().LoadSlot(0));
    EXPECT_EQ(interpreter.Variables().Find("mname")->Text(), "fromsave");
    EXPECT_EQ(interpreter.Source().FindMacro("running"), nullptr);
    EXPECT_NE(interpreter.Source().FindMacro("fromsave"), nullptr);
    app.Teardown();
}

} // namespace zav::persistence
