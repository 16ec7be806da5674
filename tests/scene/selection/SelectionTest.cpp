// Selection menus: the parse and layout of a selection line, the highlight
// under the pointer and the cursor keys, the answer into `reg` and the
// backlog, and the menu's part of the runner's state.
#include "tests/scene/SceneFixture.h"
#include "tests/scene/TextFixture.h"
#include "graphics/Blit.h"
#include "scene/selection/SelectionMenu.h"
#include "scene/selection/SelectionStateReporter.h"
#include "scene/windows/WindowCommands.h"

#include <cstdlib>
#include <optional>

namespace zav::scene::testing {
namespace {

using platform::InputAction;

// Records what the menu asks of its host, so that a test can check which entry an answer writes
// and whether it stops the voice.
class FakeSelectionHost : public ISelectionHost {
public:
    // The view is copied into a string, since the text behind it need not outlive the call.
    void AppendBacklog(std::string_view text) override { backlog.emplace_back(text); }
    void StopVoiceOnAdvance() override { ++voiceStops; }

    std::vector<std::string> backlog;
    int voiceStops = 0;
};

constexpr uint32_t kWhite = 0xFFFFFF;
// Choices other than the highlighted one are drawn in the grey 0xC0C0C0. A
// fully covered glyph pixel blends its colour at 255/256 and so shows one
// below it in each channel: 0xBFBFBF for the grey, 0xFEFEFE for white.
constexpr uint32_t kGreyShown = 0xBFBFBF;
// Per channel, 255 * 255 / 256 rounds down to 254, or 0xFE, and 192 * 255 / 256 to 191, or 0xBF.
constexpr uint32_t kWhiteShown = 0xFEFEFE;

// A menu over message windows that have not been created yet.
class MenuFixture : public TextFixture {
public:
    MenuFixture() { settings.textColor = kWhite; }

    // The menu takes Shift-JIS, as the scripts hold it, while the tests are written in UTF-8.
    void Open(std::string_view utf8) { menu.OpenSelection(Sjis(utf8)); }
    // Choices are stored relative to their window, so a screen rectangle needs the current window.
    // Use it only where one exists.
    Rect ChoiceRect(int i) { return menu.Choices().At(i).ScreenRect(Window()); }
    Point Inside(int i) { return {ChoiceRect(i).left + 2, ChoiceRect(i).top + 2}; }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const Choice& choice : menu.Choices().Open())
            texts.push_back(cp932::ToUtf8(choice.text));
        return texts;
    }
    // The brightest pixel of `rect` on the presented layer, without alpha:
    // a glyph's fully covered pixels show its colour exactly, its edges
    // only darker mixes with the window.
    uint32_t Brightest(const Rect& rect)
    {
        uint32_t brightest = 0;
        int best = -1;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                // The alpha byte is masked off, or it would take part in the comparison with the
                // expected colours.
                const uint32_t p = display.At(x, y) & 0xFFFFFFu;
                const int sum = static_cast<int>((p >> 16) + (p >> 8 & 0xFF) + (p & 0xFF));
                // Brightness is the sum of the three channels. Without glyphs in the rectangle the
                // result is just the window's colour, which is why the tests that compare colours
                // first require a Japanese font.
                if (sum > best) {
                    best = sum;
                    brightest = p;
                }
            }
        return brightest;
    }
    // Hands over the messages shown so far and empties the list, so that each check sees what came
    // after the one before.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> shown = sink.Lines();
        sink.boxes.clear();
        return shown;
    }

    FakeSelectionHost selectionHost;
    // Declared after the selection host, which it is given and which has to be constructed before
    // it.
    SelectionMenu menu{state, windows, settings, host, selectionHost, story.Context(), messages};
};

// A window of 10 characters a line and 3 lines, 24-pixel cells, text from
// (40, 30) of a window at (0, 500).
class Selection : public MenuFixture {
public:
    Selection() { MakeWindow(10, 3); }
};

