// Slot files in the running engine: the byte layout of an empty state, the
// comment's cut, the slot-to-file table, a re-save, a table of damaged
// files that every load refuses with a message, leaving the game as it was,
// and the screen effects a load takes up again.
#include "base/ImageWriter.h"
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "graphics/PictureWriter.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"
#include "tests/support/SoundFiles.h"
#include "tests/persistence/SaveFolderFixture.h"
#include "tests/support/ScenarioGame.h"

#include <cstring>
#include <functional>
#include <random>

namespace zav::persistence {

using test::SolidBitmap;

namespace {

// Builds an expected byte run from 32-bit words, four bytes each, so a tag, a count and a number
// can all be written in one list. A negative value has to be cast to uint32_t by the caller, as
// the -1 of the BUF section is.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    ImageWriter out;
    for (const uint32_t w : words)
        out.Word(w);
    return std::move(out.Image());
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A text in a field of fixed size: the text's bytes, then zeros up to `size`. Field("START", 32)
// gives 5 letters and 27 zeros. A text longer than `size` would be cut by the resize and have no
// ending zero.
std::vector<uint8_t> Field(std::string_view text, size_t size)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(size, 0);
    return bytes;
}

// Pins the file format byte by byte: the expected image is put together by hand, independent of
// the encoder, so a field moved, widened or left out shows even where encoder and decoder agree
// with each other.
TEST(SlotFormat, AnEmptyStateWritesEveryTagInOrder)
{
    SlotImage image;
    image.header.file = "START";
    image.header.label = "START";
    image.header.line = 3;
    // A frame of kind "top" takes one word in the expected bytes, its tag, with no file, label or
    // line after it.
    image.stack.push_back({"top"});
    SavedVariable reg;
    reg.name = "reg";
    reg.kindChar = '$';
    reg.value = script::Value::Text("");
    image.variables.push_back(reg);

    // The first word, 1, marks a slot that holds a save. The second is the place of the
    // thumbnail's hash, 0 here. These 16 bytes and the fields of fixed size after them give the
    // offsets the other tests use: memo at 16, comment at 80, script file at 144, line at 240.
    std::vector<uint8_t> expected = Words({1, 0, 0, 0});
    Append(expected, Field("", 64));          // memo
    Append(expected, Field("", 32));          // comment
    Append(expected, Field("", 32));          // speaker
    Append(expected, Field("START", 32));     // file
    Append(expected, Field("START", 32));     // label
    Append(expected, Field("", 32));          // block label
    Append(expected, Words({3, 0, 0, 0}));    // line, read offset, empty page and line texts
    Append(expected, Words({0, 0}));          // music mode, music number
    Append(expected, Field("", 32));
    Append(expected, Words({0}));
    Append(expected, Field("", 32));
    Append(expected, Words({0}));
    Append(expected, Field("", 32));
    Append(expected, Words({0, 0, 0, 0, 0, 0, TagWord("STK")}));
    Append(expected, Words({TagWord("top"), TagWord("VAR")}));
    // The name "reg" with its ending zero fills exactly one word, so TagWord can write it. The
    // kind character takes a whole word and the empty text value a word of zeros. DEF follows at
    // once because there are no constants, and the 0 after SEL is the count of choices.
    Append(expected, Words({TagWord("reg"), '$', 0, TagWord("DEF"), TagWord("SEL"), 0}));
    Append(expected, Words({TagWord("WND"), TagWord("SPR")}));
    // The effects of an untouched image are not all zero: the fourth word is 1 and the fifth, the
    // return button, is -1. A changed default in the image shows here.
    Append(expected, Words({TagWord("BUF"), 0, 0, 0, 1, static_cast<uint32_t>(-1), 0, 0, 0}));
    Append(expected, Field("", 32));
    Append(expected, Words({0, 0, TagWord("BTN"), TagWord("ANM"), TagWord("GG")}));
    const std::vector<uint8_t> bytes = EncodeSlot(image);
    EXPECT_EQ(bytes, expected);
    const std::optional<SlotImage> back = DecodeSlot(bytes);
    ASSERT_TRUE(back);
    // Encoding the decoded image again compares every byte the encoder writes, so the decoder
    // cannot lose or change one of these values unnoticed.
    EXPECT_EQ(EncodeSlot(*back), bytes);
}

// A field's last byte is kept for the ending zero, so a comment has 31 usable bytes and a memo 63.
// The comment must also not end in half a two-byte character: fifteen whole ones make 30 bytes,
// and the 31st stays zero.
TEST(SlotFormat, ACommentIsCutOnACharacterBoundaryAndAlwaysEnds)
{
    SlotImage image;
    image.variables.push_back({"reg"});
    // Forty two-byte characters: 31 bytes would split the sixteenth.
    std::string comment;
    for (int i = 0; i < 40; ++i)
        comment += "\x82\xa0";
    image.header.comment = comment;
    image.header.memo = std::string(100, 'm');
    const std::vector<uint8_t> bytes = EncodeSlot(image);
    // The comment starts at byte 80, after 16 bytes of leading words and 64 of memo. Building the
    // string from a bare pointer reads up to the first zero, so this checks the length of the cut
    // as well as its content.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[80])), comment.substr(0, 30));
    EXPECT_EQ(bytes[80 + 30], 0);
    // Byte 79 is the last of the memo field. Were it not zero, a memo of 100 letters would run on
    // into the comment.
    EXPECT_EQ(bytes[16 + 63], 0);
    const std::optional<SlotImage> back = DecodeSlot(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header.comment, comment.substr(0, 30));
    EXPECT_EQ(back->header.memo, std::string(63, 'm'));
}

// The number in a file name is the slot plus one, with at least two digits: slot 0 gives 01 and
// slot 98 gives 99. Slot 99 is the exception and gives 00, while slot 100 goes on with 101. The
// thumbnail has the same number followed by a "c".
TEST(SlotFormat, SlotsMapToTheirFiles)
{
    const struct {
        int slot;
        const char* save;
        const char* thumbnail;
    } rows[] = {{0, "file01.dat", "file01c.dat"}, {98, "file99.dat", "file99c.dat"}, {99, "file00.dat", "file00c.dat"},
                {100, "file101.dat", "file101c.dat"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(SlotFileName(row.slot), row.save);
        EXPECT_EQ(ThumbnailFileName(row.slot), row.thumbnail);
    }
}

// A headless engine on a small game, stopped at its first text prompt.
class LoadedEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the running test's name, so tests do not find each other's saves.
        // Some of them rely on this, such as the check that slot 5 was never saved.
        m_work = test::TestWorkDir("slot-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The tests read their expected values from this script: btn(2) makes a table of two
        // buttons of which btnset fills the first, rbtn(5) sets the cancel value 5, and bgmon
        // starts the music that a load must restart. The loop at IDLE keeps the script running
        // after its text lines.
        test::WriteGameScript(m_work + "/game", "::START\n"
                                                "var %n\n"
                                                "%n=5\n"
                                                "wnd(1)\n"
                                                "wnd(0, SIZE, 1280, 220)\n"
                                                "wnd(0, POS, 0, 500)\n"
                                                "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
                                                "spr(3)\n"
                                                "btn(2)\n"
                                                "btnset(0, \"btn\", 100, 40, \"はい\", 8, 4)\n"
                                                "rbtn(5)\n"
                                                "filter(1, \"ov\", 2, 1)\n"
                                                "fall(2)\n"
                                                "bgmon(\"town\", 0)\n"
                                                "最初の行です。\n"
                                                "二番目の行です。\n"
                                                ":IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
        test::WriteGameFile(m_work + "/game/GRP/btn.bmp", SolidBitmap(60, 90, 0x0000FF));
        test::WriteGameFile(m_work + "/game/GRP/ov.bmp", SolidBitmap(1280, 720, 0x00FF00));
        test::WriteGameFile(m_work + "/game/bgm/town.wav", test::WavFile(test::Tone(441, 44100, 2, 2.0), 44100, 2));
        auto backend = std::make_unique<platform::HeadlessBackend>();
        // The plain pointer is taken before the backend is moved into the platform, which owns it
        // from then on. The tests need it to count message boxes.
        m_backend = backend.get();
        m_platform = std::make_unique<platform::Platform>(std::move(backend));
        EngineOptions options;
        options.gameDir = m_work + "/game";
        options.saveDir = m_work + "/saves";
        m_app = std::make_unique<CAppBase>(*m_platform, options);
        ASSERT_TRUE(m_app->Startup());
        RunUntilPrompt();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp has stopped at a failed assertion, at which point the app
        // may not have been made yet.
        if (m_app)
            m_app->Teardown();
    }

    CZavBase& Engine() { return *m_app->Engine(); }
    GameSlots& Slots() { return Engine().Scene()->Slots(); }
    std::string SavePath(int slot) const { return m_work + "/saves/" + SlotFileName(slot); }
    scene::ContinuousEffects& Effects() { return Engine().Scene()->Effects().Continuous(); }

    // Slot `slot` holds the game saved now, changed by `edit`.
    void SaveEdited(int slot, const std::function<void(SlotImage&)>& edit)
    {
        // The edit is made on a real save of the running game, so everything `edit` does not touch
        // stays valid and a test sees the effect of its own change. A failed assertion in here
        // ends this helper, not the test that called it.
        ASSERT_TRUE(Slots().SaveSlot(slot, {}, ""));
        std::optional<SlotImage> image = DecodeSlot(*platform::ReadFile(SavePath(slot)));
        ASSERT_TRUE(image);
        edit(*image);
        test::WriteGameFile(SavePath(slot), EncodeSlot(*image));
    }

    void RunUntilPrompt()
    {
        // The limit of 2000 rounds turns a game that never reaches its prompt into a failed test
        // instead of an endless one. If the prompt is already up, no round runs.
        for (int i = 0; i < 2000 && Engine().State().waitState != PND_PPROMPT; ++i) {
            Engine().Pump();
            Engine().FrameStep();
        }
        ASSERT_EQ(Engine().State().waitState, PND_PPROMPT);
    }

    // The game's state as one JSON text, to be compared before and after a refused load. The
    // reporter of the slots themselves is left out, so the comparison covers the rest of the game.
    std::string State()
    {
        JsonWriter json;
        json.BeginObject();
        for (const IStateReporter* reporter : Engine().Reporters().All()) {
            if (reporter != &Engine().Scene()->SlotsReporter())
                reporter->WriteState(json);
        }
        json.EndObject();
        return json.Text();
    }

    std::string m_work;
    platform::HeadlessBackend* m_backend = nullptr;
    // Members are destroyed in reverse order, so the app goes before the platform it was built on.
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<CAppBase> m_app;
};

// Each damaged file is written to slot 1 and loaded. The load must return false, show exactly one
// message box and leave the reported state unchanged, so a load has to find the damage before it
// changes anything in the game.
TEST_F(LoadedEngine, DamagedSavesAreRefusedWithAMessageAndTheGameStaysAsItWas)
{
    ASSERT_TRUE(Slots().SaveSlot(0, {}, "good"));
    const std::vector<uint8_t> good = *platform::ReadFile(SavePath(0));
    // The good save loads.
    ASSERT_TRUE(Slots().LoadSlot(0));
    // A load leaves the engine busy with its cross-fade. The state to compare with is taken once
    // the prompt is back, so it holds still while the cases run.
    RunUntilPrompt();
    const std::string before = State();

    // Every section boundary of the real file, found by its tag words.
    std::vector<size_t> cuts;
    for (size_t at = 0; at + 4 <= good.size(); at += 4) {
        // The word is put together from its low byte up. The top byte is widened to uint32_t
        // first, because shifting a promoted int by 24 could reach its sign bit. A cut is made
        // just before the tag, so that file lacks the tag and all that follows.
        const uint32_t word = good[at] | good[at + 1] << 8 | good[at + 2] << 16 | uint32_t{good[at + 3]} << 24;
        for (const char* tag : {"STK", "VAR", "DEF", "SEL", "WND", "SPR", "BUF", "BTN", "ANM", "GG"})
            if (word == TagWord(tag))
                cuts.push_back(at);
    }
    ASSERT_GE(cuts.size(), 10u);
    // The fixed seed makes the random cuts repeat from run to run. The range 1 to size - 1 leaves
    // out the empty file and the whole one.
    std::mt19937 random(27);
    for (int i = 0; i < 12; ++i)
        cuts.push_back(std::uniform_int_distribution<size_t>(1, good.size() - 1)(random));

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const size_t cut : cuts)
        cases.push_back({"cut at " + std::to_string(cut), {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}});
    // The first word here is neither 0 nor 1, so this is not the case of an empty slot, which is
    // tested further down with its own message.
    cases.push_back({"junk", std::vector<uint8_t>(4096, 0x5A)});
    // The mark is right, so the load has to notice the damage further in. No byte after the fourth
    // is zero, so no text in the file ever ends.
    std::vector<uint8_t> junkAfterMark(2000, 0xFF);
    junkAfterMark[0] = 1;
    junkAfterMark[1] = junkAfterMark[2] = junkAfterMark[3] = 0;
    cases.push_back({"junk after the mark", junkAfterMark});
    // A choice count far above fifteen.
    std::vector<uint8_t> manyChoices = good;
    for (size_t at = 0; at + 8 <= manyChoices.size(); at += 4) {
        if (std::memcmp(&manyChoices[at], "SEL", 4) == 0) {
            // With the two middle bytes still 0, the count becomes 0x7F0000FF, over two thousand
            // million and positive even as a signed number. The limit at + 8 in the loop keeps the
            // byte at + 7 inside the file.
            manyChoices[at + 4] = 0xFF;
            manyChoices[at + 7] = 0x7F;
        }
    }
    cases.push_back({"huge choice count", manyChoices});
    // A page text without its end running to the end of the file.
    std::vector<uint8_t> endless = good;
    // The page text starts at 248: 16 bytes of leading words, 64 of memo, five fields of 32, then
    // the line and the read offset. Filling from there overwrites the text's zero and every
    // section behind it.
    std::fill(endless.begin() + 248, endless.end(), 'x');
    cases.push_back({"page text without its zero", endless});
    // A script that is not there.
    std::vector<uint8_t> otherScript = good;
    // The script's file name lies at 144, after the leading words, memo, comment and speaker. The
    // eight bytes include the ending zero. The layout stays whole, so the load must refuse because
    // the script cannot be found.
    std::memcpy(&otherScript[144], "NOWHERE\0", 8);
    cases.push_back({"missing script", otherScript});
    // Effect states no effect has.
    const auto edited = [&good](const std::function<void(SlotImage&)>& edit) {
        std::optional<SlotImage> image = DecodeSlot(good);
        edit(*image);
        return EncodeSlot(*image);
    };
    cases.push_back({"raster state 9", edited([](SlotImage& i) { i.effects.rasterMode = 9; })});
    cases.push_back({"fall state 7", edited([](SlotImage& i) { i.effects.fallState = 7; })});
    cases.push_back({"filter state -1", edited([](SlotImage& i) { i.effects.filterState = -1; })});
    cases.push_back({"raster variant 8", edited([](SlotImage& i) { i.effects.rasterParameter = 8; })});
    // More system buttons than any table holds.
    cases.push_back({"257 system buttons", edited([](SlotImage& i) { i.buttons.resize(257); })});
    // A button caption without its zero running to the end of the file.
    std::vector<uint8_t> endlessCaption = good;
    for (size_t at = endlessCaption.size() - 4; at > 0; at -= 4) {
        if (std::memcmp(&endlessCaption[at], "BTN", 4) == 0) {
            // Keeps the tag (4 bytes), the first button's picture name (32) and its x and y (8),
            // so the file now stops where the caption begins. The 300 letters put there hold no
            // zero.
            endlessCaption.resize(at + 4 + 32 + 8);
            endlessCaption.insert(endlessCaption.end(), 300, 'x');
            break;
        }
    }
    cases.push_back({"button caption without its zero", endlessCaption});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteGameFile(SavePath(1), c.bytes);
        // Counted anew for each case, so a load that shows no message or two fails under its own
        // name.
        const size_t boxes = m_backend->MessageBoxes().size();
        EXPECT_FALSE(Slots().LoadSlot(1));
        EXPECT_EQ(m_backend->MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(State(), before);
    }
    // A save whose first word is 0.
    std::vector<uint8_t> unsaved = good;
    // The mark is 1, so clearing its low byte makes the whole word 0. The rest of the file is
    // still good, so this message depends on the first word alone.
    unsaved[0] = 0;
    test::WriteGameFile(SavePath(1), unsaved);
    const size_t boxes = m_backend->MessageBoxes().size();
    EXPECT_FALSE(Slots().LoadSlot(1));
    ASSERT_EQ(m_backend->MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(m_backend->MessageBoxes().back().text, "データがセーブされていません。");
    // A slot never saved: nothing, and no message.
    EXPECT_FALSE(Slots().LoadSlot(5));
    EXPECT_EQ(m_backend->MessageBoxes().size(), boxes + 1);
}

TEST_F(LoadedEngine, AReSaveTruncatesAndTheQuickSaveWritesItsThumbnail)
{
    // A text of 5000 letters makes the first save much longer than the second. If the second save
    // only wrote over the start of the old file, the size would stay as it was. The margin of 4000
    // leaves room for small differences elsewhere.
    Engine().Scene()->Interpreter().Variables().AddText("long", std::string(5000, 'x'));
    ASSERT_TRUE(Slots().SaveSlot(3, {}, ""));
    const uintmax_t longSize = std::filesystem::file_size(SavePath(3));
    Engine().Scene()->Interpreter().Variables().Remove(*Engine().Scene()->Interpreter().Variables().Find("long"));
    ASSERT_TRUE(Slots().SaveSlot(3, {}, ""));
    EXPECT_LT(std::filesystem::file_size(SavePath(3)), longSize - 4000);

    // The returned 101 is the number in the file name, which the table of slots gives to slot 100.
    EXPECT_EQ(Slots().QuickSave(), 101);
    const std::vector<uint8_t> thumbnail = *platform::ReadFile(m_work + "/saves/file101c.dat");
    EXPECT_EQ(thumbnail.size(), kThumbnailBytes);
    const std::vector<uint8_t> save = *platform::ReadFile(SavePath(kQuickSlot));
    // The save's second word must be the hash of the thumbnail file on disk, which ties the two
    // files together.
    EXPECT_EQ(test::WordAt(save, 4), static_cast<int32_t>(ThumbnailHash(thumbnail)));
}

TEST_F(LoadedEngine, LoadingStopsTheSoundAndRestartsTheLoopingMusic)
{
    audio::SoundPlayer& sound = Engine().Sound().Player();
    ASSERT_EQ(sound.Request(audio::kMusicChannel).name, "town");
    ASSERT_TRUE(Slots().SaveSlot(4, {}, ""));
    // The sound is made to differ from the save in both ways: the saved music is silent and an
    // ambience the save does not know is playing. The load has to undo both.
    sound.StopSound(audio::kMusicChannel);
    sound.PlaySound(1, "town", "env");
    ASSERT_TRUE(Slots().LoadSlot(4));
    EXPECT_EQ(sound.Request(audio::kMusicChannel).name, "town");
    EXPECT_EQ(sound.Request(audio::kMusicChannel).mode, audio::kRecordLoop);
    // The request tells what is recorded for the channel, this check whether it really sounds. A
    // load that restored the record alone would pass the two lines above and fail here.
    EXPECT_TRUE(sound.Channels().IsPlaying(audio::kMusicChannel));
    // The ambience of after the save is stopped, and was not looping then.
    EXPECT_FALSE(sound.Channels().IsPlaying(audio::kAmbienceChannel));
}

// The effects are set, saved, switched off again and then loaded. Without the switching off, a
// load that restored nothing would still find the right values in the running game.
TEST_F(LoadedEngine, TheEffectsInForceComeBackWithTheInlineTextFlag)
{
    scene::ContinuousEffects& effects = Effects();
    effects.Raster(3);
    effects.Advance();
    effects.Fall(2);
    effects.SetFilterVelocity({3, -2});
    effects.StartFilter("ov", CBuffer{});
    effects.State().filterOffset = {-100, 50};
    Engine().Scene()->Buttons().SetCancelValue(4);
    Engine().Scene()->Windows().SetRedrawOnNextText(true);
    ASSERT_TRUE(Slots().SaveSlot(2, {}, ""));

    effects.ResetRaster();
    effects.EndFall();
    effects.EndFilter();
    effects.SetFilterVelocity({});
    Engine().Scene()->Buttons().SetCancelValue(-1);
    Engine().Scene()->Windows().SetRedrawOnNextText(false);
    ASSERT_TRUE(Slots().LoadSlot(2));

    const scene::ContinuousEffectState& c = effects.State();
    EXPECT_EQ(c.rasterState, 2);
    // The saved numbers count from 0 while the commands count from 1: Raster(3) is variant 2, and
    // Fall(2) is kind 1.
    EXPECT_EQ(c.rasterVariant, 2);
    EXPECT_EQ(c.fallState, 1);
    EXPECT_EQ(c.fallKind, 1);
    EXPECT_EQ(c.filterState, 1);
    EXPECT_EQ(c.filterName, "ov");
    EXPECT_EQ(c.filterOffset, (Point{-100, 50}));
    EXPECT_EQ(c.filterVelocity, (Point{3, -2}));
    EXPECT_EQ(Engine().Scene()->Buttons().CancelValueSet(), 4);
    EXPECT_TRUE(Engine().Scene()->Windows().RedrawOnNextText());
}

// What each saved effect state does to the game it is loaded into.
TEST_F(LoadedEngine, SavedEffectsApplyAsTheirCommandsDo)
{
    struct Case {
        const char* name;
        void (*before)(scene::ContinuousEffects&); // what runs when the game is loaded
        void (*edit)(SavedEffects&);
        // The expected state right after the load, in the order the rows list it. `kind` is
        // compared only while a fall is in force, so its value in the other rows has no effect.
        int32_t raster, variant, fall, kind, fallAlpha, filter, filterAlpha;
        bool overlayDrawn;
    };
    const auto none = [](scene::ContinuousEffects&) {};
    // Fall(3) runs as kind 2. In the fading row the save says kind 0 and 2 is expected, which
    // shows that the running fall is faded out and not replaced by the saved one.
    const auto falling = [](scene::ContinuousEffects& e) { e.Fall(3); };
    const auto filtering = [](scene::ContinuousEffects& e) { e.StartFilter("ov", CBuffer{}); };
    // In a saved state 1 means running, 2 fading out and 0 off. A saved fade acts on an effect
    // that is running at the time of the load and starts nothing by itself. A filter comes back at
    // alpha 1, not at its former strength, and fades in from there.
    const Case cases[] = {
        {"a running fall starts afresh at full opacity", none, [](SavedEffects& e) { e.fallState = 1, e.fallKind = 1; },
         0, 0, 1, 1, 255, 0, 0, false},
        {"a kind below 0 falls as snow", none, [](SavedEffects& e) { e.fallState = 1, e.fallKind = -4; }, 0, 0, 1, 2,
         255, 0, 0, false},
        {"a kind above 2 falls as petals", none, [](SavedEffects& e) { e.fallState = 1, e.fallKind = 9; }, 0, 0, 1, 0,
         255, 0, 0, false},
        {"a fading fall fades a running one out", falling, [](SavedEffects& e) { e.fallState = 2, e.fallKind = 0; }, 0,
         0, 2, 2, 255, 0, 0, false},
        {"a fading fall leaves a game without one as it is", none, [](SavedEffects& e) { e.fallState = 2; }, 0, 0, 0, 0,
         0, 0, 0, false},
        {"no fall ends a running one at once", falling, [](SavedEffects& e) { e.fallState = 0; }, 0, 0, 0, 2, 0, 0, 0,
         false},
        {"a filter that was on loads its picture and fades in", none,
         [](SavedEffects& e) { e.filterState = 1, e.filterName = "ov"; }, 0, 0, 0, 0, 0, 1, 1, true},
        {"a filter whose picture is gone runs undrawn", none,
         [](SavedEffects& e) { e.filterState = 1, e.filterName = "gone"; }, 0, 0, 0, 0, 0, 1, 1, false},
        {"a fading filter fades a running one out", filtering, [](SavedEffects& e) { e.filterState = 2; }, 0, 0, 0, 0,
         0, 2, 1, false},
        {"no filter ends a running one at once", filtering, [](SavedEffects& e) { e.filterState = 0; }, 0, 0, 0, 0, 0,
         0, 0, false},
        {"the wave comes back in its state and variant", none,
         [](SavedEffects& e) { e.rasterMode = 2, e.rasterParameter = 1; }, 2, 1, 0, 0, 0, 0, 0, false},
        {"the last variant comes back", none, [](SavedEffects& e) { e.rasterMode = 3, e.rasterParameter = 2; },
         3, 2, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene::ContinuousEffects& effects = Effects();
        effects.ResetRaster();
        effects.EndFall();
        effects.EndFilter();
        // The effects are off when the save is made, and `before` runs after it. What is running
        // at the load is therefore not in the file, and the file's effects come from `edit` alone.
        SaveEdited(1, [&](SlotImage& image) { c.edit(image.effects); });
        c.before(effects);
        ASSERT_TRUE(Slots().LoadSlot(1));
        const scene::ContinuousEffectState& s = effects.State();
        EXPECT_EQ(s.rasterState, c.raster);
        EXPECT_EQ(s.rasterVariant, c.variant);
        EXPECT_EQ(s.fallState, c.fall);
        if (c.fall != 0)
            EXPECT_EQ(s.fallKind, c.kind);
        EXPECT_EQ(s.fallAlpha, c.fallAlpha);
        EXPECT_EQ(s.filterState, c.filter);
        EXPECT_EQ(s.filterAlpha, c.filterAlpha);
        // The overlay over a black scene once it has faded in.
        for (int i = 0; i < 30; ++i)
            effects.Advance();
        // The states are compared first because advancing changes the alphas. The black scene then
        // makes the overlay visible in a pixel: ov.bmp is pure green, so a strong green with
        // little red means that the filter was drawn.
        CBuffer scene, out;
        ASSERT_EQ(scene.CreateBuffer(1280, 720), kBufferOk);
        ASSERT_EQ(out.CreateBuffer(1280, 720), kBufferOk);
        scene.Fill(0xFF000000);
        out.Fill(0xFF000000);
        (void)effects.Draw(out, scene);
        const uint32_t pixel = out.At(640, 360);
        const bool green = ((pixel >> 8) & 0xFF) > 0xC0 && ((pixel >> 16) & 0xFF) < 0x40;
        EXPECT_EQ(green, c.overlayDrawn) << std::hex << pixel;
    }
}

// Slot 2 holds the script's own two buttons and slot 3 the same with three added. Loading one
// after the other shows the table restored at its own size and then grown from two to five.
TEST_F(LoadedEngine, SystemButtonsComeBackShownInTheirNormalCellWithCaptions)
{
    scene::ScreenButtons& buttons = Engine().Scene()->Buttons();
    ASSERT_TRUE(Slots().SaveSlot(2, {}, ""));
    // Three more buttons than the table holds, the last one's picture gone.
    SaveEdited(3, [](SlotImage& image) {
        image.buttons.push_back({"btn", 300, 10, "", 0, 0});
        image.buttons.push_back({"", 0, 0, "", 0, 0});
        image.buttons.push_back({"gone", 500, 10, "\x82\xa2\x82\xa2\x82\xa6", 2, 2});
    });
    // Buttons, cancel value and scene are all cleared before the load, so what is found afterwards
    // was put there by the load, the drawn pixel included.
    for (scene::ScreenButton& b : buttons.Buttons())
        b.Hide();
    buttons.SetCancelValue(-1);
    Engine().Layers().SceneLayer().Fill(0xFF000000);

    ASSERT_TRUE(Slots().LoadSlot(2));
    ASSERT_EQ(buttons.Buttons().size(), 2u);
    const scene::ScreenButton& first = buttons.Button(0);
    EXPECT_TRUE(first.Shown());
    EXPECT_EQ(first.state, scene::kButtonNormal);
    EXPECT_EQ(first.picture.x, 100);
    EXPECT_EQ(first.picture.y, 40);
    EXPECT_EQ(first.picture.lastCell, 2);
    EXPECT_EQ(first.caption, "\x82\xcd\x82\xa2"); // はい
    EXPECT_EQ(first.captionOffset, (Point{8, 4}));
    // The script never gave button 1 a picture, so it comes back hidden and disabled, yet keeps
    // its place in the table.
    EXPECT_FALSE(buttons.Button(1).Shown());
    EXPECT_EQ(buttons.Button(1).state, scene::kButtonDisabled);
    EXPECT_EQ(buttons.CancelValueSet(), 5);
    // Drawn into the scene in its normal cell, the caption over it.
    EXPECT_EQ(Engine().Layers().SceneLayer().At(102, 45) & 0xFFFFFF, 0x0000FFu);

    ASSERT_TRUE(Slots().LoadSlot(3));
    ASSERT_EQ(buttons.Buttons().size(), 5u);
    EXPECT_TRUE(buttons.Button(2).Shown());
    EXPECT_EQ(buttons.Button(2).picture.x, 300);
    EXPECT_FALSE(buttons.Button(3).Shown());
    // A picture that cannot be read leaves its button hidden.
    EXPECT_FALSE(buttons.Button(4).Shown());
    // The caption is kept even though the button cannot be shown, so a missing picture costs the
    // button its display and not its saved data.
    EXPECT_EQ(buttons.Button(4).caption, "\x82\xa2\x82\xa2\x82\xa6");
}

} // namespace
} // namespace zav::persistence
