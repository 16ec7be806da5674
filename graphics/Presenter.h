// Presentation of the composed picture to the window. Drawing code reports
// the rectangles of the presented layer it changed (UpdateRect, or a scoped
// CUBitBlt); once per pump pass Present copies their union, clipped to the
// 1280x720 screen, into the window's picture with one texture update and
// one present, in every display mode. A pass with nothing changed presents
// nothing.
//
// A movie player shows its frames as an overlay over the picture: the frame
// is copied into the presenter under the presentation lock, from any thread,
// and reaches the window with the next present; the layers never see it.
#pragma once

#include "graphics/DirtyRects.h"
#include "graphics/DisplayLayout.h"
#include "graphics/DrawRect.h"
#include "platform/CriticalSection.h"
#include "platform/Platform.h"

#include <cstdint>
#include <vector>

namespace zav {

class Presenter final : public IDirtyRects {
public:
    // The window's picture starts undefined, so the first present covers it all.
    Presenter() { m_dirty.Add(kScreenRect); }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // These pixels of the presented layer changed; the part outside the
    // screen is dropped.
    void UpdateRect(const Rect& rect);
    void UpdateRect(int x, int y, int width, int height);
    void MarkDirty(const Rect& rect) override { UpdateRect(rect); }
    // The whole screen changed, or the window lost its picture (a repaint).
    void UpdateAll();

    // Where the picture goes in the client area; the next present repaints
    // everything, bars included.
    void SetLayout(const DisplayLayout& layout);
    DisplayLayout Layout() const;
    // The union waiting for the next present (empty when nothing changed).
    Rect PendingRect() const;

    // Presents the pending union of `frame` (the presented layer) and clears
    // it. Returns false, and touches nothing, when nothing was pending.
    bool Present(platform::IBackend& backend, const FrameView& frame);

    // Shows `frame` with its top-left corner at logical point `at`, over the
    // picture, until the next ShowOverlay or HideOverlay. Only the part on
    // the screen is kept. Safe from any thread.
    void ShowOverlay(const FrameView& frame, Point at);
    void HideOverlay();
    bool HasOverlay() const;

    // Held around every present and every change of the overlay; a movie
    // player may hold it across several steps of its own.
    platform::CCriticalSection& PresentLock() { return m_lock; }

private:
    // The frame with the overlay drawn over `rect`, in the staging picture.
    FrameView ComposeOverlay(const FrameView& frame, const Rect& rect);

    mutable platform::CCriticalSection m_lock;
    CDrawRect m_dirty;
    DisplayLayout m_layout;
    std::vector<uint32_t> m_overlay;
    Rect m_overlayRect{};
    std::vector<uint32_t> m_staging;
};

} // namespace zav
