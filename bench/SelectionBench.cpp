// A menu of four choices in a window with a translucent frame picture and a
// two-pixel outline: the hover of every frame while the highlight stays
// (goal: nothing drawn, far below a microsecond), and the pointer moving
// from one choice to the next (two choices restored and drawn again; goal:
// well under one 16 ms frame). Glyphs come from the warm cache.
#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "platform/Cp932.h"
#include "platform/QuietSink.h"
#include "scene/MessageWindows.h"
#include "scene/Selection.h"

#include <benchmark/benchmark.h>

namespace zav::scene {
namespace {

class BenchHost : public ITextHost, public ISelectionHost {
public:
    uint64_t NowMs() override { return 0; }
    void MarkDirty(const Rect&) override {}
    void PresentNow() override {}
    bool PumpOnce() override { return true; }
    bool SkipKeyDown() override { return false; }
    void SetSaveLoadEnabled(bool) override {}
    bool WindowsHiddenByPlayer() const override { return false; }
    void RestoreHiddenWindows() override {}
    bool AutoModeOn() const override { return false; }
    std::optional<std::string> VoicePrefix() override { return std::string(); }
    void PlayVoice(std::string_view) override {}
    void UpdateReadMark() override {}
    bool AtUnreadText() override { return false; }
    bool LoadPicture(std::string_view name, Picture& picture) override
    {
        if (picture.pixels.CreateBuffer(1280, 220) != kBufferOk)
            return false;
        picture.pixels.Fill(0xC0182030);
        picture.width = 1280;
        picture.height = 220;
        picture.name = name;
        return true;
    }

    void MovePointer(Point) override {}
    void AppendBacklog(std::string_view) override {}
    void SetRegister(int32_t) override {}
    void StopVoiceOnAdvance() override {}
};

void HoverMenu(benchmark::State& state, bool moving)
{
    platform::QuietSink sink;
    graphics::FontList fonts;
    fonts.Enumerate(sink);
    graphics::CAntiFont glyphs(fonts, sink);
    CBuffer scene, display, work;
    (void)scene.CreateBuffer(kScreenWidth, kScreenHeight);
    (void)display.CreateBuffer(kScreenWidth, kScreenHeight);
    (void)work.CreateBuffer(kScreenWidth, kScreenHeight);
    scene.Fill(0xFF405060);
    EngineState engine;
    TextSettings settings;
    settings.outlineWidth = 2;
    settings.lineSpacing = 8;
    BenchHost host;
    script::ScriptMessages messages(sink);
    MessageWindows windows(engine, settings, host, messages, glyphs, WindowLayers{scene, display, work});
    SelectionMenu menu(engine, windows, settings, host, host, messages);

    script::ArgumentBuffers args;
    const auto wnd = [&](std::initializer_list<int> values, const char* name = nullptr) {
        args.Clear();
        size_t i = 0;
        for (const int v : values)
            args.SetInt(i++, v);
        if (name)
            args.SetText(2, name);
        windows.Wnd(args);
    };
    wnd({1});
    wnd({0, kWndPos, 0, 500});
    wnd({0, kWndText, 40, 30, 24, 24, 4, 30});
    wnd({0, kWndFrame}, "frame");
    menu.OpenSelection(cp932::FromUtf8("/海ぞいの道を歩く/商店街を通っていく/灯台へまっすぐ向かう/家に帰る//"));

    const Rect first = menu.Choices().At(0).ScreenRect(windows.Windows().At(0));
    const Rect second = menu.Choices().At(1).ScreenRect(windows.Windows().At(0));
    bool onSecond = false;
    for (auto _ : state) {
        if (moving)
            onSecond = !onSecond;
        const Rect& target = onSecond ? second : first;
        menu.ChoiceHover({target.left + 10, target.top + 10});
        benchmark::DoNotOptimize(display.At(target.left, target.top));
    }
}

void BM_MenuHoverResting(benchmark::State& state)
{
    HoverMenu(state, false);
}
BENCHMARK(BM_MenuHoverResting);

void BM_MenuHoverMoving(benchmark::State& state)
{
    HoverMenu(state, true);
}
BENCHMARK(BM_MenuHoverMoving)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zav::scene
