// Typing a full page: four lines of 30 characters into a window with a
// translucent frame picture, in WholePage mode (all of it in one TypeText,
// as a click during typing or text speed 3 does), with and without the
// two-pixel outline, and with the page click's redraw of the empty window
// before it. Glyphs come from the warm cache. Goal: well under one 16 ms
// frame per page.
#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "platform/Cp932.h"
#include "platform/QuietSink.h"
#include "scene/MessageWindows.h"

#include <benchmark/benchmark.h>

namespace zav::scene {
namespace {

class BenchHost : public ITextHost {
public:
    uint64_t NowMs() override { return clock; }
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
    uint64_t clock = 1000;
};

void TypePage(benchmark::State& state, int outlineWidth, bool clearPage)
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
    settings.outlineWidth = outlineWidth;
    settings.lineSpacing = 8;
    BenchHost host;
    script::ScriptMessages messages(sink);
    MessageWindows windows(engine, settings, host, messages, glyphs, WindowLayers{scene, display, work});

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
    wnd({0, kWndFrame}, "frame");
    wnd({0, kWndText, 60, 30, 26, 26, 4, 30});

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
        benchmark::DoNotOptimize(display.Pixels());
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
