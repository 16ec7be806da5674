// The picture gallery in the running engine: `float 3` opens it over the
// game, a global variable the script stored unlocks its picture, and back
// returns to the story.
#include "engine/AppBase.h"
#include "screens/CGMode.h"
#include "tests/support/GalleryPictures.h"
#include "tests/support/HeadlessEngineTest.h"

#include <cstring>

namespace zav::test {
namespace {

namespace fs = std::filesystem;
using namespace screens::gallery;

class CGInEngine : public HeadlessEngineTest {
protected:
    void SetUp() override
    {
        SetUpEngine("cg");
        m_game = fs::path(m_work) / "game";
        const fs::path grp = m_game / "grp";
        WriteGalleryPictures(grp, "cgm");
        WriteGameFile(grp / "ev01.bmp", WriteBitmap24(PlainPicture(1280, 720, 0xFF00FF00)));
        std::vector<uint8_t> list(48, 0);
        std::memcpy(list.data(), "ev01", 4);
        list[36] = 1;
        for (uint8_t b : {1, 0, 0, 0, 1, 0, 0, 0})
            list.push_back(b);
        WriteGameFile(m_game / "cglist00.dat", list);
        m_options.gameDir = m_game.string();
        m_options.saveDir = (fs::path(m_work) / "saves").string();
    }
    fs::path m_game;
};

TEST_F(CGInEngine, FloatThreeOpensTheGalleryAndAStoredGlobalUnlocksItsPicture)
{
    WriteGameScript(m_game, "::START\nglobal(%EV01,1)\nfloat(3)\n:IDLE\nwait(1000)\n^jp(IDLE)\n::END\n");
    CAppBase app(*m_platform, m_options);
    ASSERT_TRUE(app.Startup());
    const auto shown = [this](Point p) { return m_backend->PresentedFrame()[p.y * 1280 + p.x] & 0xFFFFFF; };
    UntilScreen(app, "cg_gallery");
    // The page has faded in: its background shows beside the cells.
    Until([&] { return shown({1200, 300}) == 0x102030u; });
    Click(app, screens::GalleryControls()[kFirstCell].Centre());
    // The viewer has cross-faded to the unlocked picture.
    Until([&] { return shown({640, 360}) == 0x00FF00u; });
    Tap(platform::Key::Escape);
    m_driver->ThenWait(200);
    Click(app, screens::GalleryControls()[kBack].Centre());
    UntilScreen(app, "none");
    RunToTheEnd(app);
}

} // namespace
} // namespace zav::test
