// Types arbitrary bytes as a text line into a message window of arbitrary
// metrics and text mode, answering every prompt, then draws the page again:
// every unit must be consumed (typing always ends) and nothing may read
// outside the text, whatever escapes, split characters or stray bytes it
// holds.
#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "platform/QuietSink.h"
#include "scene/MessageWindows.h"

#include <cstdlib>
#include <string>

namespace {

using namespace zav;

class NullHost : public scene::ITextHost {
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
    std::optional<std::string> VoicePrefix() override
    {
        return voices ? std::optional<std::string>("cv/") : std::nullopt;
    }
    void PlayVoice(std::string_view) override {}
    void UpdateReadMark() override {}
    bool AtUnreadText() override { return false; }
    bool LoadPicture(std::string_view, scene::Picture&) override { return false; }
    uint64_t clock = 0;
    bool voices = false;
};

constexpr TextMode kModes[] = {TextMode::NoSkip, TextMode::Normal, TextMode::WholePage, TextMode::SkipRead,
                               TextMode::SkipAll};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::QuietSink sink;
    static graphics::FontList fonts = [] {
        graphics::FontList list;
        list.Enumerate(sink);
        return list;
    }();
    static graphics::CAntiFont glyphs(fonts, sink);
    static CBuffer scene, display, work;
    if (display.IsEmpty()) {
        (void)scene.CreateBuffer(kScreenWidth, kScreenHeight);
        (void)display.CreateBuffer(kScreenWidth, kScreenHeight);
        (void)work.CreateBuffer(kScreenWidth, kScreenHeight);
    }
    if (size < 4)
        return 0;
    EngineState state;
    scene::TextSettings settings;
    settings.textSpeed = data[2] & 7;
    settings.outlineWidth = data[3] & 3;
    settings.fontHeight = 8 + (data[3] >> 2 & 15);
    state.textMode = kModes[(data[2] >> 3) % 5];
    NullHost host;
    host.voices = (data[2] & 0x80) != 0;
    script::ScriptMessages messages(sink);
    scene::MessageWindows windows(state, settings, host, messages, glyphs, scene::WindowLayers{scene, display, work});

    script::ArgumentBuffers args;
    const auto wnd = [&](std::initializer_list<int> values) {
        args.Clear();
        size_t i = 0;
        for (const int v : values)
            args.SetInt(i++, v);
        windows.Wnd(args);
    };
    wnd({1});
    wnd({0, scene::kWndSize, 1280, 220});
    wnd({0, scene::kWndPos, 0, 500});
    wnd({0, scene::kWndText, 20, 20, 24, 24, data[1] % 9, data[0] % 41});

    // The text is copied so that a read past its end is caught.
    const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
    windows.BeginText(text, 0);
    const size_t limit = 4 * text.size() + 16;
    for (size_t calls = 0; state.actionQueue.Head().type == ACT_TEXT; ++calls) {
        if (calls > limit)
            std::abort(); // typing must consume a unit per call at the latest
        if (state.waitState == PND_PPROMPT) {
            if (!windows.LineTextRemains())
                break;
            windows.AnswerLinePrompt();
        }
        if (state.waitState == PND_NONE && !windows.LineTextRemains())
            break;
        windows.TypeText();
        host.clock += 100;
    }
    windows.DrawString(windows.Page().View(), windows.Windows().At(0));
    if (windows.CanBreakPageLine())
        windows.BreakPageLine();
    return 0;
}
