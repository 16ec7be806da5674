/*
 * Draws message windows into in-memory buffers and checks the resulting pixels. Pictures are built
 * by hand and registered with the host under a name, windows are set up through Wnd argument
 * lists, and text is typed until it pauses. The scene buffer holds the background and the display
 * buffer what is shown, so a point where both agree has nothing drawn over it. Two tests sample
 * single points; the last compares a whole page with a stored reference.
 */
#include "tests/support/GoldenImage.h"
#include "graphics/Blit.h"
#include "tests/scene/TextFixture.h"

namespace zav::scene::testing {
namespace {

class WindowDrawing : public TextFixture {};

TEST_F(WindowDrawing, PromptIconRunsFromTheBottomCellToTheTopAndRepeats)
{
    MakeWindow();
    CBuffer icon;
    ASSERT_EQ(icon.CreateBuffer(16, 48), kBufferOk);
    const uint32_t cellColours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 16; ++x)
            icon.Set(x, y, cellColours[y / 16]);
    host.pictures["pp"] = std::move(icon);
    windows.Wnd(Args({0, kWndLinePrompt, "pp"}));
    settings.textSpeed = 3;
    Begin("あい");
    windows.TypeText();
    ASSERT_EQ(state.waitState, PND_PPROMPT);
    const MessageWindow& w = Window();
    // The prompt follows the last character: two characters of 24 pixels from x 40 put it at 40 +
    // 48 = 88, still on the first line at y 30.
    EXPECT_EQ((Point{w.linePrompt.x, w.linePrompt.y}), (Point{40 + 2 * 24, 30}));

    // The offset of 8 hits the middle of a 16 by 16 cell, away from its edges.
    const auto shown = [&] { return display.At(w.x + w.linePrompt.x + 8, w.y + w.linePrompt.y + 8); };
    const uint32_t expected[] = {cellColours[2], cellColours[1], cellColours[0], cellColours[2]};
    for (const uint32_t colour : expected) {
        windows.AnimatePrompt();
        EXPECT_TRUE(NearColour(shown(), colour));
        // The cell changes with the host's clock, so without this step the next call would find no
        // time gone by.
        host.clock += kPromptCellMs;
    }

    windows.AnswerLinePrompt();
    EXPECT_EQ(shown(), scene.At(w.x + w.linePrompt.x + 8, w.y + w.linePrompt.y + 8));
}

TEST_F(WindowDrawing, ButtonsShowTheCellOfTheirStateAndTheirHoverPicture)
{
    MakeWindow();
    CBuffer strip;
    ASSERT_EQ(strip.CreateBuffer(20, 60), kBufferOk);
    const uint32_t cellColours[3] = {0xFF800000, 0xFF008000, 0xFF000080};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 20; ++x)
            strip.Set(x, y, cellColours[y / 20]);
    host.pictures["btn"] = std::move(strip);
    host.AddPicture("tip", 30, 10, 0xFFFFFF00);
    // The window stands at y 500, so the button's 10 puts its corner at (1000, 510) and the hover
    // picture's 100 at (900, 600). The samples below lie five pixels inside each.
    windows.Wnd(Args({0, kWndButton, "btn", "automode", 1000, 10, "tip", 900, 100}));
    const MessageWindow& w = Window();
    const WindowButton& button = w.buttons.at(0);
    struct ButtonCase {
        const char* name;
        int state;
        bool autoMode;
        int cell;
        bool hoverShown;
    };
    const ButtonCase cases[] = {
        {"normal", kButtonNormal, false, 0, false},
        {"hover", kButtonHover, false, 1, true},
        {"pressed", kButtonPressed, false, 2, false},
        {"automode while auto is on", kButtonNormal, true, 2, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window().buttons[0].state = c.state;
        host.autoMode = c.autoMode;
        // Clears the hover picture's area first, or the one drawn by the hover case would still
        // show in the pressed case.
        windows.RestoreBackground(w, Rect::FromSize(900, 600, 30, 10));
        windows.DrawWindowButton(w, button);
        EXPECT_TRUE(NearColour(display.At(1005, 515), cellColours[c.cell]));
        EXPECT_EQ(display.At(905, 605) == scene.At(905, 605), !c.hoverShown);
    }
}

TEST_F(WindowDrawing, TypedPageWithNamePlateAndOutlineMatchesTheReference)
{
    ASSERT_TRUE(test::HasJapaneseFont()) << test::kJapaneseFontMissing;
    // A scene of vertical bands; a frame picture with a translucent text
    // box and a name plate tab above it.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            scene.Set(x, y, (x / 160) % 2 ? 0xFF5A7896 : 0xFF2E3C50);
    // The display starts as a copy of the scene, so the bands also show where no window is drawn.
    CopyRect(display, 0, 0, kScreenWidth, kScreenHeight, scene, 0, 0);
    CBuffer frame;
    ASSERT_EQ(frame.CreateBuffer(1280, 283), kBufferOk);
    for (int y = 0; y < 283; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (kNamePlate.Contains({x, y}))
                frame.Set(x, y, 0xFF6E4A2A);
            else if (y >= 130)
                frame.Set(x, y, 0xE0101828);
        }
    host.pictures["msgwnd"] = std::move(frame);

    settings.textSpeed = 3;
    settings.outlineWidth = 2;
    settings.outlineColor = 0x301000;
    settings.textColor = 0xFFFFFF;
    settings.lineSpacing = 8;
    windows.Wnd(Args({1}));
    // 437 + 283 = 720 sets the frame's lower edge on the bottom of the screen.
    windows.Wnd(Args({0, kWndPos, 0, 437}));
    windows.Wnd(Args({0, kWndFrame, "msgwnd", 0, 0}));
    windows.Wnd(Args({0, kWndText, 120, 160, 26, 26, 3, 20}));
    NameLabel("太郎");
    Begin("[太郎]「今日はいい天気だね。散歩にでも行こうか――それとも、家でゆっくりしようか？」");
    windows.TypeText();
    ASSERT_EQ(state.waitState, PND_PPROMPT);

    const auto result = zav::testing::CompareWithGolden("message-window-page", display);
    EXPECT_TRUE(result.matches) << result.detail;
}

} // namespace
} // namespace zav::scene::testing
