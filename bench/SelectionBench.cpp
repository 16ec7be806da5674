// A menu of four choices in a window with a translucent frame picture and a
// two-pixel outline: the hover of every frame while the highlight stays
// (goal: nothing drawn, far below a microsecond), and the pointer moving
// from one choice to the next (two choices restored and drawn again; goal:
// well under one 16 ms frame). Glyphs come from the warm cache.
#include "graphics/AntiFont.h"
#include "base/Cp932.h"
#include "platform/QuietSink.h"
#include "scene/windows/StoryWindows.h"
#include "scene/selection/SelectionMenu.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <benchmark/benchmark.h>

namespace zav::scene {
namespace {

void HoverMenu(benchmark::State& state, bool moving)
{
    platform::QuietSink sink;
    CAntiFont glyphs(test::SystemFonts(), sink);
    test::ScreenLayers layers;
    layers.scene.Fill(0xFF405060);
    EngineState engine;
    TextSettings settings;
    settings.outlineWidth = 2;
    settings.lineSpacing = 8;
    test::NullTextHost host;
    host.framePictureColour = 0xC0182030;
    test::NullSelectionHost menuHost;
    script::ScriptMessages messages(sink);
    test::ScriptStandIn story(engine, sink);
    story.SetVoicePrefix("");
    story.MarkAllRead();
    StoryWindows windows(engine, settings, host, host, host, story.Story(), messages, glyphs, layers.Layers());
    SelectionMenu menu(engine, windows, settings, host, menuHost, story.Context(), messages);

    test::Wnd(windows, {1});
    test::Wnd(windows, {0, kWndPos, 0, 500});
    test::Wnd(windows, {0, kWndText, 40, 30, 24, 24, 4, 30});
    test::Wnd(windows, {0, kWndFrame}, "frame");
    menu.OpenSelection(cp932::FromUtf8("/海ぞいの道を歩く/商店街を通っていく/灯台へまっすぐ向かう/家に帰る//"));

    const Rect first = menu.Choices().At(0).ScreenRect(windows.Windows().At(0));
    const Rect second = menu.Choices().At(1).ScreenRect(windows.Windows().At(0));
    bool onSecond = false;
    for (auto _ : state) {
        if (moving)
            onSecond = !onSecond;
        const Rect& target = onSecond ? second : first;
        menu.ChoiceHover({target.left + 10, target.top + 10});
        benchmark::DoNotOptimize(layers.display.At(target.left, target.top));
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
