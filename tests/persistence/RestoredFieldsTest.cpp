// Every field a load puts back, at the ends of its range and just past
// them: a value its command could have left there loads, anything else is
// refused as damaged before the game changes; the saved wait must be one
// the engine can go on from, and every return frame must still exist.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "persistence/SlotFormat.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/ScenarioGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace zav::persistence {
namespace {

using test::SolidBitmap;

// Shown when the content of a slot is refused. A well-formed slot whose return place is missing
// from the script gets a different, shorter message, which the return-frame test passes in itself.
constexpr const char* kDamaged = "セーブデータが壊れているため、ロードできませんでした。";

// A framed window with both prompts, a text box and a window button; a
// background and a three-cell sprite; a screen button with its caption, a
// shown gauge, a filter; the prompt inside a ^gsb call.
constexpr const char* kScript = "::START\n"
                                "mode(1)\n"
                                "spr(3)\n"
                                "wnd(1)\n"
                                "wnd(0, SIZE, 1280, 220)\n"
                                "wnd(0, POS, 0, 500)\n"
                                "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                                "wnd(0, 5, 20, 20, 1240, 180, 0x102030)\n"
                                "wnd(0, FRM, \"frame\", 0, 0)\n"
                                "wnd(0, FP, \"icon\", 1200, 180)\n"
                                "wnd(0, PP, \"icon\")\n"
                                "wnd(0, BTN, \"btn\", \"quicksave\", 1100, 10, \"btn\", 1100, 10)\n"
                                "bgon(\"bg\", 0, 0)\n"
                                "chon(1, \"strip\", 100, 50, 1, 2)\n"
                                "btn(1)\n"
                                "btnset(0, \"btn\", 900, 150, \"はい\", 12, 4)\n"
                                "gg(1)\n"
                                "gg(0, SIZE, 380, 12)\n"
                                "gg(0, POS, 450, 68)\n"
                                "gg(0, COLOR, 0xFFD36A)\n"
                                "gg(0, MAX, 100)\n"
                                "gg(0, VALUE, 40)\n"
                                "ggon(0, 0)\n"
                                "filter(1, \"ov\", 2, 1)\n"
                                "ud(0)\n"
                                "^gsb(START.SUB)\n"
                                "戻りました。\n"
                                ":IDLE\nwait(1000)\n^jp(IDLE)\n"
                                "::SUB\n"
                                "[太郎]「こんにちは」\n"
                                "^ret\n"
                                "::END\n";

// One changed slot: what the row changes in the saved game.
struct Row {
    std::string name;
    // Works on a copy of the saved image, so one row's change does not carry over into the next.
    std::function<void(SlotImage&)> edit;
};

// The line of the ^gsb in kScript.
constexpr int32_t kCallLine = 26;

// Runs one real game per test up to a prompt, saves it to slot 0 and keeps the decoded image. A
// row changes that image, writes it to slot 1 and loads it from there. As the engine made the
// image itself, the row's change is what decides between loading and refusal. ExpectRefused
// compares the game before and after the attempt, while ExpectLoaded lets the game run on.
class RestoredFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so that tests of this fixture do not meet
        // each other's slots.
        m_work = test::TestWorkDir("restored-fields-" +
                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        const std::string game = m_work + "/game";
        test::WriteGameScript(game, kScript);
        test::WriteGameFile(game + "/GRP/bg.bmp", SolidBitmap(1280, 720, 0x304060));
        test::WriteGameFile(game + "/GRP/frame.bmp", SolidBitmap(1280, 220, 0x202020));
        test::WriteGameFile(game + "/GRP/icon.bmp", SolidBitmap(24, 72, 0xFFFFFF));
        test::WriteGameFile(game + "/GRP/btn.bmp", SolidBitmap(60, 90, 0x0000FF));
        // Three cells stacked in a picture of 100x300, numbered from 0. Cell 2 is therefore the
        // last that loads and 3 the first that is refused.
        test::WriteGameFile(game + "/GRP/strip.bmp", SolidBitmap(100, 300, 0xC08040));
        test::WriteGameFile(game + "/GRP/ov.bmp", SolidBitmap(1280, 720, 0x00FF00));
        auto backend = std::make_unique<platform::HeadlessBackend>();
        // The pointer is taken before the backend moves into the platform, which owns it from then
        // on. It is valid for as long as m_platform lives and gives the tests access to the
        // message boxes.
        m_backend = backend.get();
        m_platform = std::make_unique<platform::Platform>(std::move(backend));
        EngineOptions options;
        options.gameDir = game;
        options.saveDir = m_work + "/saves";
        m_app = std::make_unique<CAppBase>(*m_platform, options);
        ASSERT_TRUE(m_app->Startup());
        // The first PND_PPROMPT comes inside SUB, so the save also holds the frame of the ^gsb,
        // which the return-frame test needs.
        RunUntilPrompt();
        ASSERT_TRUE(Slots().SaveSlot(0, {}, ""));
        // Keeping the image decoded lets a row change one field and have EncodeSlot write a
        // well-formed file again. A refusal then comes from the value and not from a broken
        // layout.
        std::optional<SlotImage> image = DecodeSlot(*platform::ReadFile(SavePath(0)));
        ASSERT_TRUE(image);
        m_saved = std::move(*image);
    }
    void TearDown() override
    {
        if (m_app)
            m_app->Teardown();
    }

