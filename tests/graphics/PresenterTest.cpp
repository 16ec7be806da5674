/*
 * Tests the way from a changed screen area to the window. Areas reported by UpdateRect, a CUBitBlt
 * collector, a layout change or the overlay are merged into one pending rectangle; Present hands
 * that rectangle to the backend once and leaves nothing pending. The headless backend keeps the
 * last rectangle, its destination and the resulting picture for the checks. The fixture first
 * shows the picture in old and the tests then mostly present layer, so a window pixel tells
 * whether it was copied.
 */
#include "graphics/Presenter.h"
#include "graphics/UBitBlt.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace zav::graphics {
namespace {

// Shown pixels are expected with alpha 255 whatever the layer holds, so this is set on each layer
// pixel before comparing.
constexpr uint32_t kOpaque = 0xFF000000u;

// A presented layer whose every pixel is distinct, with alpha varying as the
// layers' alpha does after blending.
struct TestLayer {
    explicit TestLayer(uint32_t seed = 0) : pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight)
    {
        // The multiplier is odd, so different indices give different values modulo 2^24 as well as
        // 2^32. The 921600 pixels fit within 2^24, so they stay distinct even after the alpha is
        // overwritten. Seeds 7 and 1 shift every value by 6, which makes old and layer differ at
        // each position.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint32_t>(i * 2654435761u + seed);
    }
    // Borrows the pixel storage, so the view is valid only while the layer lives and its vector is
    // not resized.
    FrameView View() const { return {pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }

    std::vector<uint32_t> pixels;
};

class PresenterTest : public ::testing::Test {
protected:
    // The start-up present that covers the whole window.
    void SetUp() override { ASSERT_TRUE(presenter.Present(backend, old.View())); }

    uint32_t Shown(int x, int y) const
    {
        return backend.PresentedFrame()[static_cast<size_t>(y) * kScreenWidth + x];
    }

