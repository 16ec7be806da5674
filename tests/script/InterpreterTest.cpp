/*
 * Plays whole scripts held in memory and checks where the interpreter stops, what the variables
 * hold and which messages it gives. A test adds its files, calls Start or Reposition, and then
 * runs frames; a frame steps until the script waits, stops or gives up its turn. While the shared
 * state holds a wait nothing runs, so a test has to answer the prompt with Advance or clear the
 * wait before the next frame. Most scripts end in a text line for that reason: its prompt ends the
 * frame at a known place.
 */
#include "tests/script/InterpreterFixture.h"

namespace zav::script::test {
namespace {

using Interpreter_ = InterpreterFixture;

TEST_F(Interpreter_, StatementsBetweenTwoTextLinesRunInTheFrameOfTheSecond)
{
    AddScript("START", "::START\nvar %a\nあいう\n%a=5\n%a+=1\nnop\nえお\n::END\n");
    interpreter.Start();
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_TEXT);
    ASSERT_EQ(text.Backlog().size(), 1u);

    EXPECT_EQ(Frame(), StepResult::EndFrame); // still waiting: nothing runs
    // The variable exists because its declaration comes before the first text, but the assignments
    // behind the prompt have not run.
    EXPECT_EQ(Var("a"), Value::Int(0));

