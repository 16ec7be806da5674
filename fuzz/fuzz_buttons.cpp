// Runs arbitrary button and gauge commands with arbitrary arguments, then
// points, presses, lets go, cancels and uses the keys, and grows gauges:
// every index, size, position, value and caption stays within the tables
// and the screen, and nothing reads or writes outside a buffer.
//
// Input: records of 1 command byte and 4 two-byte little-endian arguments;
// an argument byte pair whose high bit is set in the command byte's upper
// half becomes a short string instead. The command byte's low nibble picks
// the command (11 commands and 5 player actions).
#include "graphics/AntiFont.h"
#include "platform/QuietSink.h"
#include "scene/buttons/ButtonCommands.h"
#include "scene/buttons/ScreenButtons.h"
#include "tests/support/NullButtonHost.h"
#include "tests/support/NullTextHost.h"
#include "tests/support/ScriptStandIn.h"
#include "tests/support/SystemFonts.h"

#include <cstdlib>
#include <string>

namespace {

using namespace zav;
using namespace zav::scene;

void Check(const ScreenButtons& buttons)
{
    for (const ScreenButton& button : buttons.Buttons())
        if (button.state < kButtonNormal || button.state > kButtonDisabled || button.caption.size() > kCaptionMax)
            std::abort();
    if (buttons.Buttons().size() > static_cast<size_t>(kMaxButtons) ||
        buttons.Gauges().size() > static_cast<size_t>(kMaxGauges))
        std::abort();
    for (const Gauge& gauge : buttons.Gauges()) {
        const int columns = gauge.FilledColumns();
        if (columns < 0 || (gauge.width > 0 && columns > gauge.width) || gauge.Opacity() < 0 ||
            gauge.Opacity() > 255)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::QuietSink sink;
    static CAntiFont glyphs(test::SystemFonts(), sink);
    static test::ScreenLayers layers;
    EngineState state;
    TextSettings settings;
    settings.outlineWidth = 1;
    SpriteTable sprites;
    sprites.Create(2);
    test::NullButtonHost host;
    script::ScriptMessages messages(sink);
    test::ScriptStandIn story(state, sink);
    ScreenButtons buttons{
        ButtonParts{state, sprites, layers.scene, layers.display, layers.dirty, settings, glyphs, sink, host, host, story.Context()}};
    ButtonContext ctx{buttons, messages, state, host};

    using Command = void (*)(ButtonContext&, const script::ArgumentBuffers&);
    constexpr Command kCommands[] = {CmdBtn,     CmdBtnset, CmdBtnreset, CmdBtnon, CmdBtnoff, CmdBtnenable,
                                     CmdBtndisable, CmdRbtn, CmdGg,      CmdGgon,  CmdGgoff};
    constexpr size_t kRecord = 9;
    for (size_t at = 0; at + kRecord <= size; at += kRecord) {
        const uint8_t op = data[at];
        const size_t pick = op & 0x0F;
        script::ArgumentBuffers args;
        for (size_t i = 0; i < 4; ++i) {
            const auto value = static_cast<int16_t>(data[at + 1 + 2 * i] | data[at + 2 + 2 * i] << 8);
            if (op & (0x10 << i))
                args.SetText(i, std::string(static_cast<size_t>(value & 0xFF), '\x82'));
            else
                args.SetInt(i, value);
        }
        const Point point{args.Int(0) % 1400, args.Int(1) % 800};
        host.clock += 40;
        if (pick < std::size(kCommands))
            kCommands[pick](ctx, args);
        else if (pick == 11)
            buttons.HoverAt(point);
        else if (pick == 12)
            buttons.PressAt(point);
        else if (pick == 13)
            buttons.TakeAt(point);
        else if (pick == 14)
            buttons.MovePointer(args.Int(2) < 0 ? -1 : 1);
        else
            ComposeScene(layers.scene, sprites, sink, &buttons);
        buttons.RunGaugeTick();
        Check(buttons);
    }
    buttons.ResetScene();
    return 0;
}
