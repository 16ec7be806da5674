/*
 * Gathers changed screen areas into one pending rectangle and, on each present, hands the backend
 * the frame with that rectangle, drawing the overlay on top first where the two meet. The pending
 * area, the layout and the overlay copy are shared between threads, so the public methods reach
 * them under m_lock. Showing or hiding an overlay only changes this state and marks areas as
 * pending; the next Present turns it into pixels.
 */
#include "graphics/Presenter.h"

#include <algorithm>
#include <cstring>

namespace zav {

namespace {

// Pitches count pixels, not bytes, so only the copy length is multiplied by the pixel size.
void CopyRows(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height)
{
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstPitch, src + static_cast<ptrdiff_t>(y) * srcPitch,
                    static_cast<size_t>(width) * sizeof(uint32_t));
}

const uint32_t* PixelAt(const FrameView& frame, int x, int y)
{
    return frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + x;
}

} // namespace

void Presenter::UpdateRect(const Rect& rect)
{
    platform::CLockGuard guard(m_lock);
    // Clipping here keeps the pending area inside the screen, which ComposeOverlay relies on when
    // it indexes the screen-sized staging picture.
    m_dirty.Add(rect.Intersect(kScreenRect));
}

void Presenter::UpdateRect(int x, int y, int width, int height)
{
    CDrawRect one;
    one.Add(x, y, width, height);
    UpdateRect(one.Bounds());
}

void Presenter::UpdateAll()
{
    UpdateRect(kScreenRect);
}

void Presenter::SetLayout(const DisplayLayout& layout)
{
    platform::CLockGuard guard(m_lock);
    m_layout = layout;
    m_dirty.Add(kScreenRect);
}

DisplayLayout Presenter::Layout() const
{
    platform::CLockGuard guard(m_lock);
    return m_layout;
}

Rect Presenter::PendingRect() const
{
    platform::CLockGuard guard(m_lock);
    return m_dirty.Bounds();
}

bool Presenter::Present(platform::IBackend& backend, const FrameView& frame)
{
    platform::CLockGuard guard(m_lock);
    const Rect rect = m_dirty.Take().Intersect(Rect{0, 0, frame.width, frame.height});
    if (rect.IsEmpty() || !frame.pixels)
        return false;
    // Composing costs extra copies, so the frame goes to the backend directly unless the overlay
    // meets the rectangle.
    const bool overlaid = !rect.Intersect(m_overlayRect).IsEmpty();
    backend.PresentFrame(overlaid ? ComposeOverlay(frame, rect) : frame, rect, m_layout.picture);
    return true;
}

FrameView Presenter::ComposeOverlay(const FrameView& frame, const Rect& rect)
{
    // Only the pixels inside rect are refreshed; the rest of the staging picture keeps what
    // earlier calls left, so the returned view is good for rect alone.
    m_staging.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    const FrameView staging{m_staging.data(), kScreenWidth, kScreenHeight, kScreenWidth};
    uint32_t* const base = m_staging.data();
    CopyRows(base + static_cast<ptrdiff_t>(rect.top) * kScreenWidth + rect.left, kScreenWidth,
             PixelAt(frame, rect.left, rect.top), frame.pitch, rect.Width(), rect.Height());
    const Rect over = rect.Intersect(m_overlayRect);
    const int overlayPitch = m_overlayRect.Width();
    // Overlay rows are packed without gaps from the corner of m_overlayRect. With that corner at
    // left 100 and over.left at 130, copying starts 30 pixels into a row.
    CopyRows(base + static_cast<ptrdiff_t>(over.top) * kScreenWidth + over.left, kScreenWidth,
             m_overlay.data() + static_cast<ptrdiff_t>(over.top - m_overlayRect.top) * overlayPitch +
                 (over.left - m_overlayRect.left),
             overlayPitch, over.Width(), over.Height());
    return staging;
}

void Presenter::ShowOverlay(const FrameView& frame, Point at)
{
    CDrawRect placed;
    placed.Add(at.x, at.y, frame.width, frame.height);
    const Rect onScreen = frame.pixels ? placed.Bounds().Intersect(kScreenRect) : Rect{};
    platform::CLockGuard guard(m_lock);
    // The old area is marked before m_overlayRect is replaced; otherwise the former overlay would
    // stay visible wherever the new one does not cover it.
    m_dirty.Add(m_overlayRect);
    m_overlayRect = onScreen;
    m_overlay.resize(static_cast<size_t>(onScreen.Width()) * onScreen.Height());
    if (onScreen.IsEmpty())
        return;
    // For a frame placed at x = -10, onScreen.left is 0, so copying starts at frame column 10.
    CopyRows(m_overlay.data(), onScreen.Width(), PixelAt(frame, onScreen.left - at.x, onScreen.top - at.y),
             frame.pitch, onScreen.Width(), onScreen.Height());
    m_dirty.Add(onScreen);
}

void Presenter::HideOverlay()
{
    platform::CLockGuard guard(m_lock);
    m_dirty.Add(m_overlayRect);
    m_overlayRect = {};
    m_overlay.clear();
}

bool Presenter::HasOverlay() const
{
    platform::CLockGuard guard(m_lock);
    return !m_overlayRect.IsEmpty();
}

} // namespace zav
