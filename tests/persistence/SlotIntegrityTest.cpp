// The seal of slot files in the running engine: every single changed byte of
// a slot is refused with the damaged-save message and leaves the game as it
// was; a slot of another game is refused; a game moved to another folder or
// with an edited START script keeps its saves; slots written before the
// seal still load; a slot file far larger than any save is refused without
// being read.
#include "engine/AppBase.h"
#include "engine/GameSession.h"
#include "persistence/SaveSlots.h"
#include "persistence/SlotFormat.h"
#include "persistence/SlotSeal.h"
#include "platform/Files.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RunnerHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace zav::persistence {
namespace {

constexpr const char* kDamaged = "セーブデータが壊れているため、ロードできませんでした。";

// A game whose story begins at the label `firstLabel`, with one more label
// when `extraLabel` is not empty.
std::string GameScript(const std::string& firstLabel, const std::string& extraLabel = {})
{
    return "::START\n"
           "var %n\n"
           "%n=5\n"
           "wnd(1)\n"
           "wnd(0, SIZE, 1280, 220)\n"
           "wnd(0, POS, 0, 500)\n"
           "wnd(0, TXT, 40, 40, 24, 24, 4, 40)\n"
           "^jp(" + firstLabel + ")\n"
           "::" + firstLabel + "\n"
           "最初の行です。\n"
           "二番目の行です。\n"
           ":IDLE\nwait(1000)\n^jp(IDLE)\n" +
           (extraLabel.empty() ? "" : "::" + extraLabel + "\n^ret\n") + "::END\n";
}

// A headless engine on a small game, stopped at its first text prompt; the
// saves are kept in a folder of their own, so that another game (or the
// same one moved) can be started on them.
class SealedSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_work = test::TestWorkDir("slot-seal-" +
                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        test::WriteGameScript(m_work + "/akari", GameScript("PROLOGUE"));
        Start(m_work + "/akari");
    }
    void TearDown() override { Stop(); }

    void Start(const std::string& game)
    {
        Stop();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        m_backend = backend.get();
        m_platform = std::make_unique<platform::Platform>(std::move(backend));
        EngineOptions options;
        options.gameDir = game;
        options.saveDir = m_work + "/saves";
        m_app = std::make_unique<CAppBase>(*m_platform, options);
        ASSERT_TRUE(m_app->Startup());
        RunUntilPrompt();
    }
    void Stop()
    {
        if (m_app)
            m_app->Teardown();
        m_app.reset();
        m_platform.reset();
    }

    CZavBase& Engine() { return *m_app->Engine(); }
    GameSlots& Slots() { return Engine().Scene()->Slots(); }
    std::string SavePath(int slot) const { return m_work + "/saves/" + SlotFileName(slot); }
    size_t Boxes() const { return m_backend->MessageBoxes().size(); }
    std::string LastBox() const { return m_backend->MessageBoxes().back().text; }

    void RunUntilPrompt()
    {
        for (int i = 0; i < 2000 && Engine().State().waitState != PND_PPROMPT; ++i) {
            Engine().Pump();
            Engine().FrameStep();
        }
        ASSERT_EQ(Engine().State().waitState, PND_PPROMPT);
    }

    // Everything the reporters show of the game but the slot list and the
    // clock (a load that was carried out takes its fade's time).
    std::string State()
    {
        JsonWriter json;
        json.BeginObject();
        for (const IStateReporter* reporter : Engine().Reporters().All()) {
            if (reporter != &Engine().Scene()->SlotsReporter())
                reporter->WriteState(json);
        }
        json.EndObject();
        std::string text = json.Text();
        const size_t clock = text.find("\"clock\":");
        if (clock != std::string::npos)
            text.erase(clock, text.find(',', clock) + 1 - clock);
        return text;
    }

    // The game saved in slot 0, loaded and settled; its file's bytes.
    std::vector<uint8_t> SaveAndSettle()
    {
        EXPECT_TRUE(Slots().SaveSlot(0, {}, "good"));
        EXPECT_TRUE(Slots().LoadSlot(0));
        RunUntilPrompt();
        return *platform::ReadFile(SavePath(0));
    }

    // Loads `bytes` from slot 1: refused with one message and the game as
    // `settled`, or loaded into that very state.
    void ExpectRefusedOrSame(const std::vector<uint8_t>& bytes, const std::string& settled, bool mustRefuse)
    {
        test::WriteGameFile(SavePath(1), bytes);
        const size_t boxes = Boxes();
        if (Slots().LoadSlot(1)) {
            EXPECT_FALSE(mustRefuse);
            EXPECT_EQ(Boxes(), boxes);
            RunUntilPrompt();
        } else {
            ASSERT_EQ(Boxes(), boxes + 1);
            EXPECT_TRUE(LastBox() == kDamaged || LastBox() == "データがセーブされていません。") << LastBox();
        }
        EXPECT_EQ(State(), settled);
    }

