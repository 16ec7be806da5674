/*
 * Runs general commands as small scripts through a real interpreter and checks what they leave in
 * reg, in the engine state and in the fake engine that records requests. Run wraps the given lines
 * in a START script with a closing text line, repositions the interpreter there and plays one
 * frame. Variables, the random generator, the font settings and the recorded calls live as long as
 * the fixture, so later Run calls in a test build on earlier ones.
 */
#include "tests/script/InterpreterFixture.h"

#include "script/GeneralCommands.h"

namespace zav::script::test {
namespace {

using zav::test::Sjis;

// Adds a way to run bare statement lines and to read their result. Commands that return a value
// put it in the first variable, which Reg reads back.
class GeneralCommandsTest : public InterpreterFixture {
protected:
    // Runs the statement lines (UTF-8) as a script, up to the text line
    // that closes it (or up to the first wait).
    void Run(std::string_view lines)
    {
        // The closing text line of an earlier Run leaves this prompt, which would hold the next
        // script. Other waits are kept, so a test that causes one has to clear it itself.
        if (state.waitState == PND_PPROMPT)
            state.waitState = PND_NONE;
        // The added text line ends the frame in a wait. Without it the script would run past ::END
        // and report that as a fault.
        AddScript("START", std::string("::START\n") + std::string(lines) + "\n終\n::END\n");
        interpreter.Reposition("START", "START", "", 1);
        Frame();
    }
    Value Reg() const { return interpreter.Variables().First()->Get(); }
};

struct RegCase {
    const char* name;
    const char* line;
    Value expected;
};

TEST_F(GeneralCommandsTest, ResultsInReg)
{
    // max and min give the zero-based position of the winner, not its value, and the first one
    // wins a tie: max(3,7,7) is 1. With !half at 0.5, max(0,!half,0) is 1 as well; cutting the
    // real to an integer would make three equal zeros and give 0. Without arguments there is no
    // position, hence -1. A real is written with six decimals.
    const RegCase cases[] = {
        {"max: the first of equal largest", "max(3,7,7)", Value::Int(1)},
        {"min: the first of equal smallest", "min(5,2,2)", Value::Int(1)},
        {"max compares reals with integers", "max(0,!half,0)", Value::Int(1)},
        {"max of nothing", "max()", Value::Int(-1)},
        {"num of full-width minus twelve", "num(\"－１２\")", Value::Int(-12)},
        {"num of hexadecimal", "num(\"0x10\")", Value::Int(16)},
        {"num of full-width hexadecimal", "num(\"０ｘ１Ｆ\")", Value::Int(31)},
        {"num without a string", "num(5)", Value::Int(0)},
        {"str of 305", "str(305)", Value::Text(Sjis("３０５"))},
        {"str of a negative number", "str(-42)", Value::Text(Sjis("－４２"))},
        {"str without an argument", "str()", Value::Text(Sjis("０"))},
        {"str of a real", "str(!half)", Value::Text(Sjis("０．５０００００"))},
    };
    // Added once before the loop, because variables survive the repositioning that Run does.
    interpreter.Variables().AddReal("half", 0.5f);
    for (const RegCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.line);
        EXPECT_EQ(Reg(), c.expected);
    }
    EXPECT_EQ(TakeMessages().size(), 0u);
}

TEST_F(GeneralCommandsTest, RandUsesOneSeededGeneratorAndRefusesBadRanges)
{
    std::vector<int32_t> first;
    for (int i = 0; i < 20; ++i) {
        Run("rand(6)");
        ASSERT_EQ(Reg().kind, SymbolKind::Integer);
        EXPECT_GE(Reg().integer, 0);
        EXPECT_LT(Reg().integer, 6);
        first.push_back(Reg().integer);
    }
    // The same seed gives the same sequence; values are not all equal.
    interpreter.General().Random().Seed(1);
    for (int i = 0; i < 20; ++i) {
        Run("rand(6)");
        EXPECT_EQ(Reg().integer, first[static_cast<size_t>(i)]);
    }
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 20);
    // Seed 1 gives the classic C library sequence: the state becomes
    // state * 214013 + 2531011 and the value is its bits 16-30
    // (1 * 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41).
    interpreter.General().Random().Seed(1);
    std::vector<int32_t> classic;
    for (int i = 0; i < 5; ++i) {
        // The value has 15 bits, 0 to 32767, so a range of 32768 lets it through unchanged and the
        // generator's raw sequence can be compared.
        Run("rand(32768)");
        classic.push_back(Reg().integer);
    }
    EXPECT_EQ(classic, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));

    for (const char* line : {"rand(0)", "rand(-3)", "rand(\"x\")"}) {
        SCOPED_TRACE(line);
        // Setting reg to 9 first shows that the refused command itself writes the 0, and that it
        // is not left from an earlier run.
        Run(std::string("%reg=9\n") + line);
        EXPECT_EQ(Reg(), Value::Int(0));
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{"randコマンドの引数が不正です。"});
    }
}

