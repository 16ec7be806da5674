// The picture gallery's viewer: the unlocked pictures of one group in list
// order, each cross-faded in at its start position and panned to its rest
// position four pixels a frame interval; a strip picture with animation
// records then shows the frames its first record names, one a frame
// interval. Decide shows the next picture (or closes after the last),
// cancel closes; closing fades out and cross-fades back to the page.
#include "screens/CGMode.h"

#include "graphics/Blit.h"
#include "graphics/PictureFiles.h"

#include <algorithm>
#include <memory>

namespace zav::screens {

namespace {

using namespace gallery;
using platform::InputAction;

constexpr uint64_t kFrameIntervalMs = 33;
constexpr int kPanStep = 4;
constexpr uint32_t kBlack = 0xFF000000;

// The entries of the animation's first record (none: no animation).
std::span<const uint16_t> AnimationEntries(const DecodedPicture& picture)
{
    // With a single frame there is nothing to alternate with frame 0, so records alone do not make
    // an animation.
    if (picture.records.empty() || picture.FrameCount() < 2)
        return {};
    return picture.records.front().entries;
}

// Entry `entry` of the animation: a frame the picture holds, else frame 0.
int FrameAt(const DecodedPicture& picture, size_t entry)
{
    const auto entries = AnimationEntries(picture);
    if (entries.empty())
        return 0;
    // The index wraps, and a frame number beyond the strip falls back to 0: entries 1, 2, 9 in a
    // strip of three frames show 1, 2, 0, then 1 again.
    const int frame = entries[entry % entries.size()];
    return frame < picture.FrameCount() ? frame : 0;
}

} // namespace

void CCGMode::OpenViewer(int cell)
{
    // The page as it looks now; CloseViewer brings it back from this copy.
    CopyWhole(m_backup, Screen());
    const size_t entry = static_cast<size_t>(EntryOf(cell));
    if (entry >= m_list.entries.size())
        return;
    m_group = m_list.entries[entry];
    // A group without an unlocked picture never enters the viewer; the page is simply drawn again.
    if (!FindShown(m_group.first)) {
        CloseViewer(false);
        return;
    }
    // Set before ShowNext, because its failure path clears the flag again through CloseViewer.
    m_viewing = true;
    ShowNext();
}

bool CCGMode::FindShown(size_t from)
{
    // The end is exclusive and locked records are passed over. With first 10 and count 4, a search
    // from 14 finds nothing, which is how ViewerDecide learns that the last picture was shown.
    for (size_t r = std::max(from, m_group.first); r < m_group.first + m_group.count; ++r) {
        if (m_unlocked[r]) {
            m_shownRecord = r;
            return true;
        }
    }
    return false;
}

void CCGMode::ShowNext()
{
    const std::string& name = m_list.records[m_shownRecord].name;
    auto bytes = ReadPictureFile(Environment().files, name + ".bmp");
    if (!bytes)
        bytes = ReadPictureFile(Environment().files, name + ".abm");
    // A picture that is missing, undecodable or without area ends the whole gallery with
    // kScreenClosed, not just the viewer.
    if (!bytes || !DecodePicture(*bytes, m_viewed).Ok() || m_viewed.image.Width() <= 0 || m_viewed.frameHeight <= 0) {
        m_result = kScreenClosed;
        m_running = false;
        CloseViewer(false);
        return;
    }
    m_entry = 0;
    m_frame = 0;
    m_direction = GroupPanDirection(m_list.records[m_shownRecord].number);
    // How far the picture reaches past the screen: one 200 pixels taller gives maxY 200, a smaller
    // one 0. The height is that of one frame, not of the whole strip.
    const int maxX = std::max(0, m_viewed.image.Width() - kScreenWidth);
    const int maxY = std::max(0, m_viewed.frameHeight - kScreenHeight);
    // Up starts at the bottom edge and Left at the right edge; Down and Right start at the origin.
    const Point start = m_direction == PanDirection::Up     ? Point{0, maxY}
                        : m_direction == PanDirection::Left ? Point{maxX, 0}
                                                            : Point{0, 0};
    m_position = start;
    // Stays set through the fade and the pan, so decide and cancel are ignored until Pan's
    // callback clears it.
    m_busy = true;
    Steps(
        kFrameIntervalMs,
        [this, start](int step) {
            const int w = std::min(kScreenWidth, m_viewed.image.Width());
            const int h = std::min(kScreenHeight, m_viewed.frameHeight);
            // The source row lies within the first frame, so the cross-fade shows frame 0 alone;
            // AnimationStep adds the first entry's frame afterwards.
            BlendTableFade(Screen(), 0, 0, w, h, m_viewed.image, start.x, start.y, FadeInLevel(step));
            Paint(kScreenRect);
        },
        [this, start] {
            AnimationStep(start);
            Pan([this] { m_busy = false; });
        });
}

void CCGMode::ShowAt(Point position)
{
    m_position = position;
    CBuffer& screen = Screen();
    const int w = std::min(kScreenWidth, m_viewed.image.Width());
    const int h = std::min(kScreenHeight, m_viewed.frameHeight);
    // A smaller picture covers only part of the screen, so the rest is blackened or the former
    // contents would remain around it.
    if (w < kScreenWidth || h < kScreenHeight)
        screen.Fill(kBlack);
    CopyRect(screen, 0, 0, w, h, m_viewed.image, position.x, position.y);
    // Frames lie below one another in the image: with a frame height of 600, frame 2 begins at row
    // 1200. Frame 0 is already the base and is not blended onto itself.
    if (m_frame != 0)
        AlphaBlend(screen, 0, 0, w, h, m_viewed.image, position.x, m_frame * m_viewed.frameHeight + position.y);
    Paint(kScreenRect);
}

void CCGMode::AnimationStep(Point position)
{
    // Shows the current entry and only then moves on, so the first call after ShowNext shows entry
    // 0. The time stamp makes Animate wait a full interval after a pan's last step too.
    m_frame = FrameAt(m_viewed, m_entry);
    const auto entries = AnimationEntries(m_viewed);
    m_entry = entries.empty() ? 0 : (m_entry + 1) % entries.size();
    m_lastStep = Now();
    ShowAt(position);
}

void CCGMode::Animate()
{
    // During a pan m_busy is set and the pan steps the animation itself, so stepping here as well
    // would double its speed.
    if (m_busy || AnimationEntries(m_viewed).empty() || Now() - m_lastStep < kFrameIntervalMs)
        return;
    AnimationStep(m_position);
}

void CCGMode::Pan(std::function<void()> then)
{
    const int maxX = std::max(0, m_viewed.image.Width() - kScreenWidth);
    const int maxY = std::max(0, m_viewed.frameHeight - kScreenHeight);
    Point end{};
    switch (m_direction) {
    case PanDirection::Down: end = {0, maxY}; break;
    case PanDirection::Up: end = {0, 0}; break;
    case PanDirection::Right: end = {maxX, 0}; break;
    case PanDirection::Left: end = {0, 0}; break;
    }
    // Shared by all ways out of the pan: it lands exactly on the end position, even when the pan
    // was cut short, before handing control on.
    const auto finish = [this, end, then = std::move(then)] {
        ShowAt(end);
        then();
    };
    if (Environment().host.EffectsSkipped() || (maxX == 0 && maxY == 0)) {
        finish();
        return;
    }
    // The wait's lambda is not mutable, so the time of the last step lives behind a pointer, which
    // copies of the lambda also share.
    auto since = std::make_shared<uint64_t>(Now());
    Wait(
        [this, end, since](bool entering) {
            // The entering call only tests whether the pan is already over. A picture wider but
            // not taller than the screen, panned Down, has its end at the start and stops here.
            if (entering)
                return m_position.x == end.x && m_position.y == end.y;
            if (SkipHeld())
                return true;
            const uint64_t now = Now();
            if (now - *since < kFrameIntervalMs)
                return false;
            *since = now;
            const auto toward = [](int from, int to) {
                // The last step is shortened so that it cannot overshoot: from 6 towards 0 the
                // positions are 2, then 0.
                return from < to ? std::min(to, from + kPanStep) : std::max(to, from - kPanStep);
            };
            AnimationStep({toward(m_position.x, end.x), toward(m_position.y, end.y)});
            return m_position.x == end.x && m_position.y == end.y;
        },
        finish);
}

void CCGMode::ViewerDecide()
{
    if (m_busy)
        return;
    // Holds off further input until the button is released. The gallery may stop running
    // meanwhile, hence the check of m_running in the callback.
    m_busy = true;
    AfterRelease(InputAction::Decide, [this] {
        m_busy = false;
        if (!m_running)
            return;
        if (FindShown(m_shownRecord + 1))
            ShowNext();
        else
            CloseViewer(true);
    });
}

void CCGMode::ViewerCancel()
{
    if (m_busy)
        return;
    m_busy = true;
    AfterRelease(InputAction::Cancel, [this] {
        m_busy = false;
        if (m_running)
            CloseViewer(true);
    });
}

void CCGMode::CloseViewer(bool fade)
{
    const auto back = [this] {
        m_viewing = false;
        m_busy = false;
        m_viewed = {};
        CopyWhole(Screen(), m_backup);
        EvaluatePage();
        m_previousHover = kNoButton;
        DrawAllControls();
    };
    // Without a fade the page returns within this call; ShowNext relies on that path after it has
    // cleared m_running.
    if (!fade || !m_running) {
        back();
        return;
    }
    m_busy = true;
    // m_viewed is kept until the fades are over, and back, which also clears m_busy, runs last.
    FadeOutScreen(kFrameIntervalMs, [this, back] {
        Steps(
            kFrameIntervalMs,
            [this](int step) {
                BlendTableFade(Screen(), 0, 0, kScreenWidth, kScreenHeight, m_backup, 0, 0, FadeInLevel(step));
                Paint(kScreenRect);
            },
            back);
    });
}

} // namespace zav::screens
