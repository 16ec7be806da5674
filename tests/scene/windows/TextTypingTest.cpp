/*
 * Follows lines of text through the typing code: Begin hands over a line, TypeText or
 * TypeUntilWaiting types it, and the test then reads the wait state, the action queue, the page
 * text and the cursor. The text speed in the settings and the text mode in the state together
 * decide how much one call types and whether it waits. AnswerLinePrompt ends the wait at a line
 * prompt.
 */
#include "tests/scene/TextFixture.h"

namespace zav::scene::testing {
namespace {

class TextTyping : public TextFixture {};

TEST_F(TextTyping, LayoutFollowsTheLineBreakingRules)
{
    struct LayoutCase {
        const char* name;
        const char* text;
        int line;
        int column;
    };
    // Five characters per line, three lines; each text stops at a \p so
    // that the cursor after its last character can be read.
    const LayoutCase cases[] = {
        {"。 after a full line hangs past the margin", "あいうえお。い\\p", 1, 1},
        {"an ordinary character after a full line wraps", "あいうえおかい\\p", 1, 2},
        {"「 that would end a line moves down", "あいうえ「か\\p", 1, 2},
        {"「 earlier on the line stays", "あいう「えか\\p", 1, 1},
        {"ッ is pulled back onto the full line", "あいうえおッか\\p", 1, 1},
        {"ー is pulled back onto the full line", "あいうえおーか\\p", 1, 1},
        {"ッ before closing punctuation wraps", "あいうえおッ。か\\p", 1, 3},
        {"new-line escape", "あい\\nう\\p", 1, 1},
        {"text past the last line continues from the first", "あいうえおあいうえおあいうえおか\\p", 0, 1},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWindow(5, 3);
        state.textMode = TextMode::NoSkip;
        // The row before left PND_PPROMPT here, the very value asserted below, so the reset keeps
        // an old result from passing for a new one.
        state.waitState = PND_NONE;
        Begin(c.text);
        TypeUntilWaiting();
        ASSERT_EQ(state.waitState, PND_PPROMPT);
        EXPECT_EQ(Window().line, c.line);
        EXPECT_EQ(Window().column, c.column);
        EXPECT_EQ(Window().cursorY, 30 + c.line * 24);
        EXPECT_EQ(Window().cursorX, 40 + c.column * 24);
    }
}

TEST_F(TextTyping, NormalModeTypesOneUnitPerIntervalOfTheTextSpeed)
{
    struct PaceCase {
        int speed;
        // Speeds 0, 1 and 2 take 90, 45 and 16 milliseconds a unit, so speed 0 needs ten intervals
        // and one call more, 901 in all.
        int calls; // one per millisecond until the line waits: ten characters and the end
    };
    for (const PaceCase c : {PaceCase{0, 10 * 90 + 1}, PaceCase{1, 10 * 45 + 1}, PaceCase{2, 10 * 16 + 1}}) {
        SCOPED_TRACE(c.speed);
        MakeWindow();
        settings.textSpeed = c.speed;
        host.clock += 1000;
        Begin("あいうえおかきくけこ");
        EXPECT_EQ(TypeUntilWaiting(), c.calls);
        EXPECT_EQ(state.waitState, PND_PPROMPT);
        EXPECT_EQ(state.textMode, TextMode::Normal);
    }
}

TEST_F(TextTyping, TextSpeedThreeShowsThePageAtOnceAndStillWaitsFourNeverWaits)
{
    MakeWindow();
    settings.textSpeed = 3;
    Begin("あいう");
    windows.TypeText();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(state.runScriptFlag, 0);
    EXPECT_EQ(Window().line, 1);

    settings.textSpeed = 4;
    // Set to 1 so that the 0 checked below can only come from this second line.
    state.runScriptFlag = 1;
    Begin("えお\\pか");
    windows.TypeText();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_TEXT); // stays until the next line
    EXPECT_EQ(state.runScriptFlag, 0);
    windows.TypeText(); // a finished line is not typed again
    // Each finished line adds its own \n to the page, and \p is kept in the page even though speed
    // 4 passed it without waiting.
    EXPECT_EQ(windows.Page().View(), Sjis("あいう\\nえお\\pか\\n"));
}

TEST_F(TextTyping, LinePromptWaitsInNormalModeAndNotInWholePage)
{
    MakeWindow();
    Begin("あ\\pい");
    TypeUntilWaiting();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    // Both prompts of this line give PND_PPROMPT; LineTextRemains tells the one inside the line
    // from the one at its end. Answering the first goes back to PND_TYPING, answering the second
    // gives PND_NONE.
    EXPECT_TRUE(windows.LineTextRemains());
    EXPECT_EQ(windows.Page().View(), Sjis("あ\\p"));
    windows.AnswerLinePrompt();
    EXPECT_EQ(state.waitState, PND_TYPING);
    TypeUntilWaiting();
    EXPECT_EQ(state.waitState, PND_PPROMPT);
    EXPECT_FALSE(windows.LineTextRemains());
    windows.AnswerLinePrompt();
    EXPECT_EQ(state.waitState, PND_NONE);

    windows.Page().Clear();
    Begin("う\\pえ");
    state.textMode = TextMode::WholePage;
    windows.TypeText();
    EXPECT_EQ(state.waitState, PND_PPROMPT); // only at the end of the line
    EXPECT_FALSE(windows.LineTextRemains());
    EXPECT_EQ(windows.Page().View(), Sjis("う\\pえ\\n"));
}

TEST_F(TextTyping, InlineBreakLetsTheScriptGoOnAndTheNextLineRedrawsThePage)
{
    MakeWindow();
    settings.textSpeed = 3;
    Begin("あい\\i");
    windows.TypeText();
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_TRUE(windows.RedrawOnNextText());
    EXPECT_EQ(windows.Page().View(), Sjis("あい"));

    display.Fill(0xFF000000); // the screen was redrawn meanwhile
    host.dirty = {};
    Begin("うえ");
    EXPECT_FALSE(windows.RedrawOnNextText());
    // Begin alone has redrawn the page by now, before any typing. No \n was stored after あい, so
    // the cursor stands two cells in, at 40 + 48 = 88.
    EXPECT_EQ(Window().cursorX, 40 + 2 * 24); // after the page so far
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_EQ(display.At(5, 505), scene.At(5, 505));
    EXPECT_EQ(host.dirty, Window().Bounds());
    windows.TypeText();
    EXPECT_EQ(windows.Page().View(), Sjis("あいうえ\\n"));
}

TEST_F(TextTyping, PagePromptWaitsOrClearsThePageWhileSkipping)
{
    MakeWindow();
    state.playMode = 0;
    // Switched off first, so that the later check shows that it is the page prompt, and not Begin,
    // that switches it on.
    host.saveLoadEnabled = false;
    Begin("あ\\f");
    EXPECT_FALSE(host.saveLoadEnabled);
    TypeUntilWaiting();
    EXPECT_EQ(state.waitState, PND_FPROMPT);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_TRUE(host.saveLoadEnabled);
    EXPECT_EQ(windows.Page().View(), Sjis("あ\\f"));

    windows.Page().Clear();
    state.waitState = PND_NONE;
    // While skipping, \f does not wait: it queues ACT_CLEARPAGE, and typing stops in front of う.
    state.textMode = TextMode::SkipRead;
    Begin("い\\fう");
    windows.TypeText();
    EXPECT_EQ(state.actionQueue.Head().type, ACT_CLEARPAGE);
    EXPECT_EQ(state.actionQueue.Head().params[0], 0);
    EXPECT_EQ(state.waitState, PND_TYPING); // the scene clears the page
    EXPECT_EQ(Window().column, 1);          // "う" was not typed
}

TEST_F(TextTyping, NameGoesIntoThePlateOrOnItsOwnLineAndLeavesWithTheQuotation)
{
    struct NameCase {
        const char* name;
        bool frame;
        int textRow;
    };
    // With a frame the name stands in the plate and the text starts on row 0; without one the name
    // takes row 0 and the text row 1. Either way 「あ」 fills three cells, its closing bracket drops
    // the name, and the name is not part of the page text.
    for (const NameCase c : {NameCase{"frame picture: name plate", true, 0}, NameCase{"no frame: 【】 line", false, 1}}) {
        SCOPED_TRACE(c.name);
        MakeWindow();
        if (c.frame) {
            host.AddPicture("frame", 1280, 220, 0xFF808080);
            windows.Wnd(Args({0, kWndFrame, "frame", 0, 0}));
        }
        state.textMode = TextMode::NoSkip;
        ASSERT_TRUE(NameLabel("太郎"));
        Begin("[太郎]「あ」\\p");
        host.dirty = {};
        TypeUntilWaiting();
        EXPECT_EQ(Window().cursorY, 30 + c.textRow * 24);
        EXPECT_EQ(Window().column, 3);
        EXPECT_TRUE(windows.NameLabel().empty());
        EXPECT_EQ(windows.QuoteDepth(), 0);
        EXPECT_EQ(windows.Page().View(), Sjis("「あ」\\p"));
        if (c.frame) {
            const Rect plate = Rect::FromSize(222, 563, 304, 96);
            // The union equals the dirty area only when the plate lies wholly inside it, so this
            // shows that the plate was marked for redrawing.
            EXPECT_EQ(host.dirty.Union(plate), host.dirty);
        }
        windows.Page().Clear();
    }
}

TEST_F(TextTyping, NameStaysWhileTheQuotationIsOpen)
{
    MakeWindow();
    settings.textSpeed = 3;
    NameLabel("花子");
    // The depth goes 1, 2, 1 over this line, since 』 closes only the inner quotation. Depth and
    // name last into the next line, whose 」 closes the outer one and drops the name.
    Begin("[花子]「もう『だめ』");
    windows.TypeText();
    EXPECT_EQ(windows.NameLabel(), Sjis("花子"));
    EXPECT_EQ(windows.QuoteDepth(), 1);
    windows.AnswerLinePrompt();
    Begin("だね」");
    windows.TypeText();
    EXPECT_TRUE(windows.NameLabel().empty());
}

TEST_F(TextTyping, VoiceEscapePlaysInTheNormalModesAndNeedsTheVoiceVariable)
{
    MakeWindow();
    settings.textSpeed = 3;
    // With no voice prefix set yet, the escape reports a message and ends the line, so い does not
    // reach the page.
    Begin("あ\\Cv01い");
    windows.TypeText();
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"デバッグ: cvコマンドが未使用です。"});
    EXPECT_EQ(state.waitState, PND_PPROMPT); // the line ended at the escape
    EXPECT_EQ(windows.Page().View(), Sjis("あ\\n"));

    story.SetVoicePrefix("ch1/");
    Begin("\\Cv02う");
    windows.TypeText();
    // SkipRead passes the voice escape without playing it, so v03 is missing from the list below.
    state.textMode = TextMode::SkipRead;
    Begin("\\Cv03え");
    windows.TypeText();
    EXPECT_EQ(host.voices, std::vector<std::string>{"ch1/v02"});
}

