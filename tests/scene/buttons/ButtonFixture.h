// The screen buttons and gauges over real layers, fonts and a real scene
// driver; the buttons share the driver's engine host (its pointer).
// Button pictures are three 40-pixel cells: red, green, blue.
#pragma once

#include "tests/scene/SceneFixture.h"
#include "graphics/Blit.h"
#include "scene/sprites/SceneComposer.h"
#include "scene/buttons/ButtonCommands.h"
#include "scene/buttons/ScreenButtons.h"

namespace zav::scene::testing {

inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kBackground = 0xFF204060;

class ButtonFixture : public TextFixture {
public:
    ButtonFixture()
    {
        EXPECT_EQ(workB.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        CBuffer cells;
        EXPECT_EQ(cells.CreateBuffer(100, 120), kBufferOk);
        const uint32_t colours[] = {kRed, kGreen, kBlue};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 100; ++x)
                cells.Set(x, y, colours[y / 40]);
        host.pictures["b3"] = std::move(cells);
        sprites.Create(2);
        sprites.SetFillColour(kBackground & 0xFFFFFF);
    }

    void Run(void (*command)(ButtonContext&, const script::ArgumentBuffers&), std::initializer_list<Arg> args = {})
    {
        command(ctx, Args(args));
    }

    // What `ud 0` leaves on the screen: the scene composed and presented.
    void ComposeAndShow()
    {
        // The buttons are passed along so that they are composed into the scene. Copying the whole
        // scene then replaces whatever the display held before.
        ComposeScene(scene, sprites, sink, &buttons);
        CopyRect(display, 0, 0, kScreenWidth, kScreenHeight, scene, 0, 0);
    }

    // Two buttons at (100, 100) and (300, 100), shown, and the button wait.
    void TwoButtonsWaiting()
    {
        // The order matters to the caller's checks: the buttons are created, given their pictures,
        // shown, and only then does the wait begin. The second one leaves out the optional
        // arguments. On the screen they cover (100, 100) to (199, 139) and (300, 100) to (399,
        // 139).
        Run(CmdBtn, {2});
        Run(CmdBtnset, {0, "b3", 100, 100, "OK", 10, 5});
        Run(CmdBtnset, {1, "b3", 300, 100});
        ComposeAndShow();
        Run(CmdBtnenable, {0});
    }

    // The standard gauge of the checks: 100 x 10 at (10, 10), red, maximum 200.
    void RedGauge(int value)
    {
        // One gauge is created first, and the later calls address it by index 0. The value is set
        // last, after the maximum it is measured against: 100 is half of 200.
        Run(CmdGg, {1});
        Run(CmdGg, {0, kGaugeSize, 100, 10});
        Run(CmdGg, {0, kGaugePosition, 10, 10});
        Run(CmdGg, {0, kGaugeColour, 0xFF0000});
        Run(CmdGg, {0, kGaugeMaximum, 200});
        Run(CmdGg, {0, kGaugeValue, value});
    }

    uint32_t Shown(int x, int y) const { return display.At(x, y); }
    // Returns a reference, so a test can change the button as well as read it.
    ScreenButton& Button(int i) { return buttons.Button(i); }

    CBuffer workB;
    SpriteTable sprites;
    FakeSceneHost sceneHost{host};
    ScreenButtons buttons{
        ButtonParts{state, sprites, scene, display, sceneHost, settings, glyphs, sink, sceneHost, host, story.Context()}};
    ButtonContext ctx{buttons, messages, state, host};
    RecordingMedia media;
    test::RecordingScreens screens;
    AdvanceSettings advance;
    SceneDriver driver{SceneParts{state, windows, settings, advance, sprites, SceneLayers{scene, display, work, workB, sceneHost},
                                  sink, messages, sceneHost, sceneHost, host, story.interpreter, media, screens,
                                  nullptr, &buttons, &buttons}};
};

} // namespace zav::scene::testing