    CZavBase& Engine() { return *m_app->Engine(); }
    GameSlots& Slots() { return Engine().Scene()->Slots(); }
    std::string SavePath(int slot) const { return m_work + "/saves/" + SlotFileName(slot); }

    // One turn is a Pump and a FrameStep. The limit of 2000 turns makes a game that hangs fail the
    // assertion instead of looping forever. If the game is already at PND_PPROMPT no turn is made,
    // so a caller that wants the next prompt has to leave the present one first.
    void RunUntilPrompt()
    {
        for (int i = 0; i < 2000 && Engine().State().waitState != PND_PPROMPT; ++i) {
            Engine().Pump();
            Engine().FrameStep();
        }
        ASSERT_EQ(Engine().State().waitState, PND_PPROMPT);
    }

    // The load's cross-fade holds the script; then the saved wait is in force.
    void UntilFadeEnds()
    {
        // Reaching the limit is not reported here; the callers' own checks of the wait or the line
        // show it.
        for (int i = 0; i < 2000 && Engine().State().waitState == PND_BUSY; ++i) {
            Engine().Pump();
            Engine().FrameStep();
        }
    }

    // Everything the reporters show but the slot list.
    std::string State()
    {
        JsonWriter json;
        json.BeginObject();
        // The slot list is left out because the test writes slot 1 between two snapshots, which
        // may change that list without the game having changed.
        for (const IStateReporter* reporter : Engine().Reporters().All()) {
            if (reporter != &Engine().Scene()->SlotsReporter())
                reporter->WriteState(json);
        }
        json.EndObject();
        return json.Text();
    }

    // Writes the saved game changed by `edit` into slot 1.
    void WriteEdited(const std::function<void(SlotImage&)>& edit)
    {
        SlotImage image = m_saved;
        edit(image);
        test::WriteGameFile(SavePath(1), EncodeSlot(image));
    }

    // Each row's slot is refused with `text` and leaves the game as it was.
    void ExpectRefused(const std::vector<Row>& rows, const std::string& text)
    {
        // One snapshot serves all rows, since a refused load has to leave the state alone. If one
        // row does change the game, the rows after it fail as well, so the first failure is the
        // one to look at.
        const std::string before = State();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            WriteEdited(row.edit);
            const size_t boxes = m_backend->MessageBoxes().size();
            EXPECT_FALSE(Slots().LoadSlot(1));
            // The count has to be asserted before back() is used: the list could be empty, and an
            // old box with the same text could pass for a new one.
            ASSERT_EQ(m_backend->MessageBoxes().size(), boxes + 1);
            EXPECT_EQ(m_backend->MessageBoxes().back().text, text);
            EXPECT_EQ(State(), before);
        }
    }

    // Each row's slot loads, and the game then waits at a prompt again.
    void ExpectLoaded(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            WriteEdited(row.edit);
            const size_t boxes = m_backend->MessageBoxes().size();
            // The rows load one after another into the same game, so a load also has to work over
            // a state that still holds the extreme value of the row before.
            EXPECT_TRUE(Slots().LoadSlot(1));
            EXPECT_EQ(m_backend->MessageBoxes().size(), boxes);
            // Past the load's cross-fade the engine draws the restored game.
            for (int i = 0; i < 60; ++i) {
                // Being accepted is not enough: these turns carry the value on into the running
                // and drawing of the game.
                Engine().Pump();
                Engine().FrameStep();
            }
        }
    }

    std::string m_work;
    platform::HeadlessBackend* m_backend = nullptr;
    // The app is built on *m_platform. Members are destroyed in reverse order, so this one has to
    // stay declared before m_app to outlive it.
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<CAppBase> m_app;
    SlotImage m_saved;
};

