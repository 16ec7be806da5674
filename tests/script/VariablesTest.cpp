/*
 * Runs script commands on their argument text and checks what they leave in the variable lists, in
 * reg and in the reported boxes. Deque, pop and global hand their result back through reg, the
 * first entry of the variable list, which the tests read through Reg(). The expected box lists
 * compare the order of the messages too, so moving a command within a test can change them.
 */
#include "script/Containers.h"
#include "script/Variables.h"

#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace zav::script {
namespace {

using test::Box;
using Command = void (*)(ScriptContext&, LineCursor&, ArgumentBuffers&);

class Commands : public ::testing::Test {
protected:
    // The command gets only the text behind its own name, parentheses included, and a new cursor
    // for each call.
    void Run(Command command, std::string_view rest)
    {
        LineCursor cursor(rest);
        command(f.ctx, cursor, args);
    }
    // Relies on reg staying at the head of the list; an entry put before it would be read in its
    // place.
    SymbolEntry& Reg() { return *f.variables.First(); }

    test::ScriptFixture f;
    // Shared by the runs of one test, so a command cannot count on finding the buffers empty.
    ArgumentBuffers args;
};

TEST_F(Commands, BuiltInsComeFirstWithRegAtTheHead)
{
    // Stops the test here on a wrong count, since the lines below dereference what First() and
    // Find() return.
    ASSERT_EQ(f.variables.Size(), 3u);
    EXPECT_EQ(f.variables.First()->Name(), "reg");
    EXPECT_EQ(f.variables.First()->Kind(), SymbolKind::String);
    EXPECT_EQ(f.variables.Find("dbg")->Kind(), SymbolKind::Integer);
    EXPECT_EQ(f.variables.Find("bgm")->Kind(), SymbolKind::String);
    EXPECT_EQ(f.constants.First()->Name(), "ALL");
    EXPECT_EQ(f.constants.Find("NON")->Int(), 0xFFF3);
}

TEST_F(Commands, QueueDequeGivesTheFirstAndStackPopTheLast)
{
    Run(CmdQue, "(\"q\",\"A\")");
    Run(CmdEnque, "(\"q\",\"B\",\"C\")");
    Run(CmdStack, "(\"s\",\"A\")");
    Run(CmdPush, "(\"s\",\"B\",\"C\")");
    Run(CmdDeque, "(\"q\")");
    EXPECT_EQ(Reg().Get(), Value::Text("A"));
    Run(CmdPop, "(\"s\")");
    EXPECT_EQ(Reg().Get(), Value::Text("C"));
    // Both containers held A, B, C. Deque took A and left B, C; pop took C and left A, B.
    EXPECT_EQ(f.variables.Find("q")->Children()->Size(), 2u);
    EXPECT_EQ(f.variables.Find("s")->Children()->Last()->Text(), "B");

    // reg takes the element's kind; a variable argument gives its value.
    f.variables.AddReal("half", 0.5f);
    // The stack is now A, B, 5, 0.5: arguments are pushed from left to right, so the last one is
    // popped first.
    Run(CmdPush, "(\"s\",5,!half)");
    Run(CmdPop, "(\"s\")");
    EXPECT_EQ(Reg().Get(), Value::Real(0.5f));
    Run(CmdPop, "(\"s\")");
    EXPECT_EQ(Reg().Get(), Value::Int(5));
    EXPECT_TRUE(f.TakeBoxes().empty());

    // These two take B and then C, which is why reg still holds C after the third call.
    Run(CmdDeque, "(\"q\")");
    Run(CmdDeque, "(\"q\")");
    EXPECT_TRUE(f.variables.Find("q")->Children()->Empty());
    Run(CmdDeque, "(\"q\")"); // an empty queue leaves reg alone
    EXPECT_EQ(Reg().Get(), Value::Text("C"));
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{{"デバッグ", "キュー変数 q は空です。"}}));
}

TEST_F(Commands, ContainerFaults)
{
    f.variables.AddText("name", "taken");
    Run(CmdQue, "(\"q\")");
    // The initial value of a refused declaration is dropped too; had the 1 gone in, q would hold
    // two elements at the end.
    Run(CmdQue, "(\"q\",1)");
    // The name belongs to a text variable, which is enough to refuse the pool. The pop further
    // down reports the same name as undeclared, because it is no stack.
    Run(CmdPool, "(\"name\")");
    // A missing initial value costs two boxes, one for the argument list and one for the stack,
    // but s is still declared and stays empty.
    Run(CmdStack, "(\"s\",%nope)");
    Run(CmdEnque, "(\"none\",1)");
    Run(CmdPop, "(\"name\")");
    // Stops at the missing variable: 1 is already in q, and 3 is never added.
    Run(CmdEnque, "(\"q\",1,%gone,3)");
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{
                                 {"デバッグ", "キュー変数 q が再宣言されました。"},
                                 {"デバッグ", "プール変数 name が再宣言されました。"},
                                 {"デバッグ", "引数リスト中の変数%nopeは宣言されていません。"},
                                 {"デバッグ", "スタック変数 s の初期値を示す変数 nope は未定義です。"},
                                 {"デバッグ", "キュー変数 none が宣言されていません。"},
                                 {"デバッグ", "スタック変数 name が宣言されていません。"},
                                 {"デバッグ", "引数リスト中の変数%goneは宣言されていません。"},
                                 {"デバッグ", "変数 gone が宣言されていません。"},
                             }));
    // The first declaration stands; the element before the missing one went in.
    EXPECT_EQ(f.variables.Find("q")->Children()->Size(), 1u);
    EXPECT_TRUE(f.variables.Find("s")->Children()->Empty());
}