TEST_F(Selection, ALineOfTwoChoicesOpensAMenuOneLineApartFromTheCursor)
{
    // Starts from no records at all, so the record found at the end was made by opening this menu.
    story.readRecords.Clear();
    Open("/はい/いいえ//");
    ASSERT_EQ(Texts(), (std::vector<std::string>{"はい", "いいえ"}));
    EXPECT_EQ(state.waitState, PND_SLCT);
    // Nothing is highlighted although the pointer is put on the first choice: the highlight waits
    // for a hover or a key.
    EXPECT_EQ(menu.Highlight(), -1);
    EXPECT_EQ(Window().state, kWindowShown);
    // One column at the text cursor, one 24-pixel line each, as wide as a
    // whole line of the window.
    EXPECT_EQ(ChoiceRect(0), (Rect{40, 530, 40 + 240, 554}));
    // The window's top, 500, plus the cursor's 30 gives 530 for the first choice, and 24 more
    // gives 554 here. The width is 10 cells of 24 pixels.
    EXPECT_EQ(ChoiceRect(1), (Rect{40, 554, 40 + 240, 578}));
    // The pointer rests inside the first choice, near its bottom.
    EXPECT_EQ(host.pointer, (Point{44, 549}));
    // The selection line counts as read.
    EXPECT_NE(story.readRecords.Records().Find(script::MemoryReadRecords::KeyOf(story.interpreter.Position())),
              nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Selection, ChoicesStartAtTheCursorWhereTheTextLeftIt)
{
    settings.lineSpacing = 6;
    Window().cursorY = 30 + 30; // the second line, after a text line
    Open("/はい/いいえ//");
    // Relative to the window and not to the screen, so 60 and not 560. A line is 24 pixels plus 6
    // of spacing, which makes the next one start at 90.
    EXPECT_EQ(menu.Choices().At(0).y, 60);
    EXPECT_EQ(menu.Choices().At(1).y, 60 + 30);
    EXPECT_EQ(menu.Choices().At(1).height, 30);
}

// One line to parse, with the result and the choices it should leave. The texts are compared for
// the failing results too, which have to leave the list empty.
struct ParseCase {
    const char* name;
    std::string line; // UTF-8, or raw bytes where a case needs them
    ChoiceParse result;
    std::vector<std::string> texts;
};

// "/選0/選1..." : the digits are single bytes, which a choice drops.
std::string Numbered(int count, const char* end)
{
    // The digit is taken modulo 10 so that it stays one byte; every choice then reads the same
    // once it is dropped.
    std::string line;
    for (int i = 0; i < count; ++i)
        line += "/選" + std::to_string(i % 10);
    return line + end;
}

TEST(ChoiceList, SelectionLinesAreReadIntoChoices)
{
    // At the limit of fifteen, a trailing separator must not count as the start of a sixteenth
    // choice, hence the rows with and without the closing mark.
    const std::vector<std::string> fifteen(15, "選");
    const ParseCase cases[] = {
        {"closed by //", "/はい/いいえ//", ChoiceParse::Open, {"はい", "いいえ"}},
        {"without // the line end closes it", "/はい/いいえ", ChoiceParse::Open, {"はい", "いいえ"}},
        {"a separator right before the end starts no choice", "/はい/いいえ/", ChoiceParse::Open, {"はい", "いいえ"}},
        {"one choice", "/はい//", ChoiceParse::Open, {"はい"}},
        {"a separator alone offers nothing", "/", ChoiceParse::Empty, {}},
        {"single-byte characters are dropped", "/aはいb/1いいえ//", ChoiceParse::Open, {"はい", "いいえ"}},
        {"fifteen choices open", Numbered(15, "//"), ChoiceParse::Open, fifteen},
        {"fifteen choices, unclosed", Numbered(15, "/"), ChoiceParse::Open, fifteen},
        {"sixteen choices open no menu", Numbered(16, "//"), ChoiceParse::TooMany, {}},
        {"sixteen choices, unclosed", Numbered(16, ""), ChoiceParse::TooMany, {}},
        {"more after the sixteenth", Numbered(17, "//"), ChoiceParse::TooMany, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChoiceList list;
        EXPECT_EQ(list.Parse(Sjis(c.line), {{0, 0}, 24, 24, 10}), c.result);
        std::vector<std::string> texts;
        for (const Choice& choice : list.Open())
            texts.push_back(cp932::ToUtf8(choice.text));
        EXPECT_EQ(texts, c.texts);
    }
}

// Each character is two bytes, so 200 of them make 400, which is over the limit. A cut between the
// two bytes of a character would leave half of it at the end and spoil the conversion of the text.
TEST(ChoiceList, ALongChoiceIsCutOnACharacterBoundary)
{
    // Built from raw Shift-JIS bytes, so it goes to Parse without the conversion the other tests
    // use.
    std::string line = "/";
    for (int i = 0; i < 200; ++i)
        line += "\x82\xA0"; // あ
    line += "/\x82\xA2//";  // い
    ChoiceList list;
    ASSERT_EQ(list.Parse(line, {{0, 0}, 24, 24, 10}), ChoiceParse::Open);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0).text.size(), kMaxChoiceText);
    // The two bytes from 252 on are a whole character and the last one, so the text is 254 bytes
    // long.
    EXPECT_EQ(list.At(0).text.substr(252), "\x82\xA0");
    // What was cut off is skipped up to the next separator and does not spill into the following
    // choice.
    EXPECT_EQ(list.At(1).text, "\x82\xA2");
}

