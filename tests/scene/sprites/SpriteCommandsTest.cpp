/*
 * Runs the sprite script commands against a scratch game folder and checks the sprite table,
 * composed pixels, exported files and message boxes they leave. Arguments go into numbered slots,
 * a command that names a picture fetches it through the loader, and the result lands in one shared
 * table whose entry 0 is the background. Composed() or a cut tick then turns that table into
 * pixels. Message boxes gather in a single sink until TakeBoxes() empties it, so a box left unread
 * turns up in the next check.
 */
#include "scene/sprites/SpriteCommands.h"

#include "graphics/PictureDecoder.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/sprites/SceneCut.h"
#include "scene/sprites/SpriteStateReporter.h"
#include "tests/scene/sprites/SpriteGameFolder.h"

#include <gtest/gtest.h>

namespace zav::scene {
namespace {

using namespace test;

constexpr int32_t kCentre = kPositionCentre;

class SpriteCommands : public SpriteGameFolder {
protected:
    // Makes indices 0 to 3 valid for every test, so 4 is the first index that the bad-argument
    // rows expect to be refused.
    SpriteCommands() { Run(CmdSpr, {4}); }

    // The whole table as the runner reports it, with each picture's size.
    std::string Snapshot() const
    {
        // The reporter's JSON leaves out size, last cell, anchor and draw mode, so these are
        // appended by hand. Pixels are in neither part: a test that must prove the image itself is
        // unchanged has to read a pixel as well.
        JsonWriter json;
        json.BeginObject();
        SpriteStateReporter(sprites).WriteState(json);
        json.EndObject();
        std::string text = json.Text();
        for (const Picture& p : sprites.Entries())
            text += " " + std::to_string(p.width) + "x" + std::to_string(p.height) + "/" + std::to_string(p.lastCell) +
                    "/" + std::to_string(static_cast<int>(p.anchor)) + std::to_string(p.drawMode);
        return text;
    }