    platform::HeadlessBackend backend;
    Presenter presenter;
    TestLayer old{7};
    TestLayer layer{1};
};

TEST_F(PresenterTest, FirstPresentCoversTheWholeWindowOpaque)
{
    EXPECT_EQ(backend.PresentCount(), 1u);
    EXPECT_EQ(backend.LastPresentRect(), kScreenRect);
    EXPECT_EQ(Shown(0, 0), old.At(0, 0) | kOpaque);
    EXPECT_EQ(Shown(1279, 719), old.At(1279, 719) | kOpaque);
    EXPECT_FALSE(presenter.Present(backend, old.View()));
    EXPECT_EQ(backend.PresentCount(), 1u);
}

TEST_F(PresenterTest, TwoDirtyRectanglesGiveOnePresentOfTheirUnion)
{
    presenter.UpdateRect(0, 0, 10, 10);
    presenter.UpdateRect(Rect::FromSize(100, 100, 10, 10));
    // Right and bottom are exclusive: 100 + 10 = 110, so column 109 is copied and column 110 is
    // not. Pixel (50, 50) lies in neither reported rectangle but is copied with the union.
    EXPECT_EQ(presenter.PendingRect(), (Rect{0, 0, 110, 110}));
    ASSERT_TRUE(presenter.Present(backend, layer.View()));
    EXPECT_EQ(backend.PresentCount(), 2u);
    EXPECT_EQ(backend.LastPresentRect(), (Rect{0, 0, 110, 110}));
    // The union reaches the window; everything else still shows the old picture.
    EXPECT_EQ(Shown(50, 50), layer.At(50, 50) | kOpaque);
    EXPECT_EQ(Shown(109, 109), layer.At(109, 109) | kOpaque);
    EXPECT_EQ(Shown(110, 0), old.At(110, 0) | kOpaque);
    EXPECT_EQ(Shown(0, 110), old.At(0, 110) | kOpaque);
    // Taken: the next pass has nothing to present.
    EXPECT_TRUE(presenter.PendingRect().IsEmpty());
    EXPECT_FALSE(presenter.Present(backend, layer.View()));
}

TEST_F(PresenterTest, ScopedCollectorReportsItsUnionOnceOrNothing)
{
    {
        // The collector reports when it goes out of scope, so the braces matter. With nothing
        // added it must leave nothing pending.
        CUBitBlt blit(presenter);
    }
    EXPECT_FALSE(presenter.Present(backend, layer.View()));
    EXPECT_EQ(backend.PresentCount(), 1u);
    {
        CUBitBlt blit(presenter);
        blit.Add(200, 300, 8, 16);
        blit.Add(240, 300, 8, 16);
        blit.Add(0, 0, 0, 50); // empty: adds nothing
        // Nothing reaches the presenter while the collector is alive; the union arrives at the
        // closing brace.
        EXPECT_TRUE(presenter.PendingRect().IsEmpty());
    }
    EXPECT_EQ(presenter.PendingRect(), (Rect{200, 300, 248, 316}));
}

TEST_F(PresenterTest, PartsOutsideTheScreenAreClipped)
{
    struct Row {
        const char* name;
        Rect update; // x, y, width, height packed as left, top, right, bottom
        Rect presented;
    };
    // The update's last two numbers are a width and a height, so the first row ends at -5 + 10 = 5
    // and -8 + 10 = 2. In the overflow row INT_MAX - 5 + 100 does not fit an int, and the area
    // lies right of the screen anyway. In the last row INT_MIN + 5 + INT_MAX is 4, so four columns
    // remain visible.
    const Row rows[] = {
        {"above and left", {-5, -8, 10, 10}, {0, 0, 5, 2}},
        {"below and right", {1275, 715, 10, 10}, {1275, 715, 1280, 720}},
        {"larger than the screen", {-100, -100, 2000, 2000}, kScreenRect},
        {"wholly outside", {1280, 0, 10, 10}, {}},
        {"negative size", {10, 10, -5, 5}, {}},
        {"size that would overflow", {INT_MAX - 5, 0, 100, 10}, {}},
        {"far left, reaching in", {INT_MIN + 5, 0, INT_MAX, 10}, {0, 0, 4, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const uint64_t before = backend.PresentCount();
        presenter.UpdateRect(row.update.left, row.update.top, row.update.right, row.update.bottom);
        const bool presented = presenter.Present(backend, layer.View());
        EXPECT_EQ(presented, !row.presented.IsEmpty());
        // An update that clips to nothing must not reach the backend at all, so the count stays
        // the same.
        EXPECT_EQ(backend.PresentCount(), before + (presented ? 1 : 0));
        if (presented) {
            EXPECT_EQ(backend.LastPresentRect(), row.presented);
            EXPECT_EQ(Shown(row.presented.left, row.presented.top),
                      layer.At(row.presented.left, row.presented.top) | kOpaque);
        }
    }
}

TEST_F(PresenterTest, PresentCopiesOnlyTheDirtyPixels)
{
    presenter.UpdateRect(1275, 715, 10, 10);
    presenter.Present(backend, layer.View());
    EXPECT_EQ(Shown(1275, 715), layer.At(1275, 715) | kOpaque);
    EXPECT_EQ(Shown(1274, 715), old.At(1274, 715) | kOpaque);
    EXPECT_EQ(Shown(1275, 714), old.At(1275, 714) | kOpaque);
}

TEST_F(PresenterTest, LayoutChangeRepaintsAtTheModesDestination)
{
    // No area is reported here: the layout change alone makes the whole screen pending. Scaling
    // 1280x720 by 1.5 gives 1920x1080, and the 120 rows left over are split into 60 above and 60
    // below.
    presenter.SetLayout(DisplayLayout::Scaled({1920, 1200}));
    ASSERT_TRUE(presenter.Present(backend, layer.View()));
    EXPECT_EQ(backend.LastPresentRect(), kScreenRect);
    EXPECT_EQ(backend.LastPresentDest(), Rect::FromSize(0, 60, 1920, 1080));

    presenter.SetLayout(DisplayLayout::Native({320, 180}));
    presenter.Present(backend, layer.View());
    EXPECT_EQ(backend.LastPresentDest(), Rect::FromSize(320, 180, 1280, 720));
    presenter.UpdateRect(5, 5, 1, 1);
    presenter.Present(backend, layer.View());
    // The small rectangle is in layer coordinates, while the destination stays that of the whole
    // picture and does not shrink with it.
    EXPECT_EQ(backend.LastPresentRect(), Rect::FromSize(5, 5, 1, 1));
    EXPECT_EQ(backend.LastPresentDest(), Rect::FromSize(320, 180, 1280, 720));
}

TEST_F(PresenterTest, OverlayShowsOverThePictureWithoutTouchingTheLayer)
{
    std::vector<uint32_t> movie(static_cast<size_t>(64) * 32);
    for (size_t i = 0; i < movie.size(); ++i)
        movie[i] = 0x00ABCD00u + static_cast<uint32_t>(i);
    const FrameView movieView{movie.data(), 64, 32, 64};
    const std::vector<uint32_t> layerBefore = layer.pixels;

    // Shown from the movie player's thread, presented by the main thread.
    std::thread player([&] { presenter.ShowOverlay(movieView, {1250, 700}); });
    // Joining first fixes the order: the overlay is in place before the main thread looks at the
    // pending area.
    player.join();
    EXPECT_TRUE(presenter.HasOverlay());
    EXPECT_EQ(presenter.PendingRect(), (Rect{1250, 700, 1280, 720}));
    ASSERT_TRUE(presenter.Present(backend, layer.View()));
    EXPECT_EQ(Shown(1250, 700), movie[0] | kOpaque);
    // From (1250, 700) only 30 columns and 20 rows fit on the screen, so its last pixel shows
    // column 29 of row 19 of the movie.
    EXPECT_EQ(Shown(1279, 719), movie[19 * 64 + 29] | kOpaque);
    EXPECT_EQ(Shown(1249, 700), old.At(1249, 700) | kOpaque);
    EXPECT_EQ(layer.pixels, layerBefore);

    // Drawing under the overlay keeps the movie on top.
    presenter.UpdateAll();
    presenter.Present(backend, layer.View());
    EXPECT_EQ(Shown(1260, 710), movie[10 * 64 + 10] | kOpaque);
    EXPECT_EQ(Shown(1249, 700), layer.At(1249, 700) | kOpaque);

    // Moving it repaints where it was.
    presenter.ShowOverlay(movieView, {-60, -30});
    // The old place (bottom right) and the new one (top left, 4x2 on screen).
    EXPECT_EQ(presenter.PendingRect(), (Rect{0, 0, 4, 2}).Union({1250, 700, 1280, 720}));
    presenter.Present(backend, layer.View());
    // At (-60, -30) the first 60 columns and 30 rows are cut off, so the screen corner shows
    // column 60 of row 30.
    EXPECT_EQ(Shown(0, 0), movie[30 * 64 + 60] | kOpaque);
    EXPECT_EQ(Shown(1260, 710), layer.At(1260, 710) | kOpaque);

    presenter.HideOverlay();
    EXPECT_FALSE(presenter.HasOverlay());
    presenter.Present(backend, layer.View());
    // Hiding makes only the overlay's last visible place pending; its earlier place was already
    // repainted by the move.
    EXPECT_EQ(backend.LastPresentRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(Shown(0, 0), layer.At(0, 0) | kOpaque);
}

} // namespace
} // namespace zav::graphics
