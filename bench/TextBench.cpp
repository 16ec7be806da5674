// Typing a full page: four lines of 30 characters into a window with a
// translucent frame picture, in WholePage mode (all of it in one TypeText,
// as a click during typing or text speed 3 does), with and without the
// two-pixel outline, and with the page click's redraw of the empty window
// before it. Glyphs come from the warm cache. Goal: well under one 16 ms
// frame per page.
#include "graphics/AntiFont.h"
#include "base/Cp932.h"
#include "platform/QuietSink.h"
#include "scene/windows/StoryWindows.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <benchmark/benchmark.h>

namespace zav::scene {
namespace {

void TypePage(benchmark::State& state, int outlineWidth, bool clearPage)
{
    platform::QuietSink sink;
    CAntiFont glyphs(test::SystemFonts(), sink);
    test::ScreenLayers layers;
    layers.scene.Fill(0xFF405060);
    EngineState engine;
    TextSettings settings;
    settings.outlineWidth = outlineWidth;
    settings.lineSpacing = 8;
    test::NullTextHost host;
    host.clock = 1000;
    host.framePictureColour = 0xC0182030;
    script::ScriptMessages messages(sink);
    test::ScriptStandIn story(engine, sink);
    story.SetVoicePrefix("");
    story.MarkAllRead();
    StoryWindows windows(engine, settings, host, host, host, story.Story(), messages, glyphs, layers.Layers());

    test::Wnd(windows, {1});
    test::Wnd(windows, {0, kWndPos, 0, 500});
    test::Wnd(windows, {0, kWndFrame}, "frame");
    test::Wnd(windows, {0, kWndText, 60, 30, 26, 26, 4, 30});

    // Four full lines of varied kana and kanji.
    const std::string line = cp932::FromUtf8("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
                                             "じめじめした所でニャーニャー泣いていた事だけは記憶している。吾輩はここで始め"
                                             "て人間というものを見た。しかもあとで聞くとそれは書生という人間中で一番獰悪な");
    for (auto _ : state) {
        engine.waitState = PND_NONE;
        if (clearPage)
            windows.ClearPage(); // the page click's redraw of the empty window
        else
            windows.Windows().At(0).CursorToOrigin();
        windows.BeginText(line, 120);
        engine.textMode = TextMode::WholePage;
        windows.TypeText();
        benchmark::DoNotOptimize(layers.display.Pixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TypeFourLinePageWholePage(benchmark::State& state)
{
    TypePage(state, 0, false);
}
BENCHMARK(BM_TypeFourLinePageWholePage)->Unit(benchmark::kMicrosecond);

void BM_TypeFourLinePageWholePageOutlined(benchmark::State& state)
{
    TypePage(state, 2, false);
}
BENCHMARK(BM_TypeFourLinePageWholePageOutlined)->Unit(benchmark::kMicrosecond);

void BM_ClearAndTypeFourLinePage(benchmark::State& state)
{
    TypePage(state, 2, true);
}
BENCHMARK(BM_ClearAndTypeFourLinePage)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zav::scene