// The extent holds the number of lines first and then the characters on the widest line.
struct ExtentCase {
    const char* name;
    const char* text;
    int perLine;
    ChoiceExtent extent;
};

TEST(ChoiceList, ChoicesTakeTheLinesTheirTextIsDrawnOn)
{
    // The margin of 10 can be missed both ways. A full stop as the eleventh character stays on the
    // line and makes it 11 wide. An opening bracket as the tenth moves down, which leaves 9 above
    // and the bracketed three characters below.
    const ExtentCase cases[] = {
        {"a short choice", "はい", 10, {1, 2}},
        {"exactly one line does not wrap", "あいうえおかきくけこ", 10, {1, 10}},
        {"one character more wraps", "あいうえおかきくけこさ", 10, {2, 10}},
        {"closing punctuation hangs past the margin", "あいうえおかきくけこ。", 10, {1, 11}},
        {"an opening bracket is not left last on a line", "あいうえおかきくけ「こ」", 10, {2, 9}},
        {"three lines", "あいうえおかきくけこさしすせそたちつてとな", 10, {3, 10}},
        {"an empty choice takes a line", "", 10, {1, 1}},
        {"no line length wraps after every character", "あいう", 0, {3, 1}},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MeasureChoice(Sjis(c.text), c.perLine), c.extent);
    }
}

// Layout takes the text origin, the cell width, the line height and the characters per line. A
// choice is as wide as the longer of a full line and its widest drawn line, and the next one
// starts below all of its lines.
TEST(ChoiceList, TheRectangleHoldsEveryCharacterDrawn)
{
    ChoiceList list;
    ASSERT_EQ(list.Parse(Sjis("/あいうえおかきくけこ。/はい//"), {{40, 30}, 24, 30, 10}), ChoiceParse::Open);
    EXPECT_EQ(list.At(0).width, 11 * 24); // the hanging 。
    EXPECT_EQ(list.At(1).width, 10 * 24);
    // Without a line length each character stands on a line of its own,
    // and a choice is still one character wide, so that it can be taken.
    ASSERT_EQ(list.Parse(Sjis("/はい/え//"), {{40, 30}, 24, 30, 0}), ChoiceParse::Open);
    EXPECT_EQ((Point{list.At(0).width, list.At(0).height}), (Point{24, 60}));
    EXPECT_EQ(list.At(1).y, 30 + 60);
    // The first separator starts a choice and the other two close the line, so this is one empty
    // choice. It still takes one cell, 24 by 30, where a lone separator offers none.
    ASSERT_EQ(list.Parse("///", {{40, 30}, 24, 30, 0}), ChoiceParse::Open);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ((Point{list.At(0).width, list.At(0).height}), (Point{24, 30}));
}