TEST_F(TextTyping, SkippingStopsAtUnreadTextWhenSkipReadOnlyIsOn)
{
    MakeWindow();
    state.textMode = TextMode::SkipAll;
    // With nothing recorded as read, one call leaves SkipAll for Normal and types a single unit.
    // Once skipReadOnly is off, unread text no longer stops the skipping.
    story.readRecords.Clear(); // nothing has been read
    Begin("あいう");
    windows.TypeText();
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(Window().column, 1); // back to one unit per interval

    settings.skipReadOnly = false;
    state.textMode = TextMode::SkipAll;
    Begin("えお");
    windows.TypeText();
    EXPECT_EQ(state.waitState, PND_NONE); // skipping does not wait at the end
}

TEST_F(TextTyping, NoCurrentWindowDropsTheLine)
{
    Begin("あ");
    EXPECT_EQ(sink.Lines(),
              std::vector<std::string>{"デバッグ: テキストを表示するカレントウィンドウが設定されていません。"});
    EXPECT_EQ(state.actionQueue.Head().type, ACT_NONE);
    EXPECT_FALSE(windows.BeginNameLabel());
}

TEST_F(TextTyping, FirstUnitShowsTheWindowAndBringsBackHiddenWindows)
{
    MakeWindow();
    host.hiddenByPlayer = true;
    // Begin leaves the window hidden. The first TypeText brings the hidden windows back, once, and
    // marks the whole screen dirty instead of one window's bounds.
    Begin("あ");
    EXPECT_EQ(Window().state, kWindowHiddenByPlayer);
    windows.TypeText();
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(host.dirty, kScreenRect);
}

} // namespace
} // namespace zav::scene::testing
