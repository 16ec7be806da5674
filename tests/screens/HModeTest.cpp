// The scene gallery on its own: choosing an unlocked scene hands its number
// to the script with the music faded and stopped together with the
// picture, a locked scene changes nothing, leaving gives -1, and the next
// opening resumes the page of a choice but starts afresh after leaving.
#include "screens/HMode.h"

#include "tests/screens/ScreenFixture.h"
#include "tests/support/GalleryPictures.h"

#include <cstring>

namespace zav::screens::test {
namespace {

using namespace gallery;
using zav::test::PlainPicture;

// The fixture is its own gallery host: the screen calls back into it, and the overrides record the
// calls in the fields at the end for the tests to check.
class HScreen : public ScreenFixture, public ISceneGalleryHost {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        for (const char* name : {"hm_bk0.bmp", "hm_bk1.bmp"})
            WritePicture(name, WriteBitmap24(PlainPicture(1280, 720, 0xFF102030)));
        // Each sheet is 768 by 432, room for three by three cells of 256 by 144, the size of the
        // placeholder written below.
        for (const char* name : {"hm000.bmp", "hm001.bmp", "hm100.bmp"})
            WritePicture(name, WriteBitmap24(PlainPicture(768, 432, 0xFFC0C0C0)));
        WritePicture("hm_cp.abm", PartsPicture(696, 528));
        WritePicture("hm_no.abm", WriteAlphaImage(PlainPicture(256, 144, 0xFF404040)));
        // Effects are off unless a test turns them on, so most runs end without a fade.
        effectsSkipped = true;
    }

    const script::SymbolList& Globals() override { return globals; }
    void StopVoice() override { ++voiceStops; }
    void SetResult(int32_t value) override { reg = value; }
    int MusicLevel() override { return 60; }
    void SetMusicAttenuation(int attenuation) override { attenuations.push_back(attenuation); }
    void StopMusic() override { musicStopped = true; }
    void ClearStoryText(bool) override { ++storyCleared; }
    GalleryPlace& Place() override { return place; }

