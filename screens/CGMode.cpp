/*
 * Supplies the picture gallery's own parts of the shared gallery screen: reading the list,
 * counting what is unlocked and fading in and out. EvaluateEntry leaves its findings in
 * m_unlocked, which the viewer later searches, so ForgetUnlocks has to size those flags for the
 * current list first. While m_viewing is set, turns, decide and cancel go to the viewer; otherwise
 * the base class handles them.
 */
#include "screens/CGMode.h"

#include "graphics/Blit.h"

#include <cstdio>

namespace zav::screens {

namespace {

using namespace gallery;

constexpr GalleryNames kPictureGallery{"cglist%02d.dat", "cglist.datのファイルデータ取得に失敗しました。",
                                       "cgm_bk%01d.bmp", "cgm_cp.abm", "cgm%01d%02d.bmp", "cgm_no.abm",
                                       "Album Backup Surface"};
constexpr uint32_t kCounterColourRef = 0x00FFFFFF;
// The opening's fade-out holds each step a frame interval.
constexpr uint64_t kOpeningHoldMs = 33;

} // namespace

PanDirection GroupPanDirection(int32_t group)
{
    const auto within = [group](int32_t first, int32_t last) { return group >= first && group <= last; };
    // Both ends of a range count, so group 149 pans up and 150 down.
    return within(101, 149) || within(201, 218) || within(301, 316) || within(401, 404) ? PanDirection::Up
                                                                                            : PanDirection::Down;
}

CCGMode::CCGMode(IGalleryHost& host) : CGalleryMode(kPictureGallery, host) {}

int CCGMode::ReadList(std::span<const uint8_t> file, std::string& fault)
{
    m_list = DecodePictureList(file);
    fault = m_list.fault;
    return static_cast<int>(m_list.entries.size());
}

void CCGMode::ForgetUnlocks()
{
    // One flag per record, not per group, so a group's first and count index it directly. The
    // assign both resizes and clears.
    m_unlocked.assign(m_list.records.size(), false);
}

CGalleryMode::CellState CCGMode::EvaluateEntry(int entry, const UnlockNames& names)
{
    const PictureEntry& group = m_list.entries[static_cast<size_t>(entry)];
    CellState cell;
    // A group is a run of neighbouring records: first 5 and count 3 cover records 5, 6 and 7.
    for (size_t r = group.first; r < group.first + group.count; ++r) {
        ++cell.total;
        if (names.Unlocks(m_list.records[r].name)) {
            m_unlocked[r] = true;
            ++cell.unlocked;
            cell.hasUnlocked = true;
        }
    }
    return cell;
}

void CCGMode::DrawCellLabel(CBuffer& target, int cell)
{
    const ScreenButton& button = GalleryControls()[static_cast<size_t>(kFirstCell + cell)];
    const CellState& state = Cell(cell);
    char counter[24];
    const int length = std::snprintf(counter, sizeof counter, "%d/%d", state.unlocked, state.total);
    // Right-aligned, allowing 9 pixels a character and a margin of 4: "3/12" starts 40 pixels left
    // of the button's right edge.
    Environment().glyphs.DrawText(counter, target, kCounterColourRef, button.x + button.width - 9 * length - 4,
                                  button.y + 2);
}

void CCGMode::Opening(std::function<void()> then)
{
    FadeOutScreen(kOpeningHoldMs, std::move(then));
}

void CCGMode::Choose(int cell)
{
    // The cell goes back to its normal image before OpenViewer copies the screen, so the kept page
    // holds no highlighted cell.
    DrawControl(Screen(), kFirstCell + cell, ButtonImage::Normal);
    Paint(kScreenRect);
    OpenViewer(cell);
}

void CCGMode::Leave()
{
    // m_running stays set until both fades are over; m_busy covers the time between.
    m_busy = true;
    FadeOutScreen(15, [this] {
        FadeIn(m_restore, [this] {
            m_busy = false;
            m_running = false;
        });
    });
}

void CCGMode::Tidy()
{
    m_viewed = {};
    if (!m_restore.IsEmpty()) {
        CopyWhole(Screen(), m_restore);
        Paint(kScreenRect);
    }
    CGalleryMode::Tidy();
    m_list = {};
}

void CCGMode::Turn()
{
    if (m_viewing)
        Animate();
    else
        CGalleryMode::Turn();
}

void CCGMode::Decide()
{
    if (m_viewing)
        ViewerDecide();
    else
        CGalleryMode::Decide();
}

void CCGMode::Cancel()
{
    if (m_viewing)
        ViewerCancel();
    else
        CGalleryMode::Cancel();
}

} // namespace zav::screens
