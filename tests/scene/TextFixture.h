// A message-window set-up for tests: the three layers, a host with a
// virtual clock that records what the windows ask of the engine, the script
// they read on, the machine's fonts and one window of known metrics.
#pragma once

#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "base/Cp932.h"
#include "scene/windows/StoryWindows.h"
#include "script/ArgumentBuffers.h"
#include "tests/support/NullEngineHost.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zav::scene::testing {

using test::RecordingSink;

// The engine core, the presenter, the scene around the windows and the
// pictures, in one.
class FakeHost : public test::NullEngineHost, public IDirtyRects, public ITextHost, public IPictureSource {
public:
    FakeHost()
    {
        clock = 1000;
        pointer = {5, 5};
    }

    void MarkDirty(const Rect& rect) override { dirty = dirty.Union(rect); }
    void PresentNow() override { ++presents; }
    bool Pump() override
    {
        clock += pumpStepMs;
        ++pumps;
        if (onPump)
            onPump();
        // A loop that never ends fails its test instead of hanging it.
        return !quitting && pumps < 100000;
    }
    bool SkipKeyDown() override { return skipKey; }
    void MovePointer(Point screen) override
    {
        pointer = screen;
        ++pointerMoves;
    }
    void SetSaveLoadEnabled(bool enabled) override { saveLoadEnabled = enabled; }
    bool WindowsHidden() const override { return hiddenByPlayer; }
    void SetWindowsHidden(bool hidden) override { hiddenByPlayer = hidden; }
    bool SavingEnabled() const override { return saveLoadEnabled; }
    bool LoadingEnabled() const override { return saveLoadEnabled; }
    void RestoreHiddenWindows() override
    {
        hiddenByPlayer = false;
        ++restores;
    }
    bool AutoModeOn() const override { return autoMode; }
    void PlayVoice(std::string_view fileName) override { voices.emplace_back(fileName); }
    bool LoadPicture(std::string_view name, Picture& picture) override
    {
        const auto found = pictures.find(std::string(name));
        if (found == pictures.end()) {
            missingPictures.emplace_back(name);
            return false;
        }
        const CBuffer& source = found->second;
        if (picture.pixels.CreateBuffer(source.Width(), source.Height()) != kBufferOk)
            return false;
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x)
                picture.pixels.Set(x, y, source.At(x, y));
        picture.width = static_cast<int16_t>(source.Width());
        picture.height = static_cast<int16_t>(source.Height());
        picture.name = name;
        return true;
    }

    // A solid picture of the given size and colour (0xAARRGGBB).
    void AddPicture(const std::string& name, int width, int height, uint32_t colour)
    {
        CBuffer buffer;
        EXPECT_EQ(buffer.CreateBuffer(width, height), kBufferOk);
        buffer.Fill(colour);
        pictures[name] = std::move(buffer);
    }

    uint64_t pumpStepMs = 1;
    Rect dirty{};
    int presents = 0;
    int pumps = 0;
    std::function<void()> onPump;
    bool quitting = false;
    bool skipKey = false;
    int pointerMoves = 0;
    bool saveLoadEnabled = true;
    bool hiddenByPlayer = false;
    int restores = 0;
    bool autoMode = false;
    std::vector<std::string> voices;
    std::map<std::string, CBuffer> pictures;
    std::vector<std::string> missingPictures;
};

using test::SystemFonts;

inline std::string Sjis(std::string_view utf8)
{
    return cp932::FromUtf8(utf8);
}

// Colours equal but for one step per channel (an opaque blend may land one
// below the source).
inline bool NearColour(uint32_t a, uint32_t b)
{
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 1)
            return false;
    return true;
}

// Builds a command's argument slots: integers and strings in order.
struct Arg {
    Arg(int v) : isText(false), number(v) {}
    Arg(const char* utf8) : isText(true), text(Sjis(utf8)) {}
    bool isText;
    int number = 0;
    std::string text;
};

inline script::ArgumentBuffers Args(std::initializer_list<Arg> values)
{
    script::ArgumentBuffers args;
    size_t i = 0;
    for (const Arg& v : values) {
        if (v.isText)
            args.SetText(i++, v.text);
        else
            args.SetInt(i++, v.number);
    }
    return args;
}

class TextFixture : public ::testing::Test {
public:
    TextFixture()
    {
        EXPECT_EQ(scene.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        EXPECT_EQ(display.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        EXPECT_EQ(work.CreateBuffer(kScreenWidth, kScreenHeight), kBufferOk);
        scene.Fill(0xFF204060);
        display.Fill(0xFF204060);
        settings.textSpeed = 1;
        state.playMode = 1;
        // Text counts as read unless a test says otherwise.
        story.MarkAllRead();
    }

    // One window at (0, 500), 1280x220: text from (40, 30), 24-pixel cells,
    // `lines` lines of `perLine` characters, no extra spacing.
    void MakeWindow(int perLine = 10, int lines = 3)
    {
        settings.lineSpacing = 0;
        windows.Wnd(Args({1}));
        windows.Wnd(Args({0, kWndSize, 1280, 220}));
        windows.Wnd(Args({0, kWndPos, 0, 500}));
        windows.Wnd(Args({0, kWndText, 40, 30, 24, 24, lines, perLine}));
    }

    MessageWindow& Window() { return windows.Windows().At(0); }

    // Types until the text waits or the line is over, one TypeText per
    // millisecond of the clock; returns the number of calls.
    int TypeUntilWaiting(int limit = 100000)
    {
        int calls = 0;
        while (calls < limit && state.actionQueue.Head().type == ACT_TEXT && state.waitState == PND_TYPING) {
            windows.TypeText();
            ++host.clock;
            ++calls;
        }
        return calls;
    }

    void Begin(std::string_view utf8, int count = 0) { windows.BeginText(Sjis(utf8), count); }
    // What the interpreter does at a "[name]" before it hands the line over.
    bool NameLabel(std::string_view utf8)
    {
        if (!windows.BeginNameLabel())
            return false;
        windows.EndNameLabel(Sjis(utf8));
        return true;
    }

    CBuffer scene;
    CBuffer display;
    CBuffer work;
    EngineState state;
    TextSettings settings;
    FakeHost host;
    RecordingSink sink;
    script::ScriptMessages messages{sink};
    CAntiFont glyphs{SystemFonts(), sink};
    // The script the windows read on; its text lines go to the windows.
    test::ScriptStandIn story{state, sink, &windows};
    StoryWindows windows{state,  settings, host, host, host, story.Story(), messages,
                         glyphs, WindowLayers{scene, display, work, host}};
};

} // namespace zav::scene::testing