    CBuffer Composed()
    {
        CBuffer layer = ScreenLayer();
        ComposeScene(layer, sprites, sink);
        return layer;
    }
};

TEST_F(SpriteCommands, ChonPlacesByNamedPositionAndAnchor)
{
    // The odd width shows how halving rounds: 201 / 2 gives 100, not 101.
    Loose("a.bmp", BitmapFile(201, 10, 0x336699));
    struct Row {
        const char* name;
        int32_t anchor;
        int32_t x;
        int expected;
    };
    // Anchor 0 subtracts nothing from x, anchor 1 half the width and anchor 2 all of it. CENTER
    // gives 640 - 100 = 540, RIGHT with anchor 1 gives 959 - 100 = 859, and -5 with anchor 2 gives
    // -5 - 201 = -206, so a result left of the screen is not clamped.
    const Row rows[] = {
        {"CENTER, anchor 1", 1, kCentre, 540}, {"RIGHT, anchor 2", 2, kPositionRight, 959 - 201},
        {"LEFT, anchor 0", 0, kPositionLeft, 320}, {"plain x, anchor 1", 1, 300, 200},
        {"RIGHT, anchor 1", 1, kPositionRight, 859}, {"negative x, anchor 2", 2, -5, -206},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The anchor has to be set first, because chon takes it from the table entry when it works
        // out x.
        Run(CmdCh, {3, kSubAnchor, row.anchor});
        Run(CmdChon, {3, "a", row.x, 100, 0, 0});
        EXPECT_EQ(sprites.At(3).x, row.expected);
        EXPECT_EQ(sprites.At(3).y, 100);
        EXPECT_EQ(sprites.At(3).name, "a.bmp");
        EXPECT_TRUE(sprites.At(3).sprite);
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SpriteCommands, ComposedSceneShowsTheSpriteWhereChonPutIt)
{
    CBuffer image;
    ASSERT_EQ(image.CreateBuffer(201, 10), kBufferOk);
    image.Fill(0xFF102030);
    // Only the top left pixel carries this colour, so finding it at (540, 100) fixes the exact
    // origin of the sprite and not just some point inside it.
    image.Set(0, 0, 0xFFABCDEF);
    Loose("a.bmp", WriteBitmap24(image));
    Run(CmdCh, {3, kSubAnchor, 1});
    Run(CmdChon, {3, "a", kCentre, 100, 0, 0});
    const CBuffer layer = Composed();
    EXPECT_EQ(Rgb(layer.At(540, 100)), 0xABCDEFu);
    EXPECT_EQ(Rgb(layer.At(539, 100)), 0u);
}

// The whole road of a sprite: chon, then ud 0, then the cut at the next tick.
TEST_F(SpriteCommands, UdZeroShowsTheSpriteOnEveryLayer)
{
    FakeCutHost host;
    CBuffer scene = ScreenLayer(), display = ScreenLayer(), workA = ScreenLayer(), workB = ScreenLayer();
    // One fake host fills three places in the context, as it implements the cut host, dirty
    // rectangle and engine host interfaces together.
    CutContext cut{sprites, {scene, display, workA, workB, host}, state, sink, host, host};
    Loose("a.bmp", BitmapFile(201, 10, 0xABCDEF));
    Loose("sys.bmp", BitmapFile(50, 10, 0x00FF00));
    Run(CmdCh, {3, kSubAnchor, 1});
    Run(CmdChon, {3, "a", kCentre, 100, 0, 0});
    Run(CmdChon, {1, "sys", 520, 100, 0, 0});
    // Sprite 1 becomes a system sprite only after it is shown; sprites 2 and 3 keep kind 0, which
    // brings the two warnings expected at the end.
    Run(CmdCh, {1, kSubSystem, 1});
    // CmdUd takes the cut context instead of the sprite context, so Run() cannot call it and the
    // slot is filled by hand.
    ArgumentBuffers ud;
    ud.SetInt(0, 0);
    CmdUd(cut, ud);
    // ud draws nothing itself: it queues the cut and leaves the script waiting. The tick below
    // does the drawing and ends the wait.
    EXPECT_EQ(state.waitState, PND_BUSY);
    EXPECT_TRUE(RunCutTick(cut));
    for (const CBuffer* layer : {&scene, &display, &workA}) {
        EXPECT_EQ(Rgb(layer->At(520, 100)), 0x00FF00u) << "the system sprite lies over the normal one";
        // The system sprite is 50 wide and starts at 520, so 570 is the first column to its right,
        // where the normal sprite must show.
        EXPECT_EQ(Rgb(layer->At(570, 100)), 0xABCDEFu);
        // Last column and last row of the normal sprite: 540 + 201 - 1 = 740 and 100 + 10 - 1 =
        // 109. One column further is empty again.
        EXPECT_EQ(Rgb(layer->At(540 + 200, 109)), 0xABCDEFu);
        EXPECT_EQ(Rgb(layer->At(540 + 201, 109)), 0u);
    }
    EXPECT_EQ(state.waitState, PND_NONE);
    // One box for each normal sprite whose index lies above system sprite 1, in index order.
    // Sprite 2 is named even though no picture was ever put in it.
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"ZAV", "スプライトナンバー 2 より後のスプライトで通常スプライトを使用しています。\n"
                                                     "システムスプライトを指定してください。"},
                                             {"ZAV", "スプライトナンバー 3 より後のスプライトで通常スプライトを使用しています。\n"
                                                     "システムスプライトを指定してください。"}}));
}