// Rows setting one field to each value.
template <class Set>
void AddRows(std::vector<Row>& rows, const std::string& field, std::initializer_list<int64_t> values,
             Set set)
{
    for (const int64_t v : values) {
        const auto value = static_cast<int32_t>(v);
        // The setter and the value are captured by copy because the row runs long after this call
        // has returned.
        rows.push_back({field + " = " + std::to_string(value), [set, value](SlotImage& i) { set(i, value); }});
    }
}

// Just past a 16-bit field's range, and the ends of the word.
constexpr std::initializer_list<int64_t> kPast16 = {INT_MIN, -32769, 32768, INT_MAX};

// Moves one field of window 0 at a time past its range. The range has to be checked on the full
// 32-bit word: cut to 16 bits, -32769 would become 32767 and 32768 would become -32768, and both
// would look valid.
TEST_F(RestoredFields, WindowFieldsOutsideWhatWndSetsAreRefused)
{
    std::vector<Row> rows;
    using W = scene::SavedWindow;
    const std::pair<const char*, int32_t W::*> coordinates[] = {
        {"x", &W::x},         {"y", &W::y},         {"width", &W::width},       {"height", &W::height},
        {"box x", &W::boxX},  {"box y", &W::boxY},  {"box width", &W::boxWidth}, {"box height", &W::boxHeight},
        {"text x", &W::originX}, {"text y", &W::originY},
    };
    // A pointer to a member lets one setter serve all the coordinates of the table. It is copied
    // into the lambda, as the loop variable is gone when the row runs.
    for (const auto& [name, member] : coordinates)
        AddRows(rows, std::string("window ") + name, kPast16, [m = member](SlotImage& i, int32_t v) {
            i.windows[0].*m = v;
        });
    const char* layout[] = {"line height", "char width", "lines", "chars per line"};
    // The names stand in the order of the entries of layout, so index 1 is the char width and 2
    // the lines. 128 is one past the 127 that still loads for those two.
    for (size_t k = 0; k < 4; ++k)
        AddRows(rows, std::string("window ") + layout[k], {INT_MIN, -1, 128, INT_MAX},
                [k](SlotImage& i, int32_t v) { i.windows[0].layout[k] = v; });
    const std::pair<const char*, scene::SavedPicture W::*> pictures[] = {
        {"frame", &W::frame}, {"page prompt", &W::pagePrompt}, {"line prompt", &W::linePrompt}};
    // Each of the three pictures has a position of its own inside the window, so a check of the
    // window's own x and y does not cover them.
    for (const auto& [name, member] : pictures) {
        AddRows(rows, std::string(name) + " x", kPast16, [m = member](SlotImage& i, int32_t v) {
            (i.windows[0].*m).x = v;
        });
        AddRows(rows, std::string(name) + " y", kPast16, [m = member](SlotImage& i, int32_t v) {
            (i.windows[0].*m).y = v;
        });
    }
    using B = scene::SavedWindowButton;
    const std::pair<const char*, int32_t B::*> button[] = {
        {"x", &B::x}, {"y", &B::y}, {"hover x", &B::hoverX}, {"hover y", &B::hoverY}};
    for (const auto& [name, member] : button)
        AddRows(rows, std::string("window button ") + name, kPast16, [m = member](SlotImage& i, int32_t v) {
            i.windows[0].buttons[0].*m = v;
        });
    // The script opens one window, number 0, so 1 is the first number without a window. On the low
    // side the list starts at -2, as -1 is not counted among the refused values.
    AddRows(rows, "current window", {INT_MIN, -2, 1, INT_MAX},
            [](SlotImage& i, int32_t v) { i.header.page.currentWindow = v; });
    ExpectRefused(rows, kDamaged);
}

