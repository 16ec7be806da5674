/*
 * Checks how AssembleTextLine turns one script line into message text. It copies characters and
 * escapes to the output, puts variable values in place of \s, returns a count, and passes name
 * labels and line breaks to an IWindowText. The tests hand it a recorder in place of the window
 * and compare the output with what was recorded. The last two cover a missing window and a text
 * that fills the limit.
 */
#include "script/TextLine.h"

#include "tests/script/ScriptSourceFakes.h"
#include "tests/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace zav::script {
namespace {

using zav::test::Sjis;

// Records the window steps a text line asks for.
class RecordingHandOver final : public IWindowText {
public:
    void BeginText(std::string_view, int) override {}
    bool BeginNameLabel() override
    {
        ++nameLabels;
        // The answer tells the assembler whether there is a window for the label; false leads to a
        // reported box, but EndNameLabel still follows.
        return hasWindow;
    }
    void EndNameLabel(std::string_view name) override { speaker = name; }
    void CountLineBreak() override { ++lineBreaks; }
    bool CanBreakPageLine() const override { return false; }
    void BreakPageLine() override {}
    void ClearPageText() override {}

    bool hasWindow = true;
    int nameLabels = 0;
    int lineBreaks = 0;
    std::string speaker;
};

struct TextCase {
    const char* name;
    std::string line; // CP932
    std::string text; // CP932
    // Neither a byte length nor the number of characters in text: あいう gives 3, but xあ gives 1, a
    // picture glyph adds 1, and [太郎]「やあ」 gives 4 because the label is left out.
    int count;
    std::string speaker;
    int lineBreaks;
};

TEST(TextLine, EscapesVariablesAndNameLabels)
{
    const TextCase cases[] = {
        {"plain characters are counted", Sjis("あいう"), Sjis("あいう"), 3, "", 0},
        {"a variable's text takes the place of \\s", Sjis("名前は\\sname。"), Sjis("名前は太郎。"), 6, "", 0},
        {"a missing variable inserts nothing", Sjis("x\\snoneあ"), Sjis("xあ"), 1, "", 0},
        {"a voice escape keeps its argument", Sjis("\\cVO_01あ"), Sjis("\\cVO_01あ"), 1, "", 0},
        {"a page prompt ends the line", Sjis("あ\\fい"), Sjis("あ\\f"), 1, "", 0},
        {"an inline break ends the line", Sjis("あ@iい"), Sjis("あ@i"), 1, "", 0},
        {"a new line counts in the window", Sjis("あ\\nい\\Nう"), Sjis("あ\\nい\\Nう"), 3, "", 2},
        {"a picture glyph counts as one", Sjis("\\1あ"), Sjis("\\1あ"), 2, "", 0},
        {"a line prompt is kept for the window", Sjis("あ\\pい\\Pう"), Sjis("あ\\pい\\Pう"), 3, "", 0},
        {"an unknown escape drops the rest", Sjis("あ\\xい"), Sjis("あ"), 1, "", 0},
        {"a name label", Sjis("[太郎]「やあ」"), Sjis("[太郎]「やあ」"), 4, Sjis("太郎"), 0},
        {"a name from a variable keeps only the brackets", Sjis("[\\sname]「うん」"), Sjis("[]「うん」"), 4,
         Sjis("太郎"), 0},
        {"an unclosed name label runs to the end", Sjis("[花子"), Sjis("[花子"), 0, Sjis("花子"), 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptFixture f;
        // The name after \s ends before a two-byte character: in \snoneあ the name looked up is
        // none, and あ stays in the text.
        f.variables.AddText("name", Sjis("太郎"));
        RecordingHandOver handOver;
        std::string out;
        EXPECT_EQ(AssembleTextLine(c.line, f.ctx, handOver, out), c.count);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(handOver.speaker, c.speaker);
        EXPECT_EQ(handOver.lineBreaks, c.lineBreaks);
    }
}

TEST(TextLine, ANameLabelWithoutAWindowIsReportedAndStillCollected)
{
    test::ScriptFixture f;
    RecordingHandOver handOver;
    handOver.hasWindow = false;
    std::string out;
    AssembleTextLine(Sjis("[太郎]あ"), f.ctx, handOver, out);
    EXPECT_EQ(out, Sjis("[太郎]あ"));
    EXPECT_EQ(handOver.speaker, Sjis("太郎"));
    EXPECT_EQ(f.TakeBoxes(), (std::vector<test::Box>{
                                 {"デバッグ", "名前ラベルを表示するカレントウィンドウが設定されていません。"}}));
}

TEST(TextLine, TheMessageTextNeverOverflowsNorSplitsACharacter)
{
    test::ScriptFixture f;
    // The value alone takes all the bytes the text may hold, so none of あいう fits. Copying even the
    // lead byte of あ would make the size kMessageTextMax.
    std::string value(kMessageTextMax - 1, 'a');
    f.variables.AddText("big", value);
    RecordingHandOver handOver;
    std::string out;
    AssembleTextLine(Sjis("\\sbigあいう"), f.ctx, handOver, out);
    EXPECT_EQ(out.size(), kMessageTextMax - 1);
}

} // namespace
} // namespace zav::script