TEST_F(SpriteCommands, TheCommandTableRunsTheSpriteCommands)
{
    FakeCutHost host;
    CBuffer scene = ScreenLayer(), display = ScreenLayer(), workA = ScreenLayer(), workB = ScreenLayer();
    CutContext cut{sprites, {scene, display, workA, workB, host}, state, sink, host, host};
    script::CommandTable table;
    RegisterSpriteCommands(table, ctx, cut);
    script::test::ScriptFixture script;
    // Looks each command up by its script name, so a missing registration fails here even when the
    // function itself works. Such a failure would be reported through the script fixture's own
    // sink, which is why two sinks are checked at the end.
    const auto run = [&](std::string_view name, std::initializer_list<Arg> values) {
        ArgumentBuffers args = SlotsOf(values);
        script::LineCursor rest;
        table.Run(table.Find(name), script.ctx, rest, args);
    };
    Loose("a.bmp", BitmapFile(4, 4, 0x123456));
    run("spr", {6});
    run("ch", {5, kSubPosition, 9, 9});
    run("bg", {kSubPosition, 1, 2});
    run("chon", {5, "a", 0, 0, 0, 0});
    run("bgon", {"a", 0, 0});
    run("cgon", {"a", 0, 0});
    run("mono", {4});
    // mono 4 leaves the complement of each channel: FF - 12 = ED, FF - 34 = CB, FF - 56 = A9.
    EXPECT_EQ(Rgb(sprites.At(5).pixels.At(0, 0)), 0xEDCBA9u);
    run("anmnum", {5, 0});
    run("bmp", {"a"});
    EXPECT_TRUE(fs::exists(m_dir / "save" / "bmp" / "a.bmp"));
    run("choff", {5});
    EXPECT_FALSE(sprites.At(5).Shown());
    run("fill", {1, 2, 3});
    EXPECT_EQ(sprites.FillColour(), 0x010203u);
    // fill has hidden entry 0, so it must be shown again or the bgoff check would pass without
    // bgoff doing anything.
    run("bgon", {"a", 0, 0});
    run("bgoff", {});
    EXPECT_FALSE(sprites.At(0).Shown());
    run("cgon", {"a", 0, 0});
    run("cgoff", {});
    EXPECT_FALSE(sprites.At(0).Shown());
    run("ud", {0});
    EXPECT_EQ(state.actionQueue.Head().type, kActionCut);
    // The second spr replaced the fixture's table of four instead of adding to it.
    EXPECT_EQ(sprites.Count(), 6);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(script.TakeBoxes().empty()) << "every command has its handler";
}

TEST_F(SpriteCommands, NonKeepsTheOldXAndWarnsOnAHiddenSprite)
{
    Loose("a.bmp", BitmapFile(40, 10, 0x336699));
    Run(CmdCh, {2, kSubAnchor, 2});
    Run(CmdCh, {2, kSubPosition, 77, 5});
    // The keep value leaves x at 77 and takes only y from the arguments. Had anchor 2 been applied
    // with the width of 40, x would be 37. The warning depends on the sprite being hidden at the
    // time of the call, so the same command is silent once this one has shown it.
    Run(CmdChon, {2, "a", kPositionKeep, 30, 0, 0});
    EXPECT_EQ(sprites.At(2).x, 77) << "the anchor is not applied";
    EXPECT_EQ(sprites.At(2).y, 30);
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"ZAV", "表示されていないスプライトに【NON】コマンドを指定しています。"}}));
    Run(CmdChon, {2, "a", kPositionKeep, 31, 0, 0});
    EXPECT_TRUE(TakeBoxes().empty()) << "shown now";
}

