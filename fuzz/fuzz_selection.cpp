// Opens a menu from arbitrary bytes as a selection line in a window of
// arbitrary line length and cursor position, then hovers, moves and presses
// through it: the choices stay within their limits (fifteen, 254 bytes of
// whole two-byte characters) and nothing reads outside the line.
#include "graphics/AntiFont.h"
#include "platform/QuietSink.h"
#include "scene/windows/StoryWindows.h"
#include "scene/selection/SelectionMenu.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <cstdlib>
#include <string>

namespace {

using namespace zav;

void CheckChoices(const scene::SelectionMenu& menu)
{
    const scene::ChoiceList& choices = menu.Choices();
    if (choices.Count() < 0 || choices.Count() > scene::kMaxChoices)
        std::abort();
    for (const scene::Choice& choice : choices.Open())
        if (choice.text.size() > scene::kMaxChoiceText || choice.text.size() % 2 != 0)
            std::abort();
    if (menu.Highlight() < -1 || menu.Highlight() >= std::max(choices.Count(), 1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::QuietSink sink;
    static CAntiFont glyphs(test::SystemFonts(), sink);
    static test::ScreenLayers layers;
    if (size < 3)
        return 0;
    EngineState state;
    scene::TextSettings settings;
    test::NullTextHost host;
    test::NullSelectionHost menuHost;
    script::ScriptMessages messages(sink);
    test::ScriptStandIn story(state, sink);
    scene::StoryWindows windows(state, settings, host, host, host, story.Story(), messages, glyphs, layers.Layers());
    scene::SelectionMenu menu(state, windows, settings, host, menuHost, story.Context(), messages);

    test::Wnd(windows, {1});
    test::Wnd(windows, {0, scene::kWndSize, 1280, 220});
    test::Wnd(windows, {0, scene::kWndPos, 0, 500});
    test::Wnd(windows, {0, scene::kWndText, 20, 20, 24, 24, 4, data[0] % 41});
    windows.Windows().At(0).cursorY += data[1] % 8 * 44;

    // The line is copied so that a read past its end is caught.
    const std::string line(reinterpret_cast<const char*>(data) + 3, size - 3);
    menu.OpenSelection(line);
    CheckChoices(menu);
    if (!menu.IsOpen())
        return 0;
    // Walk down the menu by keys and by the pointer, then take a choice.
    for (int i = 0; i < menu.Choices().Count(); ++i) {
        menu.ChoiceKey(platform::InputAction::MenuDown);
        menu.ChoiceHover(host.pointer);
        CheckChoices(menu);
    }
    menu.ChoiceKey(data[2] & 1 ? platform::InputAction::MenuUp : platform::InputAction::MenuDown);
    menu.Redraw();
    const int taken = menu.Highlight();
    menu.ChoicePress(host.pointer);
    if (state.waitState != PND_NONE || story.Register() != taken || menu.IsOpen())
        std::abort();
    return 0;
}
