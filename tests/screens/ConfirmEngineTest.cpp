// The confirmation screen in the running engine: the quit path, a close
// request during another screen, a second question while one is open, and
// the message-box fallback when the pictures are missing.
#include "tests/screens/ScreenFixture.h"

#include "engine/AppBase.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/HeadlessEngineTest.h"

namespace zav::test {
namespace {

namespace fs = std::filesystem;
using screens::ConfirmKind;

constexpr Point kYesCentre{576, 410};
constexpr Point kNoCentre{748, 410};

class ConfirmInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("confirm");
        m_dir = m_work;
        fs::create_directories(m_dir / "txt");
        std::ofstream(m_dir / "txt" / "START.TXT") << "::START\r\n:IDLE\r\nwait(1000)\r\n^jp(IDLE)\r\n::END\r\n";
        m_options.gameDir = m_dir.string();
    }

    void WriteParts(ConfirmKind kind)
    {
        const auto bytes = screens::test::PartsPicture();
        fs::create_directories(m_dir / "grp");
        std::ofstream(m_dir / "grp" / std::string(screens::ConfirmPartsName(kind)), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Until the screen `name` runs, and past a fade-in (about 50 ms).
    void UntilScreen(CAppBase& app, std::string_view name)
    {
        HeadlessEngineTest::UntilScreen(app, name);
        m_driver->ThenWait(80);
    }

    fs::path m_dir;
};

TEST_F(ConfirmInEngine, QuitAsksOnTheScreenAgainAfterNoAndEndsOnYes)
{
    WriteParts(ConfirmKind::Quit);
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(10);
    PostClose();
    UntilScreen(app, "confirm");
    Click(app, kNoCentre);
    UntilScreen(app, "none");
    PostClose();
    UntilScreen(app, "confirm");
    Click(app, kYesCentre);
    app.Run();
    EXPECT_EQ(app.State(), AppState::Destroyed);
    EXPECT_EQ(m_driver->Left(), 0u);
    EXPECT_TRUE(m_backend->MessageBoxes().empty());
}

TEST_F(ConfirmInEngine, ACloseDuringAScreenEndsItAndThenTheGameAsksToQuit)
{
    WriteParts(ConfirmKind::Quit);
    WriteParts(ConfirmKind::ReturnToTitle);
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    // The title question is closed by the window: -1, so its message box
    // asks instead (Cancel), and then the close is carried out: the quit
    // question opens (the screen is not left refusing), no, and later yes.
    UntilScreen(app, "confirm");
    PostClose();
    m_backend->QueueAnswer(platform::MsgBoxAnswer::Cancel);
    int title = 0;
    std::vector<std::string> boxesAtAnswer;
    app.Engine()->Modes().Confirm(ConfirmKind::ReturnToTitle, [&](int answer) {
        title = answer;
        boxesAtAnswer = BoxTexts();
    });
    UntilScreen(app, "confirm");
    Click(app, kNoCentre);
    UntilScreen(app, "none");
    m_driver->ThenWait(10);
    PostClose();
    UntilScreen(app, "confirm");
    Click(app, kYesCentre);
    app.Run();
    EXPECT_EQ(title, screens::kConfirmNo);
    EXPECT_EQ(boxesAtAnswer, std::vector<std::string>{"タイトルに戻ります。よろしいですか？"});
    EXPECT_EQ(app.State(), AppState::Destroyed);
    EXPECT_TRUE(m_driver->Done());
    EXPECT_EQ(m_backend->MessageBoxes().size(), 1u);
}

TEST_F(ConfirmInEngine, ASecondQuestionWhileOneIsOpenAnswersNoAtOnce)
{
    WriteParts(ConfirmKind::Quit);
    WriteParts(ConfirmKind::QuickLoad);
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    int nested = 0;
    PostClose();
    UntilScreen(app, "confirm");
    m_driver->ThenOnce([&] {
        const int before = m_driver->pumps;
        app.Engine()->Modes().Confirm(ConfirmKind::QuickLoad, [&](int answer) { nested = answer; });
        EXPECT_EQ(m_driver->pumps, before);
    });
    // A second close request while the quit question is open is taken by
    // the screen: -1, and its message box asks once (OK quits).
    PostClose();
    app.Run();
    EXPECT_EQ(nested, screens::kConfirmNo);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"終了してもよろしいですか？"});
    EXPECT_EQ(app.State(), AppState::Destroyed);
}

TEST_F(ConfirmInEngine, ScreenSoundsPlayOnTheFirstEffectChannelAndQuitWaitsForItsSound)
{
    WriteParts(ConfirmKind::Quit);
    WriteParts(ConfirmKind::ReturnToTitle);
    for (const auto& [name, seconds] : {std::pair{"aa_sys04", 2.0}, std::pair{"aa_sys03", 0.4}}) {
        const auto wav = WavFile(Tone(440, 44100, 2, seconds), 44100, 2);
        fs::create_directories(m_dir / "se");
        std::ofstream(m_dir / "se" / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    const audio::Mixer& mixer = app.Engine()->Sound().Channels();
    // The title question plays its entry sound; "yes" stops it.
    UntilScreen(app, "confirm");
    m_driver->ThenOnce([&] { EXPECT_TRUE(mixer.IsPlaying(audio::kFirstEffectChannel)); });
    Click(app, kYesCentre);
    int title = 0;
    bool soundAtAnswer = true;
    app.Engine()->Modes().Confirm(ConfirmKind::ReturnToTitle, [&](int answer) {
        title = answer;
        soundAtAnswer = mixer.IsPlaying(audio::kFirstEffectChannel);
    });
    // "yes" to quitting plays its 400 ms sound and ends after it.
    uint64_t answered = 0;
    PostClose();
    UntilScreen(app, "confirm");
    Click(app, kYesCentre);
    m_driver->ThenOnce([&] { answered = m_backend->NowMs(); });
    app.Run();
    EXPECT_EQ(title, screens::kConfirmYes);
    EXPECT_FALSE(soundAtAnswer);
    EXPECT_EQ(app.State(), AppState::Destroyed);
    // A channel reports its end at the next boundary of its buffer halves,
    // so the wait ends some time after the sound, well before the 5 s cap.
    EXPECT_GE(m_backend->NowMs() - answered, 400u);
    EXPECT_LE(m_backend->NowMs() - answered, 2000u);
}

TEST_F(ConfirmInEngine, MissingPicturesAskInAMessageBoxAndLeaveTheGamePicture)
{
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    m_driver->ThenWait(20);
    std::vector<uint32_t> before;
    m_driver->ThenOnce([&] { before = m_backend->PresentedFrame(); });
    PostClose();
    m_backend->QueueAnswer(platform::MsgBoxAnswer::Cancel);
    m_driver->Then([&] { return !m_backend->MessageBoxes().empty(); });
    m_driver->ThenWait(5);
    m_driver->ThenOnce([&] {
        EXPECT_EQ(m_backend->PresentedFrame(), before);
        EXPECT_EQ(app.Engine()->ScreenName(), "none");
    });
    PostClose(); // answered OK
    app.Run();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"終了してもよろしいですか？", "終了してもよろしいですか？"}));
    EXPECT_EQ(app.State(), AppState::Destroyed);
}

} // namespace
} // namespace zav::test