TEST_F(SpriteCommands, LooseAbmBeatsLooseBmpWhichBeatsTheArchive)
{
    struct Row {
        const char* name;
        bool looseAbm;
        bool looseBmp;
        bool looseCmp;
        const char* expectedName;
        uint32_t expectedColour;
    };
    // Each source has its own colour, so the pixel tells which file was really loaded, even where
    // two sources share a name such as a.abm.
    const Row rows[] = {
        {"loose abm first", true, true, true, "a.abm", 0x0000FF},
        {"then loose bmp", false, true, true, "a.bmp", 0x00FF00},
        {"then loose cmp", false, false, true, "a.cmp", 0x00FFFF},
        {"then the archive abm", false, false, false, "a.abm", 0xFF0000},
    };
    Archive({{"a.abm", AlphaFile(4, 4, 0xFFFF0000)}, {"a.bmp", BitmapFile(4, 4, 0xFFFFFF)}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row wrote, since a leftover a.abm would win in every later row.
        // The archive lies beside GRP, not in it, and survives.
        fs::remove_all(m_dir / "GRP");
        fs::create_directories(m_dir / "GRP");
        if (row.looseAbm)
            Loose("a.abm", AlphaFile(4, 4, 0xFF0000FF));
        // Stored in upper case but requested as "a" and reported as "a.bmp": the lookup ignores
        // case, and the table keeps the name that was asked for, not the one on disk.
        if (row.looseBmp)
            Loose("A.BMP", BitmapFile(4, 4, 0x00FF00));
        if (row.looseCmp)
            Loose("a.cmp", CompressPicture(BitmapFile(4, 4, 0x00FFFF)));
        Run(CmdChon, {1, "a", 0, 0, 0, 0});
        EXPECT_EQ(sprites.At(1).name, row.expectedName);
        EXPECT_EQ(Rgb(sprites.At(1).pixels.At(1, 1)), row.expectedColour);
    }
    // GRP is empty after the last row, so both candidates come from the archive. Plain "a" would
    // pick the red a.abm; the full name must reach the white a.bmp.
    Run(CmdChon, {1, "a.bmp", 0, 0, 0, 0});
    EXPECT_EQ(Rgb(sprites.At(1).pixels.At(1, 1)), 0xFFFFFFu) << "a name with a period is taken as it is";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SpriteCommands, AMissingOrDamagedPictureShowsItsMessageAndKeepsTheOldOne)
{
    Loose("a.bmp", BitmapFile(8, 8, 0x336699));
    std::vector<uint8_t> damaged = AlphaFile(8, 8, 0xFF00FF00);
    // Cutting the last three bytes leaves a file that is found and opened but cannot be decoded,
    // which has a message of its own.
    damaged.resize(damaged.size() - 3);
    Loose("broken.abm", damaged);
    Run(CmdChon, {1, "a", 10, 20, 0, 0});
    const std::string before = Snapshot();
    struct Row {
        const char* name;
        const char* picture;
        Box expected;
    };
    // A name too long for the record gets the same box as a missing file, not a shortened lookup.
    // The damaged row names the resolved file, broken.abm, where the others repeat the argument.
    const Row rows[] = {
        {"missing", "nothere", {"ファイルオープンエラー", "不正なグラフィック指定：nothere"}},
        {"name too long for the record", "abcdefghijklmnopqrstuvwxyz123", {"ファイルオープンエラー",
                                                                            "不正なグラフィック指定：abcdefghijklmnopqrstuvwxyz123"}},
        {"damaged", "broken", {"エラー", "グラフィックデータが壊れています：broken.abm"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The position 99, 99 differs from the old 10, 20, so a command that moved the sprite
        // before its load failed would change the snapshot.
        Run(CmdChon, {1, row.picture, 99, 99, 0, 0});
        EXPECT_EQ(TakeBoxes(), std::vector<Box>{row.expected});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Rgb(sprites.At(1).pixels.At(0, 0)), 0x336699u);
    }
    Run(CmdBgon, {"nothere", 0, 0});
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(sprites.At(0).Shown());
}

TEST_F(SpriteCommands, BadArgumentsShowAMessageAndChangeNothing)
{
    Loose("a.bmp", BitmapFile(8, 8, 0x336699));
    Run(CmdChon, {1, "a", 10, 20, 0, 0});
    const std::string before = Snapshot();
    using Command = void (*)(SpriteContext&, const ArgumentBuffers&);
    struct Row {
        const char* name;
        Command command;
        std::vector<Arg> args;
        std::string message;
    };
    // The last argument of chon is the index of the last cell, so -1 asks for zero cells and 8
    // asks for nine cells from a picture of eight rows. An index of -1 means all sprites to ch,
    // while chon needs a single one and refuses it. The cgon row passes no arguments: an unset
    // name slot counts as not a string.
    const Row rows[] = {
        {"chon past the table", CmdChon, {4, "a", 0, 0, 0, 0}, "chon コマンドのスプライト指定が間違っています。"},
        {"chon at -1", CmdChon, {-1, "a", 0, 0, 0, 0}, "chon コマンドのスプライト指定が間違っています。"},
        {"choff past the table", CmdChoff, {7}, "choff コマンドのスプライト指定が間違っています。"},
        {"choff at -2", CmdChoff, {-2}, "choff コマンドのスプライト指定が間違っています。"},
        {"ch past the table", CmdCh, {4, kSubPosition, 1, 1}, "ch コマンドのスプライト指定が間違っています。"},
        {"anmnum past the table", CmdAnmnum, {9, 1}, "anmnum コマンドのスプライト指定が間違っています。"},
        {"zero cells", CmdChon, {1, "a", 0, 0, 0, -1}, "chon コマンドのセル数が間違っています。"},
        {"more cells than rows", CmdChon, {1, "a", 0, 0, 0, 8}, "chon コマンドのセル数が間違っています。"},
        {"negative width", CmdCh, {1, kSubSize, -1, 5}, "ch コマンドのサイズ指定が間違っています。"},
        {"zero height", CmdCh, {-1, kSubSize, 5, 0}, "ch コマンドのサイズ指定が間違っています。"},
        {"oversized", CmdBg, {kSubSize, 5000, 5000}, "bg コマンドのサイズ指定が間違っています。"},
        {"chon name not a string", CmdChon, {1, 5, 0, 0, 0, 0}, "chonコマンドに不正な引数が渡されました。"},
        {"bgon name not a string", CmdBgon, {5, 0, 0}, "bgonコマンドに不正な引数が渡されました。"},
        {"cgon name not a string", CmdCgon, {}, "cgonコマンドに不正な引数が渡されました。"},
        {"bmp name not a string", CmdBmp, {3}, "bmpコマンドに不正な引数が渡されました。"},
        {"spr too large", CmdSpr, {100000}, "spr コマンドのスプライト数が多すぎます（256 以下にしてください）。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Called directly because Run() takes an initializer list, which a vector cannot become.
        row.command(ctx, SlotsOf(row.args));
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"デバッグ", row.message}}));
        EXPECT_EQ(Snapshot(), before);
    }
    Run(CmdSpr, {0});
    EXPECT_EQ(Snapshot(), before) << "spr 0 makes nothing";
}

