/*
 * Follows pixels from the compositor's layers to the headless window. Create makes the layers, a
 * CUBitBlt adds changed rectangles to the presentation, and Present shows the area added since the
 * previous call, returning false if there is none.
 */
#include "graphics/Compositor.h"
#include "graphics/UBitBlt.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace zav::graphics {
namespace {

TEST(Compositor, LayersStartBlackAndOnlyDisplayLayerReachesTheWindow)
{
    platform::Platform platform(std::make_unique<platform::HeadlessBackend>());
    // The platform owns the back-end, so this reference is valid only as long as `platform` lives.
    auto& backend = static_cast<platform::HeadlessBackend&>(platform.Backend());
    Compositor compositor;
    ASSERT_TRUE(compositor.Create(platform));
    ASSERT_TRUE(compositor.IsReady());
    EXPECT_TRUE(backend.MessageBoxes().empty());
    for (const char* name : {"SceneLayer", "DisplayLayer", "WorkLayerA", "WorkLayerB"}) {
        SCOPED_TRACE(name);
        const CBuffer* layer = compositor.FindLayer(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->Bounds(), kScreenRect);
        EXPECT_EQ(layer->At(0, 0), 0u);
        EXPECT_EQ(layer->At(1279, 719), 0u);
    }
    // Layer names are matched with regard to case.
    EXPECT_EQ(compositor.FindLayer("displaylayer"), nullptr);
    EXPECT_EQ(compositor.FindLayer("SceneLayer"), &compositor.SceneLayer());

    // Start-up: the first present shows the whole, black, screen.
    EXPECT_TRUE(compositor.Present(backend));
    EXPECT_EQ(backend.LastPresentRect(), kScreenRect);
    // The layer holds 0 here, yet the window shows alpha 0xFF: presenting makes pixels opaque.
    EXPECT_EQ(backend.PresentedFrame()[0], 0xFF000000u);

    // The scene layer turns green but must not show; pixel 0 is still black after the next
    // present.
    compositor.SceneLayer().Fill(0xFF00FF00u);
    compositor.DisplayLayer().Set(640, 360, 0x80123456u);
    {
        // The block ends the blit's life before Present is called.
        CUBitBlt blit(compositor.Presentation());
        blit.Add(640, 360, 1, 1);
    }
    EXPECT_TRUE(compositor.Present(backend));
    EXPECT_EQ(backend.LastPresentRect(), Rect::FromSize(640, 360, 1, 1));
    EXPECT_EQ(backend.PresentedFrame()[360 * kScreenWidth + 640], 0xFF123456u);
    EXPECT_EQ(backend.PresentedFrame()[0], 0xFF000000u);
    // The rectangle was used up by the call before, so nothing is left to show.
    EXPECT_FALSE(compositor.Present(backend));
}

TEST(Compositor, PresentsNothingWithoutLayers)
{
    platform::HeadlessBackend backend;
    Compositor compositor;
    EXPECT_FALSE(compositor.IsReady());
    EXPECT_FALSE(compositor.Present(backend));
    EXPECT_EQ(backend.PresentCount(), 0u);
}

} // namespace
} // namespace zav::graphics
