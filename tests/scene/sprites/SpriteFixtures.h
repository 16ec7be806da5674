// Small pictures, a recording message sink and a recording cut host for
// the sprite and scene-cut tests.
#pragma once

#include "graphics/Buffer.h"
#include "scene/pictures/Picture.h"
#include "scene/sprites/SceneCut.h"
#include "tests/script/ScriptTestSupport.h"
#include "tests/support/NullEngineHost.h"

#include <cstdint>
#include <string>

namespace zav::scene::test {

using script::test::Box;
using script::test::RecordingSink;

inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;

// A shown picture of one colour at (x, y).
inline Picture SolidPicture(int width, int height, uint32_t colour, PictureFormat format = PictureFormat::TrueColour,
                            int x = 0, int y = 0, std::string name = "pic.bmp")
{
    Picture p;
    (void)p.pixels.CreateBuffer(width, height);
    p.pixels.Fill(colour);
    p.width = static_cast<int16_t>(width);
    p.height = static_cast<int16_t>(height);
    p.format = format;
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    p.name = std::move(name);
    return p;
}

// A 1280x720 layer filled with `colour`.
inline CBuffer ScreenLayer(uint32_t colour = 0)
{
    CBuffer layer;
    (void)layer.CreateBuffer(1280, 720);
    layer.Fill(colour);
    return layer;
}

// Blue, green and red of a pixel, without alpha.
inline uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Counts what a cut asks of the windows and the save menu; `held` holds the
// scene.
class FakeCutHost : public ICutHost, public IDirtyRects, public zav::test::NullEngineHost {
public:
    void HideWindows() override { ++hidden; }
    void RedrawWindows() override { ++redrawn; }
    void MarkDirty(const Rect& rect) override { dirty = dirty.Union(rect); }
    bool SceneHeld() override { return held; }
    void SetSaveLoadEnabled(bool enabled) override
    {
        if (!enabled)
            ++saveDisabled;
    }

    int hidden = 0;
    int redrawn = 0;
    int saveDisabled = 0;
    bool held = false;
    Rect dirty;
};

} // namespace zav::scene::test