TEST_F(SpriteCommands, CommandsBeforeSprAreRefused)
{
    // Undoes the spr of the fixture's constructor. The table is assigned in place because the
    // context was built on this very object.
    sprites = SpriteTable();
    Loose("a.bmp", BitmapFile(8, 8, 0x336699));
    using Command = void (*)(SpriteContext&, const ArgumentBuffers&);
    const std::pair<const char*, Command> commands[] = {
        {"ch", CmdCh},     {"bg", CmdBg},       {"choff", CmdChoff},   {"bgoff", CmdBgoff},
        {"cgoff", CmdCgoff}, {"anmnum", CmdAnmnum},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Empty arguments are enough, as the table is checked before any argument is looked at.
        command(ctx, ArgumentBuffers{});
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"デバッグ", std::string(name) +
                                                                " コマンドの前に spr コマンドでスプライトを作成してください。"}}));
    }
    Run(CmdChon, {1, "a", 0, 0, 0, 0});
    Run(CmdBgon, {"a", 0, 0});
    Run(CmdCgon, {"a", 0, 0});
    EXPECT_EQ(TakeBoxes().size(), 3u);
    EXPECT_FALSE(sprites.Exists());
    // A refused cgon must not mark its picture as seen.
    EXPECT_TRUE(globals.variables.Empty());
}

TEST_F(SpriteCommands, ChSubCommandsAndAll)
{
    // With -1, ch reaches sprites 1 to 3 and leaves entry 0 alone. The single-sprite calls that
    // follow pass values out of range, and these reset the field instead of being ignored: kind 9
    // turns sprite 2 from 2 to 0, draw mode 6 turns sprite 1 from 4 to 0, and anchor 3 turns
    // sprite 3 from centre to left.
    Run(CmdCh, {-1, kSubSystem, 2});
    Run(CmdCh, {2, kSubSystem, 9});
    Run(CmdCh, {-1, kSubDrawMode, 4});
    Run(CmdCh, {1, kSubDrawMode, 6});
    Run(CmdCh, {-1, kSubAnchor, 1});
    Run(CmdCh, {3, kSubAnchor, 3});
    Run(CmdCh, {-1, kSubPosition, 70000, -3});
    Run(CmdCh, {2, kSubSize, 16, 8});
    EXPECT_EQ(sprites.At(0).kind, 0) << "ALL is the sprites from 1 on";
    EXPECT_EQ(sprites.At(1).kind, 2);
    EXPECT_EQ(sprites.At(2).kind, 0);
    EXPECT_EQ(sprites.At(1).drawMode, 0);
    EXPECT_EQ(sprites.At(3).drawMode, 4);
    EXPECT_EQ(sprites.At(2).anchor, Anchor::Centre);
    EXPECT_EQ(sprites.At(3).anchor, Anchor::Left);
    // 70000 wraps to 70000 - 65536 = 4464 and is not clamped to the largest 16-bit value.
    EXPECT_EQ(sprites.At(3).x, static_cast<int16_t>(70000)) << "16-bit position";
    EXPECT_EQ(sprites.At(3).y, -3);
    EXPECT_EQ(sprites.At(2).width, 16);
    EXPECT_EQ(sprites.At(2).pixels.Height(), 8);
    // Setting a size allocates pixels but does not make the sprite visible.
    EXPECT_FALSE(sprites.At(2).Shown());
    Run(CmdBg, {kSubPosition, 5, 6});
    EXPECT_EQ(sprites.At(0).x, 5);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SpriteCommands, CellsAreStoredAndTheCellClamped)
{
    Loose("a.bmp", BitmapFile(8, 12, 0x336699));
    // A last cell of 2 means three cells, so the 12 rows split into cells of 4. Cell 7 is clamped
    // to 2, and -4 in the next call to 0.
    Run(CmdChon, {1, "a", 0, 0, 7, 2});
    EXPECT_EQ(sprites.At(1).lastCell, 2);
    EXPECT_EQ(sprites.At(1).cell, 2);
    EXPECT_EQ(sprites.At(1).CellHeight(), 4);
    Run(CmdChon, {1, "a", 0, 0, -4, 2});
    EXPECT_EQ(sprites.At(1).cell, 0);
}

