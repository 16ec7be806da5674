#include "screens/HMode.h"

#include <algorithm>

namespace zav::screens {

namespace {

using namespace gallery;

constexpr GalleryNames kSceneGallery{"hmlist%02d.dat", "hmlist.datのファイルデータ取得に失敗しました。",
                                     "hm_bk%01d.bmp", "hm_cp.abm", "hm%01d%02d.bmp", "hm_no.abm",
                                     "Album Surface"};
// The page fades and the scene's fade hold each step 15 ms.
constexpr uint64_t kFadeHoldMs = 15;

// The music's attenuation at step k of the scene's fade: from the level of
// the settings toward silence, 31/255 of the way at the first step and
// 223/255 at the last; the music then stops.
int MusicFadeAttenuation(int level, int step)
{
    return std::min(100, level + (100 - level) * (31 + 32 * step) / 255);
}

} // namespace

CHMode::CHMode(ISceneGalleryHost& host) : CGalleryMode(kSceneGallery, host), m_host(host) {}

int CHMode::ReadList(std::span<const uint8_t> file, std::string& fault)
{
    m_list = DecodeSceneList(file);
    fault = m_list.fault;
    return static_cast<int>(m_list.scenes.size());
}

void CHMode::ForgetUnlocks()
{
    m_unlocked.assign(m_list.scenes.size(), false);
}

CGalleryMode::CellState CHMode::EvaluateEntry(int entry, const UnlockNames& names)
{
    CellState cell;
    if (names.Unlocks(m_list.scenes[static_cast<size_t>(entry)].name)) {
        m_unlocked[static_cast<size_t>(entry)] = true;
        cell.hasUnlocked = true;
    }
    return cell;
}

GalleryPlace CHMode::Start()
{
    m_chosen = false;
    const GalleryPlace& kept = m_host.Place();
    if (kept.page < 0 || !Shape().present[static_cast<size_t>(std::clamp(kept.category, 0, kCategories - 1))])
        return {FirstCategory(), 0};
    return kept;
}

void CHMode::Choose(int cell)
{
    const size_t entry = static_cast<size_t>(EntryOf(cell));
    if (entry < m_unlocked.size() && m_unlocked[entry])
        ChooseScene(m_list.scenes[entry].number);
    else
        DrawAllControls();
}

void CHMode::ChooseScene(int32_t scene)
{
    m_host.SetResult(scene);
    m_busy = true;
    const int level = m_host.MusicLevel();
    FadeOutScreen(
        kFadeHoldMs,
        [this] {
            m_host.StopMusic();
            m_chosen = true;
            m_busy = false;
            m_running = false;
        },
        [this, level](int step) { m_host.SetMusicAttenuation(MusicFadeAttenuation(level, step)); });
}

void CHMode::Leave()
{
    m_host.SetResult(-1);
    m_busy = true;
    FadeOutScreen(kFadeHoldMs, [this] {
        m_busy = false;
        m_running = false;
    });
}

void CHMode::Tidy()
{
    CGalleryMode::Tidy();
    // The scene plays from an empty page; the screen stays as the fade left
    // it until the scene draws.
    m_host.ClearStoryText(!SkipHeld());
    m_host.Place() = m_chosen ? GalleryPlace{Category(), Page()} : GalleryPlace{};
    m_list = {};
}

} // namespace zav::screens