TEST_F(Commands, VarDeclaresAgainBehindTheFirstAndDefRefuses)
{
    Run(CmdVar, "%a,!b,$c");
    EXPECT_EQ(f.variables.Find("b")->Kind(), SymbolKind::Real);
    EXPECT_EQ(f.variables.Find("c")->Kind(), SymbolKind::String);
    SymbolEntry* first = f.variables.Find("a");
    first->SetInt(4);
    // The second a goes behind the first, so lookups still reach the first entry. The # is no type
    // sign for var, so d is reported and not declared.
    Run(CmdVar, "(%a,#d)");
    EXPECT_EQ(f.variables.Find("a"), first);
    EXPECT_EQ(f.variables.Find("d"), nullptr);

    // def takes a number behind = or a quoted text directly behind the name. The entry lands in
    // f.variables, so a def shares its names with the variables, and the third call is refused
    // with 12 left in place.
    Run(CmdDef, "\x96\xbc=12");
    Run(CmdDef, "\x96\xbf\"text\"");
    Run(CmdDef, "\x96\xbc=13");
    EXPECT_EQ(f.variables.Find("\x96\xbc")->Int(), 12);
    EXPECT_EQ(f.variables.Find("\x96\xbf")->Text(), "text");
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{
                                 {"デバッグ", "変数 a が再宣言されました。"},
                                 {"デバッグ", "変数dの宣言に不正な識別子が使用されています。"},
                                 {"デバッグ", "定数 名 が再宣言されているか、同じ名前の変数が存在します。"},
                             }));
}

TEST_F(Commands, GlobalQueriesAndStoresThroughReg)
{
    Run(CmdGlobal, "(%g,-1)"); // never stored: reg -1, nothing stored
    EXPECT_EQ(Reg().Get(), Value::Int(-1));
    EXPECT_TRUE(f.globals.variables.Empty());
    EXPECT_EQ(f.globals.saves, 0);

    // The first store has no earlier value to hand back, and reg reads -1 after it. The next store
    // puts 7 in g and gives back the 5.
    Run(CmdGlobal, "(%g,5)");
    EXPECT_EQ(Reg().Get(), Value::Int(-1));
    Run(CmdGlobal, "(%g,7)");
    EXPECT_EQ(Reg().Get(), Value::Int(5)); // the previous value
    Run(CmdGlobal, "(%g,-1)");
    EXPECT_EQ(Reg().Get(), Value::Int(7));
    // Only the stores of 5 and 7 count; the two queries with -1 save nothing.
    EXPECT_EQ(f.globals.saves, 2);

    f.variables.AddText("t", "from var");
    // As with numbers, the second store gives back the earlier text and keeps the value of t.
    Run(CmdGlobal, "($n,\"abc\")");
    Run(CmdGlobal, "($n,$t)");
    EXPECT_EQ(Reg().Get(), Value::Text("abc"));
    EXPECT_EQ(f.globals.variables.Find("n")->Text(), "from var");
    Run(CmdGlobal, "(!f,2.25)");
    EXPECT_EQ(f.globals.variables.Find("f")->Get(), Value::Real(2.25f));
    Run(CmdGlobal, "(%e)"); // no value: 0
    EXPECT_EQ(f.globals.variables.Find("e")->Get(), Value::Int(0));
    Run(CmdGlobal, "(%g?5)"); // a stray character after the name ends the command
    EXPECT_EQ(f.globals.variables.Find("g")->Int(), 7);

    EXPECT_TRUE(f.TakeBoxes().empty());
    Run(CmdGlobal, "(g,1)");
    Run(CmdGlobal, "(%g,%nope)");
    // The missing argument variable is reported, yet g does not keep its 7: it holds 0 afterwards.
    EXPECT_EQ(f.globals.variables.Find("g")->Int(), 0);
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{
                                 {"デバッグ", "グローバル変数gの宣言に型識別子がありません。"},
                                 {"デバッグ", "globalコマンドの引数変数が存在しません。"},
                             }));
}

TEST_F(Commands, DebugShowsValuesOnlyWhileDbgIsSet)
{
    f.variables.AddInt("i", 3);
    f.variables.AddReal("r", 2.5f);
    f.variables.AddText("s", "abc");
    f.variables.AddContainer("q");
    Run(CmdDebug, "(\"hidden\")");
    EXPECT_TRUE(f.TakeBoxes().empty());

    f.variables.Find("dbg")->SetInt(1);
    // Nine arguments give eight boxes, because x without a parenthesis shows nothing. Literals
    // appear as they are, variables inside a sentence with their value, and the container q only
    // as a name that cannot be shown.
    for (const char* arg : {"(\"shown\")", "(#42)", "(-3)", "(%i)", "(!r)", "($s)", "(%q)", "(%nope)", "x"})
        Run(CmdDebug, arg);
    const std::string caption = "debugコマンド実行";
    EXPECT_EQ(f.TakeBoxes(), (std::vector<Box>{
                                 {caption, "shown"},
                                 {caption, "42"},
                                 {caption, "-3"},
                                 {caption, "整数変数 i の値は 3 です。"},
                                 {caption, "整数変数 r の値は 2.500000 です。"},
                                 {caption, "文字列変数 s の値は abc です。"},
                                 {caption, "q は表示できません。"},
                                 {caption, "変数 nope は宣言されていません。"},
                             }));
}

} // namespace
} // namespace zav::script