TEST_F(SpriteCommands, KindThreeIsNeverShownByChon)
{
    Loose("a.bmp", BitmapFile(8, 8, 0x336699));
    Run(CmdChon, {1, "a", 0, 0, 0, 0});
    // The sprite was already showing as kind 0, so the final check also proves that it does not
    // stay visible from before.
    Run(CmdCh, {1, kSubSystem, 3});
    Run(CmdChon, {1, "a", 0, 0, 0, 0});
    EXPECT_FALSE(sprites.At(1).Shown());
}

TEST_F(SpriteCommands, ChoffAllLeavesSystemSprites)
{
    Loose("a.bmp", BitmapFile(8, 8, 0x336699));
    for (int i = 1; i <= 3; ++i)
        Run(CmdChon, {i, "a", 0, 0, 0, 0});
    Run(CmdBgon, {"a", 0, 0});
    Run(CmdCh, {3, kSubSystem, 1});
    // The all form skips system sprites as well as entry 0; a system sprite goes away only when
    // named by index, as the last call does.
    Run(CmdChoff, {kAllSprites});
    EXPECT_TRUE(sprites.At(0).Shown()) << "the background is not a sprite";
    EXPECT_FALSE(sprites.At(1).Shown());
    EXPECT_FALSE(sprites.At(2).Shown());
    EXPECT_TRUE(sprites.At(3).Shown());
    Run(CmdChoff, {3});
    EXPECT_FALSE(sprites.At(3).Shown());
}

TEST_F(SpriteCommands, FillHidesTheBackgroundUntilTheNextBgon)
{
    Loose("bg.bmp", BitmapFile(1280, 720, 0x0000FF));
    Run(CmdBgon, {"bg", 0, 0});
    EXPECT_TRUE(sprites.At(0).background);
    // 255 + 256 is 0x1FF, whose low byte is FF, so the overflow must not spill into another
    // channel.
    Run(CmdFill, {255 + 256, 0, 0});
    EXPECT_FALSE(sprites.At(0).Shown());
    EXPECT_EQ(sprites.FillColour(), 0xFF0000u) << "the low byte of each argument";
    EXPECT_EQ(Rgb(Composed().At(640, 360)), 0xFF0000u);
    Run(CmdBgoff, {});
    Run(CmdBgon, {"bg", 0, 0});
    EXPECT_EQ(sprites.FillColour(), 0u);
    EXPECT_EQ(Rgb(Composed().At(640, 360)), 0x0000FFu);
    // cgoff hides the same entry 0 that bgon filled. With the fill colour back at 0, the screen is
    // black and not the earlier red.
    Run(CmdCgoff, {});
    EXPECT_EQ(Rgb(Composed().At(640, 360)), 0u);
}