TEST_F(GeneralCommandsTest, TitleAndMemoMakeTheCaption)
{
    Run("title(\"Game\")\nmemo(\"Chapter\")\nmemo(\"CHAPTER\")\nmemo(\"\")");
    // Four commands make three captions: "CHAPTER" differs from the current memo by case alone and
    // causes no update. The empty memo takes the separator away too.
    EXPECT_EQ(engine.captions, (std::vector<std::string>{"Game", "Game " + Sjis("－") + " Chapter", "Game"}));
    EXPECT_EQ(interpreter.General().Title(), "Game");
}

TEST_F(GeneralCommandsTest, SwitchesAndModes)
{
    Run("mode(1)\nsavedisable\nloaddisable");
    EXPECT_EQ(state.playMode, 1);
    EXPECT_TRUE(engine.savingEnabled); // only in play mode 0
    Run("mode(0)\nsavedisable\nloaddisable");
    EXPECT_FALSE(engine.savingEnabled);
    EXPECT_FALSE(engine.loadingEnabled);

    Run("skipdisable");
    EXPECT_EQ(state.textMode, TextMode::NoSkip);
    Run("pause");
    EXPECT_EQ(state.waitState, PND_PAUSE);
    for (const TextMode mode : {TextMode::WholePage, TextMode::SkipRead, TextMode::SkipAll}) {
        // Run clears a text prompt only, so the PND_PAUSE set above would otherwise still hold the
        // script.
        state.waitState = PND_NONE;
        state.textMode = mode;
        Run("pause");
        // In these three modes neither pause nor the closing text line leaves a wait behind.
        EXPECT_EQ(state.waitState, PND_NONE);
    }
    Run("skipenable\nreadal(0)");
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_FALSE(interpreter.General().ReadTextFlag());
}

TEST_F(GeneralCommandsTest, FloatFontExitAndBacklog)
{
    // The variant 7 reaches the engine as 2, and a number given without a variant is passed with
    // 0.
    Run("float(3)\nfloat(10,1)\nfloat(10,7)\nfloat(12,\"https://example.org\")\nfloat(11)\nexit");
    // Every number but the document's goes to the engine's table of screens
    // (which has none for 11); only the status screen keeps a variant.
    EXPECT_EQ(engine.screens, (std::vector<std::pair<int, int>>{{3, 0}, {10, 1}, {10, 2}, {11, 0}}));
    EXPECT_EQ(engine.documents, std::vector<std::string>{"https://example.org"});
    EXPECT_EQ(engine.closeRequests, 1);

    Run("fnt(24,1,0,0)\nfnt(24,1,0,0)\nfnt(24,1,1,0xFF0000)");
    // The second fnt repeats the current settings and makes no font, so three commands give two.
    ASSERT_EQ(engine.fonts.size(), 2u);
    EXPECT_EQ(engine.fonts[1], (FontSettings{24, 1, 0x01FF0000u}));

    Run("clrbacklog");
    EXPECT_EQ(text.Backlog().size(), 1u); // the closing line only
    EXPECT_EQ(text.PageText(), Sjis("終") + "\\n");
}

struct FontCase {
    const char* name;
    const char* lines;
    FontSettings expected; // the settings after the lines
    size_t recreated;      // how many times the font was made again
};