    text.Advance();
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_EQ(Var("a"), Value::Int(6));
    ASSERT_EQ(text.Backlog().size(), 2u);
    EXPECT_EQ(text.Backlog()[1], zav::test::Sjis("えお"));
    EXPECT_EQ(interpreter.Line(), 7);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Interpreter_, SubroutinesReturnAfterTheirCallAcrossFiles)
{
    // Each step adds its own decimal digit, so the sum shows which ones ran: 10 in SUB, 1 after
    // its return, 1000 in the other file and 100 after that return make 1111. A missed or repeated
    // step would change one digit.
    AddScript("START", "::START\nvar %n\n^jsb(SUB)\n%n+=1\n^gsb(OTHER.ENTRY)\n%n+=100\n^go(.FINISH)\n"
                       ":SUB\n%n+=10\n^ret\n::FINISH\n終わり\n::END\n");
    AddScript("OTHER", "::ENTRY\n%n+=1000\n^ret\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(Var("n"), Value::Int(1111));
    EXPECT_EQ(interpreter.FileName(), "START");
    EXPECT_EQ(interpreter.Label(), "FINISH");
    // One base record remains when no call or loop is open, so a size of 1 means that each call
    // was taken off again.
    EXPECT_EQ(interpreter.ControlStack().Size(), 1u);
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Interpreter_, AJumpInsideASubroutineReturnsFromTheEnclosingFileCall)
{
    AddScript("START", "::START\nvar %n\n^gsb(LIB.ENTRY)\n%n+=1\n終わり\n::END\n");
    // The ^jp drops the return record of the ^jsb, so the ^ret after DONE leaves LIB altogether.
    // The result is 10+1 = 11; had the record been kept, the line with +1000 would run too and
    // give 1011.
    AddScript("LIB", "::ENTRY\n^jsb(SUB)\n%n+=1000\n^ret\n:SUB\n^jp(DONE)\n:DONE\n%n+=10\n^ret\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(Var("n"), Value::Int(11));
    EXPECT_EQ(interpreter.FileName(), "START");
    EXPECT_EQ(interpreter.ControlStack().Size(), 1u);
}

TEST_F(Interpreter_, GoDropsLoopRecords)
{
    // The jump leaves from inside the loop body in its first round, so i is 1. The loop record
    // must go with it, since its ^endw belongs to a file that is no longer running. A target
    // without a label starts at START.
    AddScript("START", "::START\nvar %i\n^wh(%i<3)\n%i+=1\n^go(NEXT)\n^endw\n::END\n");
    AddScript("NEXT", "::START\n終わり\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(interpreter.FileName(), "NEXT");
    EXPECT_EQ(Var("i"), Value::Int(1));
    EXPECT_EQ(interpreter.ControlStack().Size(), 1u);
    EXPECT_EQ(text.LastText(), zav::test::Sjis("終わり"));
}

// A block script that leaves its outcome in r. The amounts added differ by branch, so the total
// tells which branches ran.
struct BlockCase {
    const char* name;
    const char* body; // lines between "::START" and the closing text line
    int32_t expected; // the value of %r
};

TEST_F(Interpreter_, Blocks)
{
    // The variables start at 0. Skipping a false branch must count nested blocks, or the inner
    // ^else or ^ends would be taken for the outer one. In the break case i is 1, 2 and 3 when
    // added, which makes 6, and 4 leaves the loop first. In the continue case even numbers are
    // passed over: 1+3+5 = 9. The nested loops add 1 in 3 rounds of 2, giving 6. A second ^case(3)
    // adds nothing, since the switch is over after its first match.
    const BlockCase cases[] = {
        {"nested if in a false branch is skipped whole",
         "^if(%a==1)\n^if(%a==0)\n%r=1\n^else\n%r=2\n^endi\n%r=3\n^elif(%a==0)\n%r+=10\n^else\n%r+=100\n^endi\n", 10},
        {"a true branch meeting elif continues after endi",
         "^if(%a==0)\n%r=1\n^elif(%a==0)\n%r=2\n^else\n%r=3\n^endi\n%r+=10\n", 11},
        {"elif only when every earlier condition was false",
         "^if(%a==1)\n%r=1\n^elif(%a==0)\n%r=2\n^elif(%a==0)\n%r=3\n^endi\n", 2},
        {"switch runs only the first matching case",
         "%v=3\n^sw(%v)\n^case(1)\n%r+=1\n^case(3)\n%r+=10\n^case(3)\n%r+=100\n^df\n%r+=1000\n^ends\n", 10},
        {"switch without a match takes the default",
         "%v=7\n^sw(%v)\n^case(1)\n%r+=1\n^df\n%r+=1000\n^ends\n", 1000},
        {"switch without a match or default continues after ends",
         "%v=7\n^sw(%v)\n^case(1)\n%r+=1\n^ends\n%r+=5\n", 5},
        {"string switch with a nested switch",
         "$s=\"b\"\n^sw($s)\n^case(\"a\")\n%r=1\n^sw(%v)\n^case(0)\n^ends\n^case(\"b\")\n%r+=20\n^ends\n", 20},
        {"a false loop never runs its body", "^wh(%a>0)\n%r+=1\n^endw\n%r+=2\n", 2},
        {"break inside a nested if leaves the loop",
         "^wh(%i<10)\n%i+=1\n^if(%i==4)\n^brk\n^endi\n%r+=%i\n^endw\n", 6},
        {"continue runs the condition again",
         "^wh(%i<6)\n%i+=1\n%v=%i%2\n^if(%v==0)\n^cont\n^endi\n%r+=%i\n^endw\n", 9},
        {"nested loops", "^wh(%i<3)\n%i+=1\n%v=0\n^wh(%v<2)\n%v+=1\n%r+=1\n^endw\n^endw\n", 6},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        sink.boxes.clear();
        AddScript("START", std::string("::START\nvar %a,%r,%v,%i,$s\n") + c.body + "終わり\n::END\n");
        interpreter.Reposition("START", "START", "", 1);
        Frame();
        EXPECT_EQ(Var("r"), Value::Int(c.expected));
        EXPECT_EQ(text.LastText(), zav::test::Sjis("終わり"));
        EXPECT_EQ(interpreter.ControlStack().Size(), 1u);
        // Clears the closing line's prompt, which would hold the next case's script.
        state.waitState = PND_NONE;
        // Variables outlive a reposition, so they are removed to let the next case start from 0.
        // Find is dereferenced without a check, which relies on the var line having declared all
        // five names.
        for (const char* name : {"a", "r", "v", "i", "s"})
            interpreter.Variables().Remove(*interpreter.Variables().Find(name));
    }
}

TEST_F(Interpreter_, BlockLabelsFollowTheBranchesAndLocalLabels)
{
    AddScript("START", "::START\nvar %a\n:HERE\nあ\n^if(%a==1)\n^elif(%a==0)\nい\n^endi\nう\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(interpreter.BlockLabel(), "HERE");
    text.Advance();
    Frame();
    EXPECT_EQ(interpreter.BlockLabel(), "^if6");
    text.Advance();
    Frame();
    EXPECT_EQ(interpreter.BlockLabel(), "^if8");
    EXPECT_EQ(readRecords.ReadMark({"START", "START", "^if8", 0}), 9);
}

TEST_F(Interpreter_, AMacroRunsItsWholeBodyAndReturnsAfterEachCall)
{
    // Both body lines run before each return: (0+1)*2 = 2, then (2+1)*2 = 6. Running just the
    // first body line would give 2.
    AddScript("START", "^macro(\"twice\")\n%n+=1\n%n*=2\n^endm\n::START\nvar %n\ntwice\ntwice\n終わり\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(Var("n"), Value::Int(6));
    EXPECT_EQ(interpreter.MacroDepth(), 0u);
    // The closing text is the fifth line counted from ::START; the four lines of the macro
    // definition ahead of it do not count.
    EXPECT_EQ(interpreter.Line(), 5);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Interpreter_, AWaitHoldsTheScriptForItsDuration)
{
    // The wait starts when the clock reads 1000, so it lasts up to 1499 and is over at 1500. The
    // variable is declared after the wait, so its absence shows that the script was held.
    AddScript("START", "::START\nwait(500)\nvar %a\n%a=1\n終わり\n::END\n");
    engine.now = 1000;
    interpreter.Start();
    Frame();
    EXPECT_EQ(state.waitState, PND_TIMER);
    engine.now = 1499;
    // The frame itself does not end a timed wait; this call compares the clock and clears the
    // state once the time is up.
    EXPECT_TRUE(interpreter.General().UpdateTimedWait(engine.now));
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_EQ(Var("a"), Value::Text("<missing>"));
    engine.now = 1500;
    EXPECT_FALSE(interpreter.General().UpdateTimedWait(engine.now));
    EXPECT_EQ(state.waitState, PND_NONE);
    Frame();
    EXPECT_EQ(Var("a"), Value::Int(1));

    // Skipping ends a wait at once.
    AddScript("START", "::START\nwait(500)\n::END\n");
    interpreter.Reposition("START", "START", "", 1);
    state.waitState = PND_NONE;
    Frame();
    state.textMode = TextMode::SkipAll;
    // The clock has not moved since this wait began at 1500, so only the skip mode can have ended
    // it.
    EXPECT_FALSE(interpreter.General().UpdateTimedWait(engine.now));
}

TEST_F(Interpreter_, TheFallbackScriptsReturnWithoutACallStopsTheScript)
{
    // No script was added, so START is missing. The built-in replacement runs instead, and its
    // ^ret finds no call to return to.
    interpreter.Start();
    EXPECT_EQ(Frame(), StepResult::Stopped);
    EXPECT_TRUE(interpreter.IsStopped());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{
                                  "「 START 」スクリプトファイルは存在しません。",
                                  "^gsb / ^jsb のない ^ret が発行されました。\n        スクリプトの実行を終了します。",
                              }));
    // The stopped state lasts: a further step does nothing and gives the same result.
    EXPECT_EQ(interpreter.Step(), StepResult::Stopped);
}

TEST_F(Interpreter_, CallsThatNeverReturnStopAtTheDepthLimitNamingTheLine)
{
    const struct {
        const char* script;
        const char* where;
    } rows[] = {
        {"::START\n^gsb(START.REC)\n::REC\n^gsb(START.REC)\n::END\n", "（START 4 行目）"},
        {"::START\n:L\n^jsb(L)\n::END\n", "（START 3 行目）"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        AddScript("START", row.script);
        interpreter.Start();
        // Reaching the limit may take more than one frame, because a script that does not wait is
        // still made to end its frame now and then.
        for (int i = 0; i < 100 && !interpreter.IsStopped(); ++i)
            Frame();
        EXPECT_TRUE(interpreter.IsStopped());
        EXPECT_EQ(interpreter.ControlStack().Size(), 10'000u);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                      std::string("^gsb / ^jsb の呼び出しが深すぎます（10000 段）。スクリプトの実行を終了"
                                                  "します。\n") +
                                      row.where});
        // Leaves the stopped state before the next row; messages from this restart are not part of
        // the test and are dropped.
        interpreter.RestartAtTitle();
        TakeMessages();
    }
}

TEST_F(Interpreter_, EachOfManyUnclosedBlocksIsReportedAndTheScriptGoesOn)
{
    // Every false ^if looks for its end once through the block index (a
    // scan to the end of the file for each would take minutes here).
    constexpr int kLines = 100'000;
    std::string script = "::START\nvar %done\n";
    for (int i = 0; i < kLines; ++i)
        script += "^if(0==1)\n";
    script += "%done=1\n::END\n";
    AddScript("START", script);
    interpreter.Start();
    // The text of this script has no wait, so it is run over several frames, with a bound in case
    // the last line is not reached.
    for (int i = 0; i < 100 && Var("done") != Value::Int(1); ++i)
        Frame();
    EXPECT_EQ(Var("done"), Value::Int(1));
    const std::vector<std::string> messages = TakeMessages();
    // Then the step past "::END" stops the script.
    ASSERT_EQ(messages.size(), static_cast<size_t>(kLines) + 1);
    EXPECT_EQ(messages.front(), "^if に対応する ^endi が見つかりません。\n（START 3 行目）");
    EXPECT_EQ(messages[kLines - 1], "^if に対応する ^endi が見つかりません。\n（START 100002 行目）");
}

TEST_F(Interpreter_, FaultsNameTheLineAndTheScriptGoesOn)
{
    AddScript("START", "::START\n^jp(NOWHERE)\n^go(.NOWHERE)\n^go(A+B)\n^endw\n^cont\n^brk\nfoo(1)\nwnd(1)\nwnd(2)\n"
                       "^if(1==0)\n^wh(1==0)\n%a=1\n::END\n");
    interpreter.Start();
    EXPECT_EQ(Frame(), StepResult::Stopped);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{
                                  "ラベル NOWHERE が見つかりません。\n（START 2 行目）",
                                  "ラベル NOWHERE が見つかりません。\n（START 3 行目）",
                                  "^go のジャンプ先指定が間違っています。",
                                  "^endw に対応する ^wh がありません。\n（START 5 行目）",
                                  "^cont に対応する ^wh がありません。\n（START 6 行目）",
                                  "^brk に対応する ^wh がありません。\n（START 7 行目）",
                                  "コマンドまたはマクロ foo が見つかりません。\n（START 8 行目）",
                                  "コマンド wnd はまだ実装されていません。",
                                  "^if に対応する ^endi が見つかりません。\n（START 11 行目）",
                                  "^wh に対応する ^endw が見つかりません。\n（START 12 行目）",
                                  "変数 a が宣言されていません。",
                                  "スクリプトの最後の行を越えました。スクリプトの実行を終了します。\n（START 14 行目）",
                              }));
}

// `exit` asks the player to quit; where it is the script's last line, the
// story then ends quietly instead of being reported as running past its
// end (whatever the answer). A script that simply runs out still is.
TEST_F(Interpreter_, ExitOnTheLastLineIsNotRunningPastTheEnd)
{
    struct Row {
        const char* name;
        const char* script;
        std::vector<std::string> messages;
    };
    // A blank line and a label behind exit do not count as something that ran, so the end stays
    // quiet. An ordinary statement behind it does run, and the usual message returns.
    const std::vector<Row> rows = {
        {"exit, then the end", "::START\nexit\n::END\n", {}},
        {"exit, an empty line and a label", "::START\nexit\n\n::LAST\n::END\n", {}},
        {"a line after exit runs", "::START\nexit\n%reg=1\n::END\n",
         {"スクリプトの最後の行を越えました。スクリプトの実行を終了します。\n（START 4 行目）"}},
        {"no exit", "::START\n%reg=1\n::END\n",
         {"スクリプトの最後の行を越えました。スクリプトの実行を終了します。\n（START 3 行目）"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AddScript("START", row.script);
        // The fake engine is shared by the rows, so its counter is reset to count one row.
        engine.closeRequests = 0;
        interpreter.Start();
        EXPECT_EQ(Frame(), StepResult::Stopped);
        EXPECT_EQ(TakeMessages(), row.messages);
        // The bool converts to 0 or 1, so a script with exit must have asked exactly once and one
        // without it not at all.
        EXPECT_EQ(engine.closeRequests, std::string_view(row.script).find("exit") != std::string_view::npos);
    }
}

TEST_F(Interpreter_, AFaultyLineInALoopIsReportedOnce)
{
    AddScript("START", "::START\nvar %i\n^wh(%i<5)\n%i+=1\nfrob\n^endw\nあ\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"コマンドまたはマクロ frob が見つかりません。\n（START 5 行目）"});
    // The loop met the faulty line five times and still ran to its end, although one message was
    // given.
    EXPECT_EQ(Var("i"), Value::Int(5));
}

TEST_F(Interpreter_, AScriptThatNeverWaitsStillEndsItsFrames)
{
    AddScript("START", "::START\n:LOOP\n^jp(LOOP)\n::END\n");
    interpreter.Start();
    // The fixture's Frame gives up after a million steps and would then return StepAgain, so
    // EndFrame proves that the interpreter ended the frame itself.
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_FALSE(interpreter.IsStopped());
}

TEST_F(Interpreter_, TextLinesGetAPageEndBeforeABlankLineExceptInPlayModeTwo)
{
    // The blank line after the first text is what matters: the interpreter looks ahead to it and
    // adds the page end, a backslash and an f as two characters, to the text before it.
    AddScript("START", "::START\nあ\n\nい\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(text.LastText(), zav::test::Sjis("あ") + "\\f");
    EXPECT_EQ(state.waitState, PND_FPROMPT);
    text.Advance();

    state.playMode = 2;
    // Goes back to the first line, so the same script is played again under the other mode.
    interpreter.Reposition("START", "START", "", 1);
    Frame();
    EXPECT_EQ(text.LastText(), zav::test::Sjis("あ"));
    text.Advance();
    Frame(); // the blank line breaks the page's line, the next text follows
    // The first \n ends the line of あ, the second comes from the blank line and the third ends い.
    // The page is not cleared between the two texts.
    EXPECT_EQ(text.PageText(), zav::test::Sjis("あ") + "\\n\\n" + zav::test::Sjis("い") + "\\n");
    EXPECT_EQ(text.Backlog().back(), zav::test::Sjis("い"));
}

TEST_F(Interpreter_, SelectionLinesWaitForAChoice)
{
    AddScript("START", "::START\n/はい/いいえ//\n::END\n");
    interpreter.Start();
    EXPECT_EQ(Frame(), StepResult::EndFrame);
    EXPECT_EQ(state.waitState, PND_SLCT);
    // The line is handed over whole, with its slashes; splitting it into choices is not done by
    // the interpreter.
    EXPECT_EQ(text.LastSelection(), zav::test::Sjis("/はい/いいえ//"));
}

TEST_F(Interpreter_, PositionIsReportedAsReadAndRepositioningRestarts)
{
    AddScript("START", "::START\nあ\nnop\nい\n::END\n");
    interpreter.Start();
    Frame();
    EXPECT_EQ(readRecords.ReadMark({"START", "START", "", 0}), 2);
    // A line beyond the end is refused, and the interpreter is left stopped instead of carrying on
    // at the old place.
    EXPECT_FALSE(interpreter.Reposition("START", "START", "", 99));
    EXPECT_TRUE(interpreter.IsStopped());
    TakeMessages();
    EXPECT_TRUE(interpreter.Reposition("START", "START", "", 3));
    // The prompt of あ was not answered, so it is cleared here; otherwise the frame would run
    // nothing.
    state.waitState = PND_NONE;
    Frame();
    EXPECT_EQ(text.LastText(), zav::test::Sjis("い"));
}

} // namespace
} // namespace zav::script::test