TEST_F(SpriteCommands, MonoGreysShownAndLaterNormalSprites)
{
    Loose("a.bmp", BitmapFile(4, 4, 0xC86432)); // grey 124
    Run(CmdChon, {1, "a", 0, 0, 0, 0});
    Run(CmdChon, {2, "a", 0, 0, 0, 0});
    Run(CmdCh, {2, kSubSystem, 1});
    Run(CmdMono, {0});
    // The argument is stored one higher, so mono 0 is mode 1.
    EXPECT_EQ(sprites.ColourFilterMode(), 1);
    // A plain average of 200, 100 and 50 would be 116; the expected 124 (7C) needs weighted
    // channels.
    EXPECT_EQ(Rgb(sprites.At(1).pixels.At(0, 0)), 0x7C7C7Cu);
    EXPECT_EQ(Rgb(sprites.At(2).pixels.At(0, 0)), 0xC86432u) << "system sprites keep their colours";
    Run(CmdChon, {3, "a", 0, 0, 0, 0});
    EXPECT_EQ(Rgb(sprites.At(3).pixels.At(0, 0)), 0x7C7C7Cu) << "later loads are filtered";
    Run(CmdBgon, {"a", 0, 0});
    EXPECT_EQ(Rgb(sprites.At(0).pixels.At(0, 0)), 0xC86432u) << "the background is not a sprite";
    // The filter rewrites pixels when it is applied, so turning it off cannot bring colours back.
    // Only a fresh chon, as for sprite 3 below, loads them again.
    Run(CmdMono, {-1});
    EXPECT_EQ(Rgb(sprites.At(1).pixels.At(0, 0)), 0x7C7C7Cu) << "shown sprites stay as they are";
    Run(CmdChon, {3, "a", 0, 0, 0, 0});
    EXPECT_EQ(Rgb(sprites.At(3).pixels.At(0, 0)), 0xC86432u);
}

TEST_F(SpriteCommands, CgonRecordsThePictureAsSeen)
{
    Loose("ev01.bmp", BitmapFile(4, 4, 0x123456));
    Run(CmdCgon, {"ev01", 3, 4});
    EXPECT_EQ(sprites.At(0).name, "ev01.bmp");
    EXPECT_EQ(sprites.At(0).x, 3);
    // The picture is recorded under the name given in the script, without the extension the loader
    // found.
    ASSERT_NE(globals.variables.Find("ev01"), nullptr);
    EXPECT_EQ(globals.variables.Find("ev01")->Get(), script::Value::Int(1));
    EXPECT_EQ(globals.saves, 1);
    // A value other than 1 shows that a second cgon writes the flag again, and the size check that
    // it reuses the variable instead of adding another.
    globals.variables.Find("ev01")->SetInt(5);
    Run(CmdCgon, {"ev01", 0, 0});
    EXPECT_EQ(globals.variables.Find("ev01")->Get(), script::Value::Int(1));
    EXPECT_EQ(globals.variables.Size(), 1u);
    Run(CmdCgon, {"ev02", 0, 0});
    EXPECT_EQ(globals.variables.Find("ev02"), nullptr) << "a picture never shown is not seen";
}

TEST_F(SpriteCommands, BmpExportsTheFileOnceAndNeverOverwrites)
{
    const std::vector<uint8_t> original = BitmapFile(4, 4, 0x123456);
    Loose("a.bmp", original);
    Run(CmdBmp, {"a"});
    const std::string exported = (m_dir / "save" / "bmp" / "a.bmp").string();
    EXPECT_EQ(platform::ReadFile(exported), original);
    // The source now differs from the exported copy, so an overwrite would be noticed. Skipping an
    // existing file is silent: no box is expected.
    Loose("a.bmp", BitmapFile(2, 2, 0xFFFFFF));
    Run(CmdBmp, {"a"});
    EXPECT_EQ(platform::ReadFile(exported), original) << "an existing file stays";
    EXPECT_TRUE(TakeBoxes().empty());
}

// What any viewer needs of a bitmap file: the "BM" mark, pixels at 54,
// 24 bits per pixel, uncompressed.
void ExpectPlain24BitBitmap(const std::vector<uint8_t>& file, int width, int height)
{
    // Guards the fixed offsets read below. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    ASSERT_GE(file.size(), 54u);
    // Reads four bytes, lowest first, as bitmap headers store them.
    const auto word = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(word(2), static_cast<int>(file.size()));
    EXPECT_EQ(word(10), 54);
    EXPECT_EQ(word(18), width);
    // The height is positive, which in this format means that rows are stored from the bottom up.
    EXPECT_EQ(word(22), height);
    EXPECT_EQ(file[28] | file[29] << 8, 24);
    EXPECT_EQ(word(30), 0) << "uncompressed";
}