TEST_F(GeneralCommandsTest, FntSetsHeightTextColourAndOutline)
{
    // The outline is packed into one number, width in the top byte and colour in the lower 24
    // bits: width 2 with 0x123456 gives 0x02123456. Colour bits above 24 must be masked off, or
    // they would spill into the width: 0x7F000080 becomes 0x000080 and, with width 1, 0x01000080.
    // Flag 0 clears the whole number, whatever colour is given.
    const FontCase cases[] = {
        {"the settings at start change nothing", "fnt(24,0xFFFFFF,0,0)", {24, 0xFFFFFF, 0}, 0},
        {"height and text colour", "fnt(32,0x00FF00,0,0)", {32, 0x00FF00, 0}, 1},
        {"the flag is the outline's width above its colour", "fnt(24,0xFFFFFF,2,0x123456)",
         {24, 0xFFFFFF, 0x02123456u}, 1},
        {"a colour wider than 24 bits keeps its low bits", "fnt(24,0xFFFFFF,1,0x7F000080)",
         {24, 0xFFFFFF, 0x01000080u}, 1},
        {"flag 0 removes the outline", "fnt(24,0xFFFFFF,3,0xFF0000)\nfnt(24,0xFFFFFF,0,0xFF0000)",
         {24, 0xFFFFFF, 0}, 2},
        {"the height alone keeps the text colour", "fnt(24,0x0000FF,0,0)\nfnt(28)", {28, 0x0000FF, 0}, 2},
        {"the same values twice make the font once", "fnt(20,0xFF,1,0)\nfnt(20,0xFF,1,0)", {20, 0xFF, 0x01000000u},
         1},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts height and text colour back to the values the cases start from, since the previous
        // case's font is still set. Calling Fnt directly avoids running another script.
        interpreter.General().Fnt([] {
            ArgumentBuffers start;
            start.SetInt(0, 24);
            start.SetInt(1, 0xFFFFFF);
            return start;
        }());
        // This has to follow the reset, which may make a font itself and would then be counted for
        // the case.
        engine.fonts.clear();
        Run(c.lines);
        EXPECT_EQ(interpreter.General().Font(), c.expected);
        EXPECT_EQ(engine.fonts.size(), c.recreated);
        // Where no font was made the list is empty, and back() on an empty vector is undefined.
        if (!engine.fonts.empty())
            EXPECT_EQ(engine.fonts.back(), c.expected);
    }
}

TEST_F(GeneralCommandsTest, BackTitleRestartsAtTheTitleScript)
{
    AddScript("TITLE", "::START\nタイトル\n::END\n");
    // backtitle stands inside an endless loop so that a loop record is on the control stack when
    // it runs; the size of 1 checked below shows that the record was dropped. The readal(0) before
    // it shows that the flag is set again.
    Run("title(\"Game\")\nreadal(0)\n^wh(1==1)\nbacktitle\n^endw");
    EXPECT_EQ(interpreter.FileName(), "TITLE");
    EXPECT_EQ(interpreter.Label(), "START");
    EXPECT_EQ(interpreter.Line(), 1);
    EXPECT_EQ(interpreter.ControlStack().Size(), 1u);
    EXPECT_EQ(state.waitState, PND_AVI); // held until SceneReset
    EXPECT_EQ(engine.stops, 1);
    EXPECT_EQ(engine.titleReturns, 1);
    EXPECT_TRUE(interpreter.General().ReadTextFlag());
    EXPECT_EQ(engine.captions.back(), "Game");
    // No scene reset takes place in this test, so the hold is lifted by hand before the title
    // script can run.
    state.waitState = PND_NONE;
    Frame();
    EXPECT_EQ(text.LastText(), Sjis("タイトル"));
}

TEST(FullWidth, NumbersAndReals)
{
    // The most negative number has no positive counterpart in 32 bits, so formatting it by plain
    // negation would overflow. It is written as a subtraction because 2147483648 does not fit an
    // int.
    EXPECT_EQ(FullWidthNumber(-2147483647 - 1), Sjis("－２１４７４８３６４８"));
    EXPECT_EQ(FullWidthReal(-2.25f), Sjis("－２．２５００００"));
    // The full-width tilde is the complement sign here, so the result is ~0 = -1.
    EXPECT_EQ(ParseFullWidthNumber(Sjis("～０")), -1);
    EXPECT_EQ(ParseFullWidthNumber(Sjis("１２あ３")), 12);
}

TEST_F(GeneralCommandsTest, TheInterpretersOwnRegistrationsAreAllAccepted)
{
    // What is left are the scene's and the sound's commands, which the
    // engine registers; none of the interpreter's own names was refused.
    for (const std::string& fault : interpreter.Commands().StartupFaults()) {
        SCOPED_TRACE(fault);
        // A fault of another kind, such as a refused registration, has a different ending and
        // fails here.
        EXPECT_TRUE(fault.ends_with(" の処理が登録されていません。"));
        for (const char* own : {"title", "readal", "global", "debug", "var"})
            EXPECT_NE(fault, "コマンド " + std::string(own) + " の処理が登録されていません。");
    }
}

} // namespace
} // namespace zav::script::test