    std::string m_work;
    platform::HeadlessBackend* m_backend = nullptr;
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<CAppBase> m_app;
};

TEST_F(SealedSlots, EveryChangedByteIsRefusedAndTheGameStaysAsItWas)
{
    const std::vector<uint8_t> good = SaveAndSettle();
    const std::string settled = State();
    ASSERT_GT(good.size(), 400u);
    for (const uint8_t mask : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
        for (size_t at = 0; at < good.size(); ++at) {
            SCOPED_TRACE(::testing::Message() << "byte " << at << " ^ " << int{mask});
            std::vector<uint8_t> flipped = good;
            flipped[at] ^= mask;
            ExpectRefusedOrSame(flipped, settled, true);
        }
    }
}

TEST_F(SealedSlots, SlotsWrittenBeforeTheSealStillLoad)
{
    const std::vector<uint8_t> good = SaveAndSettle();
    const std::string settled = State();
    // The same save as a writer without the seal lays it out: words 8 and 12 zero.
    const std::optional<SlotImage> image = DecodeSlot(good);
    ASSERT_TRUE(image);
    const std::vector<uint8_t> older = EncodeSlot(*image);
    ASSERT_EQ(CheckSlotSeal(older, {}), SlotSeal::Unsealed);
    test::WriteGameFile(SavePath(1), older);
    const size_t boxes = Boxes();
    ASSERT_TRUE(Slots().LoadSlot(1));
    RunUntilPrompt();
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(State(), settled);
}

TEST_F(SealedSlots, ASlotOfAnotherGameIsRefused)
{
    ASSERT_TRUE(Slots().SaveSlot(0, {}, "akari"));
    // Another game in another folder, its START script with other labels,
    // sharing the save folder.
    test::WriteGameScript(m_work + "/umi", GameScript("OPENING"));
    Start(m_work + "/umi");
    const std::string before = State();
    const size_t boxes = Boxes();
    EXPECT_FALSE(Slots().LoadSlot(0));
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(LastBox(), kDamaged);
    EXPECT_EQ(State(), before);
    // Its own saves load.
    ASSERT_TRUE(Slots().SaveSlot(2, {}, "umi"));
    EXPECT_TRUE(Slots().LoadSlot(2));
}

// A game is known by its folder's name or by its START script's labels.
TEST_F(SealedSlots, AGameMovedOrEditedKeepsItsSaves)
{
    const struct {
        const char* name;
        const char* folder;
        const char* extraLabel;
        bool loads;
    } rows[] = {
        {"moved to another folder of the same name", "elsewhere/akari", "", true},
        {"moved and renamed", "elsewhere/akari-1.1", "", true},
        {"its START script given a label, in place", "akari", "EPILOGUE", true},
        {"renamed and given a label: taken for another game", "elsewhere/akari-1.1", "EPILOGUE", false},
    };
    ASSERT_TRUE(Slots().SaveSlot(0, {}, "akari"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(m_work + "/elsewhere");
        const std::string game = m_work + "/" + row.folder;
        test::WriteGameScript(game, GameScript("PROLOGUE", row.extraLabel));
        Start(game);
        const size_t boxes = Boxes();
        EXPECT_EQ(Slots().LoadSlot(0), row.loads);
        EXPECT_EQ(Boxes(), row.loads ? boxes : boxes + 1);
    }
}

TEST_F(SealedSlots, AHugeSlotFileIsRefusedUnread)
{
    ASSERT_TRUE(Slots().SaveSlot(0, {}, "good"));
    const std::string before = State();
    // 4 GiB that take no room: a read would take seconds and gigabytes.
    const std::string thumbnail = m_work + "/saves/" + ThumbnailFileName(1);
    const std::string leftBehind[] = {thumbnail + ".new", SavePath(1) + ".old", thumbnail + ".old"};
    for (const std::string& path : {SavePath(1), thumbnail, leftBehind[0], leftBehind[1], leftBehind[2]}) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "\1\0\0\0", 4, 0), 4);
        ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
        ::close(fd);
    }
    // Nor are the staged and set-aside files a crash leaves beside it.
    EXPECT_TRUE(Slots().HasSave(1));
    for (const std::string& path : leftBehind)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_FALSE(Slots().Files().Thumbnail(1).has_value());
    const size_t boxes = Boxes();
    EXPECT_FALSE(Slots().LoadSlot(1));
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(LastBox(), kDamaged);
    EXPECT_EQ(State(), before);
    // A save over it replaces it.
    ASSERT_TRUE(Slots().SaveSlot(1, {}, "again"));
    EXPECT_TRUE(Slots().LoadSlot(1));
}

} // namespace
} // namespace zav::persistence
