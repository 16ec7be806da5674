// The road of a text line from the script to the window: the interpreter
// runs the window commands and hands text lines over; the scene's part of
// the frame loop runs the script and types the text.
#include "tests/scene/SceneFixture.h"
#include "scene/windows/WindowCommands.h"

namespace zav::scene::testing {
namespace {

class TextFlow : public SceneFixture {
public:
    TextFlow()
    {
        RegisterWindowCommands(interpreter.Commands(), windows);
        settings.textSpeed = 1; // the windows' default; the tests that type set their own
    }

    void Script(std::string_view utf8Body)
    {
        settings.lineSpacing = 0;
        story.files.loose["txt\\START.TXT"] =
            Sjis(std::string("::START\nwnd(1)\nwnd(0, POS, 0, 500)\nwnd(0, SIZE, 1280, 220)\n"
                             "wnd(0, TXT, 40, 30, 24, 24, 3, 10)\n") +
                 std::string(utf8Body) + "\n::END\n");
        interpreter.Start();
    }

    // One pass of the frame loop, as the engine core runs it.
    // One pass of the frame loop: the activity above the story when one
    // runs (after the pump), else the story's frame.
    void Pass()
    {
        ++host.clock;
        if (host.activities.Depth() == 0) {
            driver.FrameStep();
            return;
        }
        host.Pump();
        host.activities.RunPass(host.clock);
    }
    // The integer variable `name`, or -1 when it does not exist.
    int Var(std::string_view name)
    {
        const script::SymbolEntry* entry = interpreter.Variables().Find(name);
        return entry ? entry->Int() : -1;
    }
    // Passes until the text waits at a prompt (or `limit` passes).
    int RunUntilPrompt(int limit = 5000)
    {
        int passes = 0;
        while (passes < limit && state.waitState != PND_PPROMPT && state.waitState != PND_FPROMPT) {
            Pass();
            ++passes;
        }
        return passes;
    }

    script::Interpreter& interpreter = story.interpreter;
};

TEST_F(TextFlow, ScriptLinesAreTypedIntoTheWindowAndEndInTheirPrompts)
{
    settings.textSpeed = 3;
    Script("[太郎]「あいうえおかきくけ。こんにちは」\n\n次のページ");
    RunUntilPrompt();
    EXPECT_EQ(state.waitState, PND_FPROMPT); // the blank line ended the page
    EXPECT_EQ(windows.Page().View(), Sjis("「あいうえおかきくけ。こんにちは」\\f"));
    EXPECT_TRUE(windows.NameLabel().empty()); // the quotation closed at depth 1
    EXPECT_EQ(Window().state, kWindowShown);
    // 【太郎】 on the first line, the text from the second: 「 and nine
    // characters fill it, 。 hangs, the rest follows on the third.
    EXPECT_EQ(Window().cursorY, 30 + 2 * 24);
    EXPECT_EQ(Window().column, 6);
    EXPECT_EQ(driver.BacklogState().Store().Count(), 1u);
}

TEST_F(TextFlow, TextSpeedFourRunsThroughTheLinesWithoutClicks)
{
    settings.textSpeed = 4;
    Script("一行目\n二行目\\p続き\n三行目\nvar %done\n%done=1");
    for (int i = 0; i < 50; ++i)
        Pass();
    EXPECT_EQ(Var("done"), 1);
    EXPECT_EQ(windows.Page().View(), Sjis("一行目\\n二行目\\p続き\\n三行目\\n"));
    EXPECT_EQ(state.waitState, PND_NONE);
}

TEST_F(TextFlow, InlineBreakLetsCommandsRunAndTheNextLineContinuesThePage)
{
    settings.textSpeed = 3;
    Script("前半\\i\nvar %between\n%between=7\n後半");
    RunUntilPrompt();
    EXPECT_EQ(Var("between"), 7);
    EXPECT_EQ(windows.Page().View(), Sjis("前半後半\\n"));
    EXPECT_EQ(Window().line, 1);
}

// cls after an inline break must not let the next line draw the cleared
// text again: the page starts anew with the next line.
TEST_F(TextFlow, ClsAfterAnInlineBreakStartsThePageAnew)
{
    settings.textSpeed = 3;
    Script("前半\\i\ncls(0)\n後半");
    RunUntilPrompt();
    EXPECT_EQ(windows.Page().View(), Sjis("後半\\n"));
    EXPECT_FALSE(windows.RedrawOnNextText());
}

TEST_F(TextFlow, WndonFadesInWhileTheScriptWaits)
{
    Script("wndon(100)\nvar %after\n%after=1");
    for (int i = 0; i < 200 && Var("after") != 1; ++i)
        Pass();
    ASSERT_EQ(windows.Windows().Count(), 1);
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_EQ(Var("after"), 1);
    EXPECT_GE(host.pumps, 3);
    EXPECT_EQ(state.waitState, PND_NONE);
}

} // namespace
} // namespace zav::scene::testing