TEST_F(RestoredFields, SpriteFieldsOutsideWhatTheirCommandsSetAreRefused)
{
    std::vector<Row> rows;
    AddRows(rows, "sprite x", kPast16, [](SlotImage& i, int32_t v) { i.sprites[1].x = v; });
    AddRows(rows, "sprite y", kPast16, [](SlotImage& i, int32_t v) { i.sprites[1].y = v; });
    AddRows(rows, "background x", kPast16, [](SlotImage& i, int32_t v) { i.sprites[0].x = v; });
    // 32767 is refused although it fits a signed 16-bit field: with cells counted from 0 it would
    // mean 32768 cells, one more than such a field can count.
    AddRows(rows, "sprite last cell", {INT_MIN, -1, 32767, INT_MAX},
            [](SlotImage& i, int32_t v) { i.sprites[1].lastCell = v; });
    AddRows(rows, "sprite cell", {INT_MIN, -1, 3, INT_MAX}, [](SlotImage& i, int32_t v) { i.sprites[1].cell = v; });
    // Plain kinds 0 to 3 are in range, and 0x81 and 0x83 load as well. 0x80 and 0x84 are refused,
    // so the high bit does not spare the low part its own check, and the low part may not be 0
    // beside it.
    AddRows(rows, "sprite kind", {INT_MIN, -1, 4, 0x80, 0x84, INT_MAX},
            [](SlotImage& i, int32_t v) { i.sprites[1].kind = v; });
    AddRows(rows, "sprite draw mode", {INT_MIN, -1, 6, INT_MAX},
            [](SlotImage& i, int32_t v) { i.sprites[1].drawMode = v; });
    AddRows(rows, "sprite anchor", {INT_MIN, -1, 3, INT_MAX},
            [](SlotImage& i, int32_t v) { i.sprites[1].anchor = v; });
    // A colour has 24 bits, and 0x1000000 is the first value above 0xFFFFFF. The field is
    // unsigned, so -1 arrives as 0xFFFFFFFF and INT_MIN as 0x80000000, both with bits set above
    // the colour.
    AddRows(rows, "fill colour", {INT_MIN, 0x1000000, -1}, [](SlotImage& i, int32_t v) {
        i.effects.fill = static_cast<uint32_t>(v);
    });
    ExpectRefused(rows, kDamaged);
}