    struct Scene {
        std::string name;
        int32_t number;
    };
    // Writes records of 48 bytes with the number at byte 44, followed by the count. A name has to
    // stay shorter than 44 bytes so that it keeps its zero and leaves the number alone.
    void WriteList(int category, const std::vector<Scene>& scenes)
    {
        std::vector<uint8_t> bytes;
        for (const Scene& s : scenes) {
            std::vector<uint8_t> record(48, 0);
            std::memcpy(record.data(), s.name.data(), s.name.size());
            for (int i = 0; i < 4; ++i)
                record[44 + i] = static_cast<uint8_t>(static_cast<uint32_t>(s.number) >> (8 * i));
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(scenes.size() >> (8 * i)));
        char name[16];
        std::snprintf(name, sizeof name, "hmlist%02d.dat", category);
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Ten scenes numbered 1 ... 10 on two pages; scenes 7 and 10 unlocked.
    void WriteTwoPages()
    {
        // Ten scenes put 1 to 9 on page 0 and scene 10 alone in cell 0 of page 1. The second list
        // gives the gallery another category. "H7" unlocks "h7" although its case differs and its
        // value is 0.
        std::vector<Scene> scenes;
        for (int i = 1; i <= 10; ++i)
            scenes.push_back({"h" + std::to_string(i), i});
        WriteList(0, scenes);
        WriteList(1, {{"other", 50}});
        globals.AddInt("H7", 0);
        globals.AddInt("h10", 1);
    }
    void ThenClickControl(int control) { ThenClick(GalleryControls()[static_cast<size_t>(control)].Centre()); }
    // Builds a new screen for each run, while globals, place and reg live on in the fixture. That
    // is how a test can watch what one opening hands to the next.
    int Run()
    {
        hm.emplace(*this);
        return RunScreen(*hm, "scene_gallery");
    }

    script::SymbolList globals;
    GalleryPlace place;
    std::optional<int32_t> reg;
    std::vector<int> attenuations;
    bool musicStopped = false;
    int voiceStops = 0;
    int storyCleared = 0;
    std::optional<CHMode> hm;
};

TEST_F(HScreen, SceneSevenGivesRegSevenWithTheMusicFadedAlongTheFadeAndStopped)
{
    // The fade is what this test measures, so effects are switched back on after the set-up turned
    // them off.
    effectsSkipped = false;
    WriteTwoPages();
    ThenWait(40);
    // Cell 6 of page 0 is the seventh scene, h7.
    ThenClickControl(kFirstCell + 6);
    EXPECT_EQ(Run(), 0);
    // The level climbs from 60 towards 100 in whole numbers: k = 0 adds 40 * 31 / 255 = 4 and
    // gives 64, k = 6 adds 40 * 223 / 255 = 34 and gives 94.
    EXPECT_EQ(reg, 7);
    // m + (100 - m) * (31 + 32k) / 255 from the settings' 60.
    EXPECT_EQ(attenuations, (std::vector<int>{64, 69, 74, 79, 84, 89, 94}));
    // The last fade step is 94, short of 100, so the stop has to come as a call of its own.
    EXPECT_TRUE(musicStopped);
    EXPECT_TRUE(hm->SceneChosen());
    EXPECT_EQ(storyCleared, 1);
    EXPECT_EQ(voiceStops, 1);
    // The screen ends black; the scene draws itself.
    EXPECT_EQ(PresentedAt({1200, 300}), 0xFF000000u);
}

TEST_F(HScreen, BackAndCancelGiveMinusOneAndTheNextOpeningStartsAtTheFirstPage)
{
    WriteTwoPages();
    for (const bool viaBack : {true, false}) {
        SCOPED_TRACE(viaBack ? "back" : "cancel");
        // A remembered place other than the first page of category 0; without it the second
        // opening would start there anyway and prove nothing.
        place = {1, 0};
        // Cleared so that the -1 of the first pass cannot satisfy the second.
        reg.reset();
        if (viaBack)
            ThenClickControl(kBack);
        else
            ThenTap(platform::Key::Escape);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(reg, -1);
        EXPECT_FALSE(musicStopped);
        // Page -1 marks that no place is remembered.
        EXPECT_EQ(place.page, -1);
        int category = -1, page = -1;
        // Category and page are read while the second opening is running, before Escape closes it.
        ThenOnce([&] {
            category = hm->Category();
            page = hm->Page();
        });
        ThenTap(platform::Key::Escape);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(category, 0);
        EXPECT_EQ(page, 0);
    }
}

TEST_F(HScreen, AChoiceKeepsItsCategoryAndPageForTheNextOpening)
{
    WriteTwoPages();
    // Page button 1 leads to page 1, whose cell 0 is scene 10, so reg tells that the page really
    // changed before the choice.
    ThenClickControl(kFirstPageButton + 1);
    ThenWait(3);
    ThenClickControl(kFirstCell);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(reg, 10);
    EXPECT_EQ(place.category, 0);
    EXPECT_EQ(place.page, 1);
    // Starts at -1, so the final check fails if the reading step does not run.
    int page = -1;
    ThenOnce([&] { page = hm->Page(); });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(page, 1);
}

TEST_F(HScreen, ALockedSceneShowsThePlaceholderAndChoosingItChangesNothing)
{
    // Cell 0 of page 0 is h1, for which no global exists.
    WriteTwoPages();
    bool running = false, unlocked = true;
    ThenWait(3);
    ThenOnce([&] { unlocked = hm->Cell(0).hasUnlocked; });
    ThenClickControl(kFirstCell);
    ThenWait(3);
    // Still running after the click shows that the choice was ignored; the -1 below comes from
    // Escape.
    ThenOnce([&] { running = hm->Running(); });
    ThenTap(platform::Key::Escape);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(unlocked);
    EXPECT_TRUE(running);
    EXPECT_EQ(reg, -1);
    EXPECT_FALSE(musicStopped);
}

TEST_F(HScreen, SkippedEffectsCutTheFadeButStillStopTheMusic)
{
    WriteTwoPages();
    ThenClickControl(kFirstCell + 6);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(reg, 7);
    // No level was set at all, not even a final one, yet the stop still arrives.
    EXPECT_TRUE(attenuations.empty());
    EXPECT_TRUE(musicStopped);
}

TEST_F(HScreen, AMissingListOrPictureEndsTheScreenWithMinusOneAndLeavesRegAlone)
{
    // At first there is no list file. Then a list exists but the placeholder picture is gone, and
    // either lack alone must close the screen.
    EXPECT_EQ(Run(), kScreenClosed);
    WriteList(0, {{"a", 1}});
    fs::remove(folder / "grp" / "hm_no.abm");
    EXPECT_EQ(Run(), kScreenClosed);
    // An empty reg tells a screen that could not open from one the player left, which would have
    // given -1.
    EXPECT_FALSE(reg.has_value());
}

} // namespace
} // namespace zav::screens::test
