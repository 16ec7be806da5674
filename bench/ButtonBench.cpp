// Two captioned screen buttons over a full-screen scene: the hover of every
// frame while the pointer rests (goal: nothing drawn, far below a
// microsecond), and the pointer moving from one button to the other (the
// button-free scene restored, both buttons drawn again and their area
// presented; goal: well under one 16 ms frame). A growing gauge's tick
// (goal: a few microseconds for a 380x12 bar).
#include "graphics/AntiFont.h"
#include "platform/QuietSink.h"
#include "scene/buttons/ButtonCommands.h"
#include "scene/buttons/ScreenButtons.h"
#include "scene/sprites/SceneComposer.h"
#include "tests/support/NullButtonHost.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <benchmark/benchmark.h>

namespace zav::scene {
namespace {

struct ButtonScene {
    ButtonScene()
    {
        layers.scene.Fill(0xFF405060);
        settings.outlineWidth = 2;
        sprites.Create(2);
        script::ArgumentBuffers args;
        args.SetInt(0, 2);
        CmdBtn(ctx, args);
        for (int i = 0; i < 2; ++i) {
            args.Clear();
            args.SetInt(0, i);
            args.SetText(1, "plate");
            args.SetInt(2, 200 + 400 * i);
            args.SetInt(3, 200);
            args.SetText(4, "\x8D\x60\x82\xCC\x90\xCE\x92\x69"); // 港の石段
            args.SetInt(5, 40);
            args.SetInt(6, 18);
            CmdBtnset(ctx, args);
        }
        ComposeScene(layers.scene, sprites, sink, &buttons);
    }

    platform::QuietSink sink;
    CAntiFont glyphs{test::SystemFonts(), sink};
    test::ScreenLayers layers;
    EngineState engine;
    TextSettings settings;
    SpriteTable sprites;
    test::NullButtonHost host;
    script::ScriptMessages messages{sink};
    test::ScriptStandIn story{engine, sink};
    ScreenButtons buttons{
        ButtonParts{engine, sprites, layers.scene, layers.display, layers.dirty, settings, glyphs, sink, host, host, story.Context()}};
    ButtonContext ctx{buttons, messages, engine, host};
};

void HoverButtons(benchmark::State& state, bool moving)
{
    ButtonScene scene;
    bool onSecond = false;
    for (auto _ : state) {
        if (moving)
            onSecond = !onSecond;
        scene.buttons.HoverAt({onSecond ? 700 : 300, 220});
        benchmark::DoNotOptimize(scene.layers.display.At(300, 220));
    }
}

void BM_ButtonHoverResting(benchmark::State& state)
{
    HoverButtons(state, false);
}
BENCHMARK(BM_ButtonHoverResting);

void BM_ButtonHoverMoving(benchmark::State& state)
{
    HoverButtons(state, true);
}
BENCHMARK(BM_ButtonHoverMoving)->Unit(benchmark::kMicrosecond);

void BM_GaugeGrowthTick(benchmark::State& state)
{
    ButtonScene scene;
    script::ArgumentBuffers args;
    const auto gg = [&](std::initializer_list<int32_t> values) {
        args.Clear();
        size_t i = 0;
        for (const int32_t v : values)
            args.SetInt(i++, v);
        CmdGg(scene.ctx, args);
    };
    gg({1});
    gg({0, kGaugeSize, 380, 12});
    gg({0, kGaugePosition, 450, 68});
    gg({0, kGaugeColour, 0xFFD36A});
    gg({0, kGaugeTransparency, 15});
    gg({0, kGaugeMaximum, 100});
    gg({0, kGaugeValue, 100});
    scene.buttons.ShowGauge(0, 1'000'000);
    for (auto _ : state) {
        scene.host.clock = (scene.host.clock + 33) % 900'000;
        benchmark::DoNotOptimize(scene.buttons.RunGaugeTick());
    }
}
BENCHMARK(BM_GaugeGrowthTick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zav::scene