TEST_F(RestoredFields, ButtonGaugeAndEffectFieldsOutsideTheirCommandsAreRefused)
{
    std::vector<Row> rows;
    AddRows(rows, "button x", kPast16, [](SlotImage& i, int32_t v) { i.buttons[0].x = v; });
    AddRows(rows, "button y", kPast16, [](SlotImage& i, int32_t v) { i.buttons[0].y = v; });
    AddRows(rows, "caption x", kPast16, [](SlotImage& i, int32_t v) { i.buttons[0].captionX = v; });
    AddRows(rows, "caption y", kPast16, [](SlotImage& i, int32_t v) { i.buttons[0].captionY = v; });
    using G = scene::SavedGauge;
    const std::pair<const char*, int32_t G::*> gauge[] = {{"x", &G::x},           {"y", &G::y},
                                                          {"width", &G::width},   {"height", &G::height},
                                                          {"maximum", &G::maximum}, {"value", &G::value}};
    // The maximum and the value of a gauge are held to the same signed 16-bit range as its place
    // and size.
    for (const auto& [name, member] : gauge)
        AddRows(rows, std::string("gauge ") + name, kPast16, [m = member](SlotImage& i, int32_t v) {
            i.gauges[0].*m = v;
        });
    // The transparency is stored in form3. Its upper limit has nothing to do with the width of the
    // field: 101 is already refused.
    AddRows(rows, "gauge transparency", {INT_MIN, -1, 101, INT_MAX},
            [](SlotImage& i, int32_t v) { i.gauges[0].form3 = v; });
    // A flag is stored as a whole word, and 2 or -1 is refused instead of being taken as "true".
    // The two text flags below follow the same rule.
    AddRows(rows, "gauge shown", {INT_MIN, -1, 2, INT_MAX}, [](SlotImage& i, int32_t v) { i.gauges[0].visible = v; });
    // The direction has a wider limit than the coordinates. 65536 is 0x10000, the first value that
    // needs a 17th bit, and 32768 is not listed as refused here.
    AddRows(rows, "gauge direction", {INT_MIN, -1, 65536, INT_MAX},
            [](SlotImage& i, int32_t v) { i.gauges[0].direction = v; });
    AddRows(rows, "raster variant", {INT_MIN, -1, 3, INT_MAX},
            [](SlotImage& i, int32_t v) { i.effects.rasterParameter = v; });
    AddRows(rows, "read-text flag", {INT_MIN, -1, 2, INT_MAX},
            [](SlotImage& i, int32_t v) { i.effects.readTextFlag = v; });
    AddRows(rows, "inline text flag", {INT_MIN, -1, 2, INT_MAX},
            [](SlotImage& i, int32_t v) { i.header.page.textFlag = v; });
    // Music, sound effect and ambience store their modes separately, so a bad mode in one has to
    // be found while the other two are good.
    AddRows(rows, "music mode", {INT_MIN, -1, 4, INT_MAX}, [](SlotImage& i, int32_t v) { i.header.sound.music.mode = v; });
    AddRows(rows, "sound-effect mode", {INT_MIN, -1, 4, INT_MAX},
            [](SlotImage& i, int32_t v) { i.header.sound.soundEffect.mode = v; });
    AddRows(rows, "ambience mode", {INT_MIN, -1, 4, INT_MAX},
            [](SlotImage& i, int32_t v) { i.header.sound.ambience.mode = v; });
    ExpectRefused(rows, kDamaged);
}

// The ends of every range load.
TEST_F(RestoredFields, FieldsAtTheEndsOfTheirRangesLoad)
{
    // These rows are the inner neighbours of the refused ones: 32767 loads where 32768 does not,
    // 127 where 128 does not, and cell 2 where cell 3 does not. When a limit is moved, both sides
    // need changing.
    std::vector<Row> rows;
    AddRows(rows, "window x", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.windows[0].x = v; });
    AddRows(rows, "window width", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.windows[0].width = v; });
    AddRows(rows, "text x", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.windows[0].originX = v; });
    AddRows(rows, "box width", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.windows[0].boxWidth = v; });
    AddRows(rows, "window char width", {0, 127}, [](SlotImage& i, int32_t v) { i.windows[0].layout[1] = v; });
    AddRows(rows, "window lines", {0, 127}, [](SlotImage& i, int32_t v) { i.windows[0].layout[2] = v; });
    AddRows(rows, "window button x", {-32768, 32767},
            [](SlotImage& i, int32_t v) { i.windows[0].buttons[0].x = v; });
    AddRows(rows, "sprite x", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.sprites[1].x = v; });
    AddRows(rows, "sprite cell", {0, 2}, [](SlotImage& i, int32_t v) { i.sprites[1].cell = v; });
    // On the last sprite: a system sprite below a normal one is warned of.
    AddRows(rows, "sprite kind", {0, 3, 0x81, 0x83}, [](SlotImage& i, int32_t v) { i.sprites[2].kind = v; });
    AddRows(rows, "sprite draw mode", {0, 5}, [](SlotImage& i, int32_t v) { i.sprites[1].drawMode = v; });
    AddRows(rows, "gauge width", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.gauges[0].width = v; });
    // Zero is tried beside the two ends because a maximum is easily used as a divisor. The gauge
    // is shown, so the turns made after the load would run into such a division.
    AddRows(rows, "gauge maximum", {-32768, 0, 32767}, [](SlotImage& i, int32_t v) { i.gauges[0].maximum = v; });
    AddRows(rows, "gauge value", {-32768, 32767}, [](SlotImage& i, int32_t v) { i.gauges[0].value = v; });
    // This field, the play mode, the return button, the fall kind and the filter offsets have no
    // refused values in the range tests, so their ends are those of the 32-bit word.
    AddRows(rows, "colour filter mode", {INT_MIN, INT_MAX},
            [](SlotImage& i, int32_t v) { i.header.colourFilterMode = v; });
    AddRows(rows, "play mode", {INT_MIN, INT_MAX}, [](SlotImage& i, int32_t v) { i.header.playMode = v; });
    AddRows(rows, "return button", {INT_MIN, INT_MAX}, [](SlotImage& i, int32_t v) { i.effects.returnButton = v; });
    AddRows(rows, "fall kind", {INT_MIN, INT_MAX}, [](SlotImage& i, int32_t v) {
        i.effects.fallState = 1;
        i.effects.fallKind = v;
    });
    AddRows(rows, "filter offset x", {INT_MIN, INT_MAX}, [](SlotImage& i, int32_t v) { i.effects.filterX = v; });
    AddRows(rows, "filter offset y", {INT_MIN, INT_MAX}, [](SlotImage& i, int32_t v) { i.effects.filterY = v; });
    AddRows(rows, "filter velocity", {-32768, 32767}, [](SlotImage& i, int32_t v) {
        // The casts keep the braced list from narrowing. Both values fit 16 bits, so nothing is
        // lost.
        i.header.filterVelocity = {static_cast<int16_t>(v), static_cast<int16_t>(v)};
    });
    ExpectLoaded(rows);
}

