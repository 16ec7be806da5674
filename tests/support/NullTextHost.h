// Message-window surroundings that ask nothing of an engine, for benchmarks
// and fuzz targets: an engine and scene host whose clock the caller moves, a
// menu host that keeps nothing, the three screen layers and a short way to
// run `wnd`.
#pragma once

#include "scene/windows/StoryWindows.h"
#include "scene/selection/SelectionHost.h"
#include "tests/support/NullEngineHost.h"
#include "script/ArgumentBuffers.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace zav::test {

// Nothing is waited for, pressed or played. Pictures fail to load unless
// `framePictureColour` is set: then each is a solid 1280x220 frame.
class NullTextHost : public NullEngineHost, public scene::ITextHost, public scene::IPictureSource {
public:
    void RestoreHiddenWindows() override {}
    bool AutoModeOn() const override { return false; }
    void PlayVoice(std::string_view) override {}
    bool LoadPicture(std::string_view name, scene::Picture& picture) override
    {
        if (!framePictureColour || picture.pixels.CreateBuffer(1280, 220) != kBufferOk)
            return false;
        picture.pixels.Fill(*framePictureColour);
        picture.width = 1280;
        picture.height = 220;
        picture.name = name;
        return true;
    }

    std::optional<uint32_t> framePictureColour;
};

class NullSelectionHost : public scene::ISelectionHost {
public:
    void AppendBacklog(std::string_view) override {}
    void StopVoiceOnAdvance() override {}
};

// The scene, display and work layers at screen size.
struct ScreenLayers {
    ScreenLayers()
    {
        (void)scene.CreateBuffer(kScreenWidth, kScreenHeight);
        (void)display.CreateBuffer(kScreenWidth, kScreenHeight);
        (void)work.CreateBuffer(kScreenWidth, kScreenHeight);
    }
    scene::WindowLayers Layers() { return scene::WindowLayers{scene, display, work, dirty}; }

    CBuffer scene;
    CBuffer display;
    CBuffer work;
    NullDirtyRects dirty;
};

// Runs `wnd` with the given integers, and `text` (CP932) in the third slot
// when there is one.
inline void Wnd(scene::StoryWindows& windows, std::initializer_list<int> values, const char* text = nullptr)
{
    script::ArgumentBuffers args;
    size_t i = 0;
    for (const int v : values)
        args.SetInt(i++, v);
    if (text)
        args.SetText(2, text);
    windows.Wnd(args);
}

} // namespace zav::test
