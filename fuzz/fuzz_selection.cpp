// Opens a menu from arbitrary bytes as a selection line in a window of
// arbitrary line length and cursor position, then hovers, moves and presses
// through it: the choices stay within their limits (fifteen, 254 bytes of
// whole two-byte characters) and nothing reads outside the line.
#include "graphics/AntiFont.h"
#include "graphics/FontList.h"
#include "platform/QuietSink.h"
#include "scene/MessageWindows.h"
#include "scene/Selection.h"

#include <cstdlib>
#include <string>

namespace {

using namespace zav;

class NullHost : public scene::ITextHost, public scene::ISelectionHost {
public:
    uint64_t NowMs() override { return 0; }
    void MarkDirty(const Rect&) override {}
    void PresentNow() override {}
    bool PumpOnce() override { return true; }
    bool SkipKeyDown() override { return false; }
    void SetSaveLoadEnabled(bool) override {}
    bool WindowsHiddenByPlayer() const override { return false; }
    void RestoreHiddenWindows() override {}
    bool AutoModeOn() const override { return false; }
    std::optional<std::string> VoicePrefix() override { return std::nullopt; }
    void PlayVoice(std::string_view) override {}
    void UpdateReadMark() override {}
    bool AtUnreadText() override { return false; }
    bool LoadPicture(std::string_view, scene::Picture&) override { return false; }

    void MovePointer(Point screen) override { pointer = screen; }
    void AppendBacklog(std::string_view) override {}
    void SetRegister(int32_t value) override { reg = value; }
    void StopVoiceOnAdvance() override {}

    Point pointer;
    int32_t reg = -1;
};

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
    if (size < 3)
        return 0;
    EngineState state;
    scene::TextSettings settings;
    NullHost host;
    script::ScriptMessages messages(sink);
    scene::MessageWindows windows(state, settings, host, messages, glyphs, scene::WindowLayers{scene, display, work});
    scene::SelectionMenu menu(state, windows, settings, host, host, messages);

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
    wnd({0, scene::kWndText, 20, 20, 24, 24, 4, data[0] % 41});
    windows.Windows().At(0).cursorY += data[1] % 8 * 44;

    // The line is copied so that a read past its end is caught.
    const std::string line(reinterpret_cast<const char*>(data) + 3, size - 3);
    menu.OpenSelection(line);
    CheckChoices(menu);
    if (!menu.IsOpen())
        return 0;
    // Walk down the menu by keys and by the pointer, then take a choice.
    for (int i = 0; i < menu.Choices().Count(); ++i) {
        menu.ChoiceKey(scene::kChoiceDown);
        menu.ChoiceHover(host.pointer);
        CheckChoices(menu);
    }
    menu.ChoiceKey(data[2] & 1 ? scene::kChoiceUp : scene::kChoiceDown);
    menu.Redraw();
    const int taken = menu.Highlight();
    menu.ChoicePress(host.pointer);
    if (state.waitState != PND_NONE || host.reg != taken || menu.IsOpen())
        std::abort();
    return 0;
}