// A load must not restore a wait that would leave the player stuck, such as one for typing, a
// movie or a fade, or one whose choice or button is missing.
TEST_F(RestoredFields, WaitsNoInputWouldEndAreRefused)
{
    // The wait state is a set of bits, so a file can hold combinations as well as single waits.
    // The rows therefore try pairs and all bits at once, and a pair is refused even if one of its
    // waits would load alone, as PND_PPROMPT does.
    const auto wait = [](WaitState w) { return [w](SlotImage& i) { i.header.waitState = w; }; };
    const std::vector<Row> rows = {
        {"typing", wait(PND_TYPING)},
        {"a movie", wait(PND_AVI)},
        {"a sound fade", wait(PND_SOUNDFADE)},
        {"a window fade", wait(PND_WINDOWFADE)},
        {"a timed action in a window fade", wait(PND_WINDOWFADE_BUSY)},
        {"the backlog", wait(PND_BACKLOG)},
        {"the backlog over a prompt", wait(PND_BACKLOG | PND_PPROMPT)},
        {"two waits at once", wait(PND_TIMER | PND_PAUSE)},
        {"every bit", wait(0xFFFFFFFFu)},
        {"a choice without choices", wait(PND_SLCT)},
        {"a button wait without a button",
         [](SlotImage& i) {
             // PND_BUTTON by itself loads with this save, as the next test shows. Clearing the
             // picture of the one button set by the script takes away what could be clicked, and
             // that is what gets refused.
             i.header.waitState = PND_BUTTON;
             i.buttons[0].picture.clear();
         }},
        {"a button wait that ignores clicks without a cancel value",
         [](SlotImage& i) {
             // It is the combination that is refused. The button is still there and the play mode
             // has no refused value of its own, but with play mode 0 and no cancel value the wait
             // could not be ended.
             i.header.waitState = PND_BUTTON;
             i.header.playMode = 0;
             i.effects.returnButton = scene::kNoCancelValue;
         }},
    };
    ExpectRefused(rows, kDamaged);
}