// Thirteen characters at ten a line take two lines, so the first choice is 48 high and the second
// starts at 530 + 48 = 578.
TEST_F(Selection, AChoiceOfTwoLinesPushesTheNextOneDown)
{
    Open("/あいうえおかきくけこさしす/いいえ//");
    EXPECT_EQ(ChoiceRect(0), (Rect{40, 530, 280, 530 + 48}));
    EXPECT_EQ(ChoiceRect(1), (Rect{40, 578, 280, 602}));
    // Hovering the wrapped line's second line still highlights it.
    menu.ChoiceHover({60, 560});
    EXPECT_EQ(menu.Highlight(), 0);
}

// Nothing is left behind: no wait, no pointer move and no message, so a script that runs into such
// a line can simply go on.
TEST_F(Selection, MoreThanFifteenChoicesOpenNoMenu)
{
    Open(Numbered(16, "//"));
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.Choices().Count(), 0);
    EXPECT_EQ(host.pointerMoves, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MenuFixture, WithoutACurrentWindowNoMenuOpensAndTheInputIsReported)
{
    Open("/はい/いいえ//");
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"デバッグ: 名前ラベルを表示するカレントウィンドウが設定されていません。"}));

    // The wait state is forced here because opening just refused to set it. The key and the press
    // must each report the missing window, and neither may end the wait or answer.
    state.waitState = PND_SLCT;
    menu.ChoiceKey(InputAction::MenuDown);
    menu.ChoicePress({44, 549});
    const std::string noWindow = "デバッグ: PND_SLCT がアクティブなウィンドウのない状態で発行されました。";
    EXPECT_EQ(Messages(), (std::vector<std::string>{noWindow, noWindow}));
    EXPECT_EQ(state.waitState, PND_SLCT);
    EXPECT_FALSE(story.Register());
}

