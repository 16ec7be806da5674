// Types arbitrary bytes as a text line into a message window of arbitrary
// metrics and text mode, answering every prompt, then draws the page again:
// every unit must be consumed (typing always ends) and nothing may read
// outside the text, whatever escapes, split characters or stray bytes it
// holds.
#include "graphics/AntiFont.h"
#include "platform/QuietSink.h"
#include "scene/windows/StoryWindows.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <cstdlib>
#include <string>

namespace {

using namespace zav;

constexpr TextMode kModes[] = {TextMode::NoSkip, TextMode::Normal, TextMode::WholePage, TextMode::SkipRead,
                               TextMode::SkipAll};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::QuietSink sink;
    static CAntiFont glyphs(test::SystemFonts(), sink);
    static test::ScreenLayers layers;
    if (size < 4)
        return 0;
    EngineState state;
    scene::TextSettings settings;
    settings.textSpeed = data[2] & 7;
    settings.outlineWidth = data[3] & 3;
    settings.fontHeight = 8 + (data[3] >> 2 & 15);
    state.textMode = kModes[(data[2] >> 3) % 5];
    test::NullTextHost host;
    test::ScriptStandIn story(state, sink);
    story.MarkAllRead();
    if (data[2] & 0x80)
        story.SetVoicePrefix("cv/");
    script::ScriptMessages messages(sink);
    scene::StoryWindows windows(state, settings, host, host, host, story.Story(), messages, glyphs, layers.Layers());

    test::Wnd(windows, {1});
    test::Wnd(windows, {0, scene::kWndSize, 1280, 220});
    test::Wnd(windows, {0, scene::kWndPos, 0, 500});
    test::Wnd(windows, {0, scene::kWndText, 20, 20, 24, 24, data[1] % 9, data[0] % 41});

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