TEST_F(RestoredFields, WaitsTheGameGoesOnFromLoadAndEnd)
{
    struct Case {
        const char* name;
        std::function<void(SlotImage&)> edit;
        // The wait expected once the cross-fade is over. PND_NONE means that the script has gone
        // on by itself.
        WaitState afterLoad;
        bool click; // a click comes before the script goes on
    };
    const auto wait = [](WaitState w) { return [w](SlotImage& i) { i.header.waitState = w; }; };
    const Case cases[] = {
        {"no wait", wait(PND_NONE), PND_NONE, false},
        // The wait of a save screen the script opened.
        {"the script held by a screen", wait(PND_BUSY), PND_NONE, false},
        {"a timer", wait(PND_TIMER), PND_TIMER, false},
        {"a pause", wait(PND_PAUSE), PND_PAUSE, true},
        {"a line prompt", wait(PND_PPROMPT), PND_PPROMPT, true},
        {"a page prompt", wait(PND_FPROMPT), PND_FPROMPT, true},
        {"a choice",
         [](SlotImage& i) {
             i.header.waitState = PND_SLCT;
             // The script offers no choice, so the saved list is empty and one entry has to be
             // added. The same wait without an entry is refused in the test above.
             i.choices.push_back({40, 40, 200, 30, "はい"});
         },
         PND_SLCT, false},
        {"a button wait", wait(PND_BUTTON), PND_BUTTON, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteEdited(c.edit);
        ASSERT_TRUE(Slots().LoadSlot(1));
        // The wait is in force once the cross-fade is over.
        UntilFadeEnds();
        if (c.afterLoad == PND_NONE) {
            // The script went on: past the ^ret, at the next prompt.
            RunUntilPrompt();
            // The save was made inside SUB. Going on from there, ^ret leads back behind the ^gsb,
            // and the line after it stops at its own prompt under START. The label SUB would mean
            // that the script had not returned.
            EXPECT_EQ(Engine().Scene()->Interpreter().Label(), "START");
            continue;
        }
        EXPECT_EQ(Engine().State().waitState, c.afterLoad);
        if (c.click) {
            // Advance takes the place of the click. What comes next differs between the cases, so
            // the check is just that the restored wait has ended.
            Engine().Scene()->Driver().Advance();
            EXPECT_NE(Engine().State().waitState, c.afterLoad);
        }
    }
}

TEST_F(RestoredFields, ReturnFramesThatNoLongerExistAreRefused)
{
    // Frame 0 is the bottom one and frame 1 the ^gsb. The edits below address the stack by these
    // positions, so the layout is asserted first.
    ASSERT_EQ(m_saved.stack.size(), 2u);
    ASSERT_EQ(m_saved.stack[1].kind, "gsb");
    const auto call = [](std::function<void(script::StackFrame&)> edit) {
        return [edit](SlotImage& i) { edit(i.stack[1]); };
    };
    // The new frame goes on top of the stack, so the first ^ret after the load uses it before the
    // ^gsb below.
    const auto jsb = [](int32_t line) {
        return [line](SlotImage& i) { i.stack.push_back({"jsb", "", "SUB", line, ""}); };
    };
    // These frames are well formed, but their place is not in the script, so the message does not
    // speak of damage. The last row puts its frame below the ^gsb, where the next ^ret would not
    // reach it: the whole stack is checked at the load, not just its top.
    ExpectRefused({{"a ^gsb returning past the end", call([](script::StackFrame& f) { f.line = 9999; })},
                   {"a ^gsb returning to a file that is gone", call([](script::StackFrame& f) { f.file = "GONE"; })},
                   {"a ^gsb returning to a label that is gone",
                    call([](script::StackFrame& f) { f.label = "GONE"; })},
                   {"a ^jsb returning past the end", jsb(9999)},
                   {"a ^jsb below the ^gsb returning past the end",
                    [](SlotImage& i) { i.stack.insert(i.stack.begin() + 1, {"jsb", "", "START", 9999, ""}); }}},
                  "ロードできませんでした。");
    ExpectRefused({{"a frame the interpreter does not make",
                    [](SlotImage& i) { i.stack.push_back({"if", "", "", 1, ""}); }},
                   {"a bottom frame above the bottom", [](SlotImage& i) { i.stack.push_back({"top"}); }},
                   {"a ^gsb returning to line 0", call([](script::StackFrame& f) { f.line = 0; })},
                   {"a loop at line 0", [](SlotImage& i) { i.stack.push_back({"wh", "", "", 0, ""}); }}},
                  kDamaged);

    // A ^jsb back to a line that exists: its ^ret goes on after that line.
    WriteEdited(jsb(kCallLine));
    ASSERT_TRUE(Slots().LoadSlot(1));
    UntilFadeEnds();
    // The load comes back at the prompt the game was saved at, and RunUntilPrompt would return at
    // once there. Advance ends that prompt so that the script can reach its ^ret.
    Engine().Scene()->Driver().Advance();
    RunUntilPrompt();
    EXPECT_EQ(Engine().Scene()->Interpreter().Line(), kCallLine + 1);
}

} // namespace
} // namespace zav::persistence