TEST_F(Selection, TheHighlightFollowsThePointerInsideHalfOpenRectangles)
{
    Open("/はい/いいえ//");
    const Rect first = ChoiceRect(0);
    struct Step {
        const char* name;
        Point pointer;
        int highlight;
    };
    // The rectangles include their left and top edges but not the right and bottom ones. Row 554
    // is both the first choice's bottom and the second's top, and counting it for the second alone
    // keeps a point from belonging to two choices.
    const Step steps[] = {
        {"on the second choice", Inside(1), 1},
        {"on the first choice", Inside(0), 0},
        {"the bottom edge belongs to the next choice", {first.left, first.bottom}, 1},
        {"the last pixel row of the first choice", {first.left, first.bottom - 1}, 0},
        {"the right edge is outside", {first.right, first.top}, -1},
        {"left of the menu", {first.left - 1, first.top}, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        menu.ChoiceHover(step.pointer);
        EXPECT_EQ(menu.Highlight(), step.highlight);
    }
}

TEST_F(Selection, TheHighlightedChoiceIsInTheTextColourAndTheOthersGrey)
{
    ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
    Open("/はい/いいえ//");
    EXPECT_EQ(Brightest(ChoiceRect(0)), kGreyShown);
    EXPECT_EQ(Brightest(ChoiceRect(1)), kGreyShown);

    menu.ChoiceHover(Inside(1));
    EXPECT_EQ(Brightest(ChoiceRect(1)), kWhiteShown);
    EXPECT_EQ(Brightest(ChoiceRect(0)), kGreyShown);
    EXPECT_EQ(settings.textColor, kWhite); // the text colour is back
    // The area marked for redrawing may be larger than the choice, but has to contain all of it.
    EXPECT_EQ(host.dirty.Intersect(ChoiceRect(1)), ChoiceRect(1));

    // A pointer outside every choice takes the highlight away, and the choice it was on is drawn
    // grey again.
    menu.ChoiceHover({0, 0});
    EXPECT_EQ(Brightest(ChoiceRect(1)), kGreyShown);

    menu.SetGreyOthers(false);
    menu.Redraw();
    EXPECT_EQ(Brightest(ChoiceRect(0)), kWhiteShown);
}

// Outlines and glyph edges are blended with what is under them. Drawn over an earlier pass they
// would grow heavier, so each redraw has to start from the window's own picture.
TEST_F(Selection, DrawingTheMenuAgainLeavesTheSamePicture)
{
    ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
    settings.outlineWidth = 1;
    Open("/はい/いいえ//");
    menu.ChoiceHover(Inside(1));
    CBuffer first;
    ASSERT_EQ(first.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
    // Redrawing overwrites the presented layer, so the first picture is copied aside for
    // comparison.
    CopyRect(first, 0, 0, kScreenWidth, kScreenHeight, display, 0, 0);
    menu.Redraw();
    menu.Redraw();
    for (int y = 500; y < 720; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(display.At(x, y), first.At(x, y)) << x << "," << y;
}

// A value of -1 before the key stands for no highlight.
struct KeyCase {
    const char* name;
    int before;
    InputAction action;
    int after;
    bool pointerMoves;
};

// The highlight follows the pointer, so a key that moved the highlight alone would be undone by
// the next hover. Keys therefore take the pointer along, and leave it where it is when the
// highlight does not change.
TEST_F(Selection, CursorKeysMoveTheHighlightAndThePointerGoesWithIt)
{
    Open("/一/二/三//");
    const KeyCase cases[] = {
        {"down from none selects the first", -1, InputAction::MenuDown, 0, true},
        {"up from none selects the first", -1, InputAction::MenuUp, 0, true},
        {"up at the first stays", 0, InputAction::MenuUp, 0, false},
        {"down", 0, InputAction::MenuDown, 1, true},
        {"up", 2, InputAction::MenuUp, 1, true},
        {"down at the last stays", 2, InputAction::MenuDown, 2, false},
        {"other keys (left) do nothing", 1, InputAction::MenuLeft, 1, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        menu.ChoiceHover(c.before < 0 ? Point{0, 0} : Inside(c.before));
        ASSERT_EQ(menu.Highlight(), c.before);
        // Counted as a difference, since opening the menu and the earlier rows move the pointer
        // too.
        const int moves = host.pointerMoves;
        menu.ChoiceKey(c.action);
        EXPECT_EQ(menu.Highlight(), c.after);
        EXPECT_EQ(host.pointerMoves - moves, c.pointerMoves ? 1 : 0);
        if (c.pointerMoves) {
            const Rect rect = ChoiceRect(c.after);
            EXPECT_EQ(host.pointer, (Point{rect.left + 4, rect.bottom - 4}));
            // Where the pointer went, hover keeps the same highlight.
            menu.ChoiceHover(host.pointer);
            EXPECT_EQ(menu.Highlight(), c.after);
        }
    }
}

// A press counts when it lands inside the choice already highlighted, so the two presses before
// the last one leave the menu waiting. The answer then stores the choice's index from 0, records
// its text, empties the page and releases the script.
TEST_F(Selection, APressOnTheHighlightedChoiceAnswersTheMenu)
{
    windows.NameLabel() = Sjis("太郎");
    state.textMode = TextMode::WholePage;
    // Away from the start of the text, so that the cursor's return to (40, 30) after the answer is
    // a visible change.
    Window().cursorY = 54;
    Open("/はい/いいえ//");

    menu.ChoicePress(Inside(1)); // nothing highlighted yet
    EXPECT_EQ(state.waitState, PND_SLCT);
    menu.ChoiceHover(Inside(1));
    menu.ChoicePress(Inside(0)); // outside the highlighted choice
    EXPECT_EQ(state.waitState, PND_SLCT);
    EXPECT_FALSE(story.Register());

    menu.ChoicePress(Inside(1));
    EXPECT_EQ(state.waitState, PND_NONE);
    EXPECT_EQ(story.Register(), 1);
    EXPECT_EQ(selectionHost.backlog, (std::vector<std::string>{Sjis("いいえ")}));
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.Highlight(), -1);
    EXPECT_EQ(state.actionQueue.Head().type, ACT_SKIPPAGE);
    EXPECT_EQ(state.actionQueue.Head().params[0], 0);
    EXPECT_EQ((Point{Window().cursorX, Window().cursorY}), (Point{40, 30}));
    EXPECT_EQ(Window().line, 0);
    EXPECT_TRUE(windows.NameLabel().empty());
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(selectionHost.voiceStops, 1);
    // The choices are gone from the screen: the window is drawn empty.
    for (const Point p : {Inside(0), Inside(1), Point{100, 560}})
        EXPECT_EQ(display.At(p.x, p.y), scene.At(p.x, p.y));

    // A closed menu takes no further presses.
    menu.ChoicePress(Inside(1));
    EXPECT_EQ(selectionHost.backlog.size(), 1u);
}

struct AnswerCase {
    const char* name;
    TextMode before;
    int32_t playMode;
    TextMode after;
    int voiceStops;
    const char* entry;
};

TEST_F(Selection, TheAnswerFollowsTheSkipModeAndPlayMode)
{
    const AnswerCase cases[] = {
        {"skipping is forbidden: the voice plays on", TextMode::NoSkip, 1, TextMode::NoSkip, 0, "はい"},
        {"the held skip key keeps skipping", TextMode::SkipRead, 1, TextMode::SkipRead, 1, "はい"},
        {"novel mode closes the backlog page", TextMode::Normal, 2, TextMode::Normal, 1, "はい\\f"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place: the menu was given this very object, so the counters are reset
        // without replacing it.
        selectionHost = FakeSelectionHost{};
        state.textMode = c.before;
        state.playMode = c.playMode;
        Open("/はい/いいえ//");
        // Each menu opens without a highlight, so the first key down picks choice 0 and brings the
        // pointer onto it for the press.
        menu.ChoiceKey(InputAction::MenuDown);
        menu.ChoicePress(host.pointer);
        EXPECT_EQ(story.Register(), 0);
        EXPECT_EQ(state.textMode, c.after);
        EXPECT_EQ(selectionHost.voiceStops, c.voiceStops);
        EXPECT_EQ(selectionHost.backlog, (std::vector<std::string>{Sjis(c.entry)}));
    }
}

// Skipping turned on as a mode would run past the question, so the menu ends it. SkipRead stays
// set, but the menu waits for an answer all the same.
TEST_F(Selection, ASkipToggledOnStopsAtTheMenuWhileTheHeldKeyWaitsThere)
{
    state.textMode = TextMode::SkipAll;
    Open("/はい/いいえ//");
    EXPECT_EQ(state.textMode, TextMode::Normal);
    EXPECT_EQ(state.waitState, PND_SLCT);

    menu.ChoiceKey(InputAction::MenuDown);
    menu.ChoicePress(host.pointer);
    state.textMode = TextMode::SkipRead;
    Open("/はい/いいえ//");
    EXPECT_EQ(state.textMode, TextMode::SkipRead);
    EXPECT_EQ(state.waitState, PND_SLCT);
}

TEST_F(Selection, WindowsHiddenByThePlayerComeBackForTheMenu)
{
    host.hiddenByPlayer = true;
    Open("/はい/いいえ//");
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_EQ(host.dirty, kScreenRect);

    // While the player hides them again the menu neither hovers nor answers.
    Window().state = kWindowHiddenByPlayer;
    menu.ChoiceHover(Inside(0));
    menu.ChoiceKey(InputAction::MenuDown);
    EXPECT_EQ(menu.Highlight(), -1);
    EXPECT_TRUE(Messages().empty());
}

// A menu may be longer than its window, so redrawing the window alone would leave the choices
// below it on the screen.
TEST_F(Selection, ChoicesBelowTheWindowAreClearedWhenTheMenuCloses)
{
    Window().cursorY = 30 + 2 * 24; // the window's last line
    Open("/一/二/三/四/五/六/七/八//");
    ASSERT_GT(ChoiceRect(7).bottom, Window().Bounds().bottom);
    // Choices start at 500 + 78 = 578, so the sixth covers rows 698 to 721 and this row lies in
    // it. The colour is put on the presented layer alone, so it goes away only if the area is
    // taken from the scene again.
    for (int i = 0; i < kScreenWidth; ++i)
        display.Set(i, 715, 0xFF123456); // something drawn over the scene there
    menu.ChoiceHover(Inside(7));
    menu.ChoicePress(Inside(7));
    EXPECT_EQ(story.Register(), 7);
    EXPECT_EQ(display.At(100, 715), scene.At(100, 715));
}

// Saved data is held to the same limits as a parsed line: twenty choices are cut to the first
// fifteen, and their texts to the longest allowed.
TEST_F(Selection, ASavedMenuComesBackWithAtMostFifteenChoices)
{
    std::vector<Choice> saved(20);
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] = Choice{40, static_cast<int>(30 + 24 * i), 240, 24, std::string(300, '\x82')};
    menu.Restore(saved);
    ASSERT_EQ(menu.Choices().Count(), kMaxChoices);
    EXPECT_EQ(menu.Highlight(), -1);
    EXPECT_EQ(menu.Choices().At(14).y, 30 + 24 * 14);
    // An upper bound and not an exact size: these bytes are all first halves of characters, so
    // where a cut on a character boundary falls is left open.
    EXPECT_LE(menu.Choices().At(0).text.size(), kMaxChoiceText);

    // The window is shown by hand here, as it would be before the pointer is placed on a menu that
    // came back.
    Window().state = kWindowShown;
    menu.PointAtFirstChoice();
    EXPECT_EQ(host.pointer, (Point{44, 549}));
}

TEST_F(Selection, TheRunnerSeesTheOpenMenu)
{
    const SelectionStateReporter reporter(menu);
    // Hides the fixture's member of the same name: from here on state() is the reporter's text.
    const auto state = [&] {
        JsonWriter json;
        json.BeginObject();
        reporter.WriteState(json);
        json.EndObject();
        return json.Text();
    };
    EXPECT_EQ(state(), R"({"choices":null})");
    EXPECT_EQ(reporter.ConditionValue("choices"), "0");

    Open("/はい/いいえ//");
    menu.ChoiceHover(Inside(1));
    EXPECT_EQ(state(), R"({"choices":{"count":2,"highlight":1,"texts":["はい","いいえ"]}})");
    EXPECT_EQ(reporter.ConditionValue("choices"), "2");
    EXPECT_EQ(reporter.ConditionValue("highlight"), "1");
    EXPECT_EQ(reporter.ConditionValue("choice:1"), "いいえ");
    // A choice that does not exist, or a number that cannot be read, gives an empty text. A name
    // the reporter does not know gives no value at all, as the last check shows.
    EXPECT_EQ(reporter.ConditionValue("choice:2"), "");
    EXPECT_EQ(reporter.ConditionValue("choice:x"), "");
    EXPECT_FALSE(reporter.ConditionValue("wait"));
}


// The backlog the selection adds its entries to.
class BacklogRecord final : public script::IBacklogText {
public:
    explicit BacklogRecord(std::vector<std::string>& backlog) : m_backlog(backlog) {}
    void AppendBacklog(std::string_view text) override { m_backlog.emplace_back(text); }
    void ClearBacklog() override { m_backlog.clear(); }

private:
    // Refers to the caller's list, which therefore has to outlive this object.
    std::vector<std::string>& m_backlog;
};

// Connects the menu to a running script, so that a selection line opens it and its answer reaches
// the script's own variables. The script's text goes to the backlog here, while the menu's entries
// go to its selection host.
class SelectionFlow : public MenuFixture {
public:
    SelectionFlow()
    {
        RegisterWindowCommands(interpreter.Commands(), windows);
        story.backlog = &backlogRecord;
        story.selection = &menu;
    }

    // Puts the body between a fixed start, which makes the same kind of window as the other tests
    // use and a variable r, and an end that adds 100 to r. A value of 100 or more thus shows that
    // the script got past the body.
    void Script(std::string_view utf8Body)
    {
        settings.lineSpacing = 0;
        story.files.loose["txt\\START.TXT"] =
            Sjis(std::string("::START\nwnd(1)\nwnd(0, POS, 0, 500)\nwnd(0, SIZE, 1280, 220)\n"
                             "wnd(0, TXT, 40, 30, 24, 24, 3, 10)\nvar %r\n") +
                 std::string(utf8Body) + "\n%r+=100\n終わり\n::END\n");
        interpreter.Start();
    }
    // Frames of the script while nothing waits; the closing text line waits
    // in PND_TYPING.
    void Run(int frames = 20)
    {
        for (int i = 0; i < frames && state.waitState == PND_NONE; ++i) {
            script::StepResult result = script::StepResult::StepAgain;
            while (result == script::StepResult::StepAgain)
                result = interpreter.Step();
        }
    }
    // The name is given without its % sign. The variable exists once the script has run its first
    // lines, so call Run before this.
    int R() { return interpreter.Variables().Find("r")->Int(); }

    std::vector<std::string> backlog;
    BacklogRecord backlogRecord{backlog};
    script::Interpreter& interpreter = story.interpreter;
};

TEST_F(SelectionFlow, TheScriptBranchesOnTheAnswerInReg)
{
    Script("/はい/いいえ//\n^if(%reg==1)\n%r=2\n^else\n%r=1\n^endi");
    Run();
    ASSERT_EQ(state.waitState, PND_SLCT);
    // Still 0, so the lines after the menu have not run while it waits.
    EXPECT_EQ(R(), 0);
    menu.ChoiceHover(Inside(1));
    menu.ChoicePress(Inside(1));
    Run();
    // The second choice sets r to 2 and the closing line adds 100. The first choice would have
    // given 101, and no branch at all 100.
    EXPECT_EQ(R(), 102);
    EXPECT_EQ(selectionHost.backlog, (std::vector<std::string>{Sjis("いいえ")}));
}

TEST_F(SelectionFlow, ALineOfSixteenChoicesIsPassedOver)
{
    Script(Numbered(16, "//"));
    Run();
    EXPECT_EQ(R(), 100);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Window().state, kWindowShown);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}


class SelectionInScene : public SceneFixture {};

TEST_F(SelectionInScene, WindowsBroughtBackAtAMenuShowItsChoicesAgain)
{
    Window().state = kWindowShown;
    state.waitState = PND_SLCT;
    driver.Cancel(); // hides the windows
    ASSERT_TRUE(driver.WindowsHiddenByPlayer());
    // The click that brings the windows back must not answer the menu as well, or the player would
    // choose something that was not visible when clicking.
    Click(); // only brings them back
    EXPECT_FALSE(driver.WindowsHiddenByPlayer());
    EXPECT_EQ(selection.redraws, 1);
    EXPECT_EQ(selection.takes, 0);
}

} // namespace
} // namespace zav::scene::testing