TEST_F(SpriteCommands, BmpWritesTheFirstFrameAsA24BitBitmap)
{
    // Two cells of 4 x 4, blue above and red below. The first animation record lists frame 1, so
    // the export has to be red; blue would mean it simply took the top cell.
    CBuffer strip;
    ASSERT_EQ(strip.CreateBuffer(4, 8), kBufferOk);
    strip.Fill(0xFF0000FF);
    for (int x = 0; x < 4; ++x)
        for (int y = 4; y < 8; ++y)
            strip.Set(x, y, 0xFFFF0000);
    CBuffer base, eyes;
    ASSERT_EQ(base.CreateBuffer(8, 8), kBufferOk);
    ASSERT_EQ(eyes.CreateBuffer(2, 2), kBufferOk);
    base.Fill(0xFF00FF00);
    eyes.Fill(0xFFFFFFFF);
    // The 2 x 2 eyes sit at (4, 2), which gives the inner rectangle 4, 2, 6, 4 below, with right
    // and bottom exclusive.
    const PartImage parts[] = {{0, 0, 0, &base}, {4, 2, 1, &eyes}};
    const AnimationRecord records[] = {{0, {1}}, {0, {0, 1}}};
    // Half transparent on purpose: the export drops the alpha and keeps 336699 as it is, not
    // blended with anything.
    Loose("glass.abm", AlphaFile(3, 2, 0x80336699));
    Loose("walk.abm", WriteStrip(PictureKind::Strip, strip, 2, records));
    Loose("face.abm", WritePartSet(parts, records, 8, 8));
    Loose("plain.bmp", BitmapFile(5, 3, 0xABCDEF));
    struct Row {
        const char* name;
        const char* written;
        int width;
        int height;
        uint32_t colour; // of every pixel the first group shows, but
        Rect inner;      // where it shows another
        uint32_t innerColour;
    };
    const Row rows[] = {
        {"glass", "glass.bmp", 3, 2, 0x336699, {}, 0},
        {"walk: the first group's frame", "walk.bmp", 4, 4, 0xFF0000, {}, 0},
        {"face: the base and the first group's frame", "face.bmp", 8, 8, 0x00FF00, {4, 2, 6, 4}, 0xFFFFFF},
        {"plain", "plain.bmp", 5, 3, 0xABCDEF, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cuts the extension off, since "walk.bmp" with its period would be taken literally and
        // walk.abm never found.
        Run(CmdBmp, {std::string(row.written).substr(0, std::string_view(row.written).find('.'))});
        EXPECT_TRUE(TakeBoxes().empty());
        const auto file = platform::ReadFile((m_dir / "save" / "bmp" / row.written).string());
        ASSERT_TRUE(file);
        ExpectPlain24BitBitmap(*file, row.width, row.height);
        DecodedPicture decoded;
        ASSERT_TRUE(DecodePicture(*file, decoded));
        EXPECT_EQ(decoded.header.kind, static_cast<uint16_t>(PictureKind::TrueColour));
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x)
                ASSERT_EQ(Rgb(decoded.image.At(x, y)), row.inner.Contains({x, y}) ? row.innerColour : row.colour)
                    << x << "," << y;
    }
    EXPECT_FALSE(fs::exists(m_dir / "save" / "bmp" / "glass.abm")) << "the game's own format is not copied";
}

TEST_F(SpriteCommands, BmpOfADamagedPictureSaysSoAndWritesNothing)
{
    std::vector<uint8_t> damaged = AlphaFile(16, 16, 0xFF336699);
    damaged.resize(60);
    Loose("broken.abm", damaged);
    Run(CmdBmp, {"broken"});
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"エラー", "グラフィックデータが壊れています：broken.abm"}}));
    // A failed decode must not leave an empty or partial file behind, because a later export would
    // keep it as already existing.
    EXPECT_FALSE(fs::exists(m_dir / "save" / "bmp" / "broken.bmp"));
}

TEST_F(SpriteCommands, BmpTakesOnlyABareFileName)
{
    Loose("a.bmp", BitmapFile(4, 4, 0x123456));
    // Separators, a drive colon or two periods would name something other than a file directly
    // inside save/bmp.
    for (const char* name : {"../a", "sub/a", "..\\a", "c:a", "..", ""}) {
        SCOPED_TRACE(name);
        Run(CmdBmp, {name});
        EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"デバッグ", "bmpコマンドに不正な引数が渡されました。"}}));
    }
    // The refusal comes before any output, so not even the folder has been created.
    EXPECT_FALSE(fs::exists(m_dir / "save"));
    // A bare name passes the check and fails only in the lookup, hence the different box.
    Run(CmdBmp, {"nothere"});
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"ファイルオープンエラー", "不正なグラフィック指定：nothere"}}));
}

} // namespace
} // namespace zav::scene
